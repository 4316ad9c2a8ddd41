// RMQuestData: reading and writing the progress records.
#include "game/quests/RMQuestData.h"

#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLTree.h"

using RMScenarioDocument::LoadValue;
using RMScenarioDocument::SaveValue;

namespace
{
// A value written whatever it is.
template <class T> void SaveAlways(const wchar_t* key, T value, VX5XMLTree& element)
{
    // Binds this function's own copy of the value, which lets the const Save methods write their
    // fields through a serializer that binds to a modifiable object.
    VX5Serializer<T>().Bind(value)->SaveChild(key, element);
}
} // namespace

void RMQuestObjectiveData::Load(const VX5XMLTree& element)
{
    // A missing name loads as an empty string and raises nothing here, unlike a subtask's.
    LoadValue(L"name", name, std::wstring(), element);
    LoadValue(L"discovered", discovered, false, element);
}

void RMQuestObjectiveData::Save(VX5XMLTree& element) const
{
    // Written even when empty, since the manager finds a loaded record again by this name.
    SaveAlways(L"name", name, element);
    SaveValue(L"discovered", discovered, false, element);
}

void RMQuestTaskData::Load(const VX5XMLTree& element)
{
    LoadValue(L"name", name, std::wstring(), element);
    LoadValue(L"tracked", tracked, false, element);
    // The default given here replaces the member's initial true when the element is missing.
    LoadValue(L"discovered", discovered, false, element);
}

void RMQuestTaskData::Save(VX5XMLTree& element) const
{
    SaveAlways(L"name", name, element);
    SaveValue(L"tracked", tracked, false, element);
    SaveValue(L"discovered", discovered, false, element);
}

std::unique_ptr<RMQuestSubTaskData> RMQuestSubTaskData::Create(const std::wstring& elementName)
{
    // The names are compared exactly, and the family chosen here decides which value the virtual
    // Load reads afterwards.
    if (elementName == RMQuestSubTaskData::ElementName)
        return std::make_unique<RMQuestSubTaskData>();
    if (elementName == RMQuestSubTaskSimpleData::ElementName)
        return std::make_unique<RMQuestSubTaskSimpleData>();
    if (elementName == RMQuestSubTaskCountedData::ElementName)
        return std::make_unique<RMQuestSubTaskCountedData>();
    if (elementName == RMQuestSubTaskIncrementalData::ElementName)
        return std::make_unique<RMQuestSubTaskIncrementalData>();
    // Null is an ordinary answer: the manager offers each child tree of the "quest" element and
    // skips those that are no subtask record.
    return nullptr;
}

void RMQuestSubTaskData::Load(const VX5XMLTree& element)
{
    LoadValue(L"name", name, std::wstring(), element);
    // Stops before the other fields are read; a record without a name could not be matched to its
    // subtask.
    if (name.empty())
        VX5_THROW(VX5Exception, "Subtask data must have a name.");
    LoadValue(L"complete", complete, false, element);
    LoadValue(L"completiondate", completiondate, 0.0f, element);
}

void RMQuestSubTaskData::Save(VX5XMLTree& element) const
{
    SaveAlways(L"name", name, element);
    // Values equal to the default are left out, and Load puts the same default back, so nothing is
    // lost between saving and loading.
    SaveValue(L"complete", complete, false, element);
    SaveValue(L"completiondate", completiondate, 0.0f, element);
}

void RMQuestSubTaskSimpleData::Load(const VX5XMLTree& element)
{
    // The common fields come first, so a nameless record raises before the family's own value is
    // read.
    RMQuestSubTaskData::Load(element);
    LoadValue(L"accomplished", accomplished, false, element);
}

void RMQuestSubTaskSimpleData::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskData::Save(element);
    // Written even when false, so the element shows the family's value whatever the progress is.
    SaveAlways(L"accomplished", accomplished, element);
}

void RMQuestSubTaskCountedData::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskData::Load(element);
    // A record without the element counts from 0.
    LoadValue(L"numcompleted", numcompleted, 0u, element);
}

void RMQuestSubTaskCountedData::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskData::Save(element);
    // Comes after the common fields, as the families all do, and is written even at 0.
    SaveAlways(L"numcompleted", numcompleted, element);
}

void RMQuestSubTaskIncrementalData::Load(const VX5XMLTree& element)
{
    RMQuestSubTaskData::Load(element);
    // A missing value means no progress yet.
    LoadValue(L"progress", progress, 0.0f, element);
}

void RMQuestSubTaskIncrementalData::Save(VX5XMLTree& element) const
{
    RMQuestSubTaskData::Save(element);
    // Written at 0 as well, unlike the completion date of the common part.
    SaveAlways(L"progress", progress, element);
}
