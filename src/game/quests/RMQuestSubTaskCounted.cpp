// RMQuestSubTaskCounted: the count, its key and its placeholders.
#include "game/quests/RMQuestSubTaskCounted.h"

#include "game/quests/RMQuestTexts.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/xml/VX5XMLTree.h"

#include <string>
#include <typeinfo>

// Keeps a running count in the subtask's record and compares it with a total from the scenario
// data. The count lives in the record and the total in the subtask, so there is no progress to
// read until a record is attached. Derived subtasks change the count through GetData, which needs
// that record; the queries here test for it first.
std::unique_ptr<VX5XMLTree> RMQuestSubTaskCounted::GetStatusText() const
{
    std::unique_ptr<VX5XMLTree> text = RMQuestSubTask::GetStatusText();
    RMQuestTexts::SetPlaceholderText(*text, L"completed", std::to_wstring(m_record != nullptr ? GetData().numcompleted : 0u));
    RMQuestTexts::SetPlaceholderText(*text, L"total", std::to_wstring(m_numtotal));
    return text;
}

std::unique_ptr<RMQuestSubTaskData> RMQuestSubTaskCounted::CreateData() const
{
    return std::make_unique<RMQuestSubTaskCountedData>();
}

bool RMQuestSubTaskCounted::CastData(const RMQuestSubTaskData& record) const
{
    // The exact type is required, a derived record being refused, because GetData casts without a
    // check.
    return typeid(record) == typeid(RMQuestSubTaskCountedData);
}

bool RMQuestSubTaskCounted::IsComplete() const
{
    // At least, not equal, since a derived kind may store more than the total.
    return m_record != nullptr && GetData().numcompleted >= m_numtotal;
}

float RMQuestSubTaskCounted::GetCompletionDate() const
{
    return m_record != nullptr ? m_record->completiondate : 0.0f;
}

void RMQuestSubTaskCounted::Load(const VX5XMLTree& element)
{
    RMQuestSubTask::Load(element);
    RMScenarioDocument::LoadValue(L"numtotal", m_numtotal, 1u, element);
}

void RMQuestSubTaskCounted::Save(VX5XMLTree& element) const
{
    RMQuestSubTask::Save(element);
    RMScenarioDocument::SaveValue(L"numtotal", m_numtotal, 1u, element);
}
