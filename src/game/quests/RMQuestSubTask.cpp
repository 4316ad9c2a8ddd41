// RMQuestSubTask: the common keys, the completion check with its days of holding, the requires list and the status text.
#include "game/quests/RMQuestSubTask.h"

#include "game/app/RMApp.h"
#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "game/world/RMGame.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5StringTableKeySerializer.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cmath>

using RMScenarioDocument::LoadValue;
using RMScenarioDocument::SaveValue;

namespace
{
// Whole days, rounded half up.
std::wstring WholeDays(float days)
{
    // 2.5 gives 3 and 2.4 gives 2; a negative half also goes up, so -2.5 gives -2.
    return std::to_wstring(static_cast<int64_t>(std::floor(days + 0.5f)));
}

// The named game string's text appended to the element as mark-up.
void AppendText(VX5XMLTree& element, const char* name)
{
    const VX5XMLTree text(VX5Language::GetStringFromAllTables(name), true);
    // The children are cloned because the parsed tree is local and goes away on return.
    for (const VX5XMLElement* child : text.GetChildren())
        element.AddChild(child->Clone());
}
} // namespace

// Reads the configuration only; progress lives in the record. The names in the requires list stay
// unresolved until Init, since they may point at other subtasks.
void RMQuestSubTask::Load(const VX5XMLTree& element)
{
    LoadValue(L"name", m_name, std::wstring(), element);
    if (m_name.empty())
        VX5_THROW(VX5Exception, "Subtasks must have a name.");
    LoadValue(L"scriptcompleted", m_scriptcompleted, std::wstring(), element);
    LoadValue(L"scripthelp", m_scripthelp, std::wstring(), element);
    LoadValue(L"daystohold", m_daystohold, 0.0f, element);
    LoadValue(L"optional", m_optional, false, element);
    // Clearing first keeps a second Load from appending to the old requirements.
    m_requires.clear();
    for (VX5XMLChildIterator child(element, L"requires"); !child.AtEnd(); child.Next())
    {
        QuestLocation location;
        VX5Serializer<std::wstring>().Bind(location.name)->LoadFrom(child.Current());
        m_requires.push_back(location);
    }
    VX5StringTableKeySerializer(VX5Language::FindTable(VX5LanguageGameTable), m_status).LoadChildren(L"status", element);
}

void RMQuestSubTask::Save(VX5XMLTree& element) const
{
    // The name is written without a default because Load rejects a subtask that has none. The
    // casts here and the local copy of the status give the serializers a non-const object to bind
    // to.
    VX5Serializer<std::wstring>().Bind(const_cast<std::wstring&>(m_name))->SaveChild(L"name", element);
    SaveValue(L"scriptcompleted", m_scriptcompleted, std::wstring(), element);
    SaveValue(L"scripthelp", m_scripthelp, std::wstring(), element);
    SaveValue(L"daystohold", m_daystohold, 0.0f, element);
    SaveValue(L"optional", m_optional, false, element);
    for (const QuestLocation& location : m_requires)
        VX5Serializer<std::wstring>().Bind(const_cast<std::wstring&>(location.name))->SaveChild(L"requires", element);
    uint32_t status = m_status;
    VX5StringTableKeySerializer(VX5Language::FindTable(VX5LanguageGameTable), status).SaveChild(L"status", element);
}

// Without a task the result is just a dot and the name.
std::wstring RMQuestSubTask::GetFullName() const
{
    return (m_task != nullptr ? m_task->GetFullName() : std::wstring()) + L"." + m_name;
}

// Needs the subtask to be linked to a task that has an objective; nothing is checked here, so
// GetToday, Init and Complete share that precondition.
RMQuestManager& RMQuestSubTask::GetManager() const
{
    return *m_task->GetObjective()->GetManager();
}

float RMQuestSubTask::GetToday() const
{
    const RMGame* game = GetManager().GetGame();
    return game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}

// Missing records count as undiscovered, but the task itself must be set.
bool RMQuestSubTask::IsTaskDiscovered() const
{
    const RMQuestObjective* objective = m_task->GetObjective();
    return m_task->GetRecord() != nullptr && m_task->GetRecord()->discovered && objective->GetRecord() != nullptr &&
           objective->GetRecord()->discovered;
}

// A complete task finishes all its subtasks, including optional ones whose own condition was never
// met.
bool RMQuestSubTask::IsFinished() const
{
    return (m_record != nullptr && m_record->complete) || (m_task != nullptr && m_task->IsComplete());
}

// Kinds call this after each change of their record. A met condition either completes the subtask
// or starts its hold; an unmet one takes it off the manager's hold list. The record must be
// linked.
void RMQuestSubTask::Complete()
{
    if (IsFinished())
        return;
    RMQuestManager& manager = GetManager();
    if (IsComplete())
    {
        const float today = GetToday();
        // The date is set only once, so repeated calls during a hold do not postpone it. With 3
        // days to hold on day 10 it becomes 13; calls before day 13 change nothing, and a call
        // from day 13 on completes the subtask.
        if (m_daystohold > 0.0f && !(m_record->completiondate > 0.0f))
        {
            m_record->completiondate = today + m_daystohold;
            manager.AddHeldSubTask(this);
        }
        if (m_daystohold <= 0.0f || m_record->completiondate <= today)
        {
            // The flag is set before the script and the task's check, so if either leads back
            // here, IsFinished ends the call at once and the script is not started twice.
            m_record->complete = true;
            manager.RemoveHeldSubTask(this);
            if (!m_scriptcompleted.empty())
                manager.RunCompletionStep(L"completion script of " + GetFullName(), [this, &manager]() {
                    manager.RunScript(FormatMessage(m_scriptcompleted), GetFullName() + L"@complete");
                });
            m_task->CheckComplete();
        }
    }
    else
        manager.RemoveHeldSubTask(this);
    // Runs whether or not the condition was met, so the tracker also shows partial progress and
    // lost conditions.
    if (m_task->GetRecord() != nullptr && m_task->GetRecord()->tracked)
        manager.UpdateTracker();
}

void RMQuestSubTask::Init()
{
    RMQuestManager& manager = GetManager();
    for (QuestLocation& location : m_requires)
    {
        // The subtask look-up resolves only the objective of a name of two parts; a requirement
        // of two parts names a task, and waits for that task alone.
        const size_t dot = location.name.find(L'.');
        // "Siege.Walls" goes to FindTask, while "Siege" and "Siege.Walls.Gate" go to FindSubTask.
        // A trailing dot, as in "Siege.", does not count as a second part.
        if (dot != std::wstring::npos && dot + 1 < location.name.size() && location.name.find(L'.', dot + 1) == std::wstring::npos)
            manager.FindTask(location.name, location.objective, location.task);
        else
            manager.FindSubTask(location.name, location.objective, location.task, location.subtask);
    }
    // The hold list is rebuilt here from the loaded record, so the record has to be linked before
    // Init runs for a subtask with days to hold.
    if (m_daystohold > 0.0f && m_record->completiondate >= 0.0f && !m_record->complete && IsComplete())
        manager.AddHeldSubTask(this);
}

// Tests the most specific pointer of each entry, because a resolved subtask may come with its task
// and objective filled in too. A required subtask must be finished, not merely have its condition
// met, so one still holding its days blocks. An empty list passes, as does an entry that resolved
// to nothing.
bool RMQuestSubTask::RequirementsMet() const
{
    for (const QuestLocation& location : m_requires)
    {
        bool finished = true;
        if (location.subtask != nullptr)
            finished = location.subtask->IsFinished();
        else if (location.task != nullptr)
            finished = location.task->IsComplete();
        else if (location.objective != nullptr)
            finished = location.objective->IsComplete();
        if (!finished)
            return false;
    }
    return true;
}

std::unique_ptr<VX5XMLTree> RMQuestSubTask::GetStatusText() const
{
    if (m_status == 0)
        return std::make_unique<VX5XMLTree>();
    std::unique_ptr<VX5XMLTree> text = RMQuestTexts::Markup(m_status);
    if (VX5XMLTree* done = RMQuestTexts::Placeholder(*text, L"done"))
    {
        // Drops the placeholder's own content first; a condition that is met but still being held
        // then shows nothing here.
        RMQuestTexts::ClearChildren(*done);
        const bool complete = IsComplete();
        if (complete && IsFinished())
            AppendText(*done, "Strings::QuestDone");
        else if (!complete && m_optional)
            AppendText(*done, m_scripthelp.empty() ? "Strings::QuestOptional" : "Strings::QuestOptionalHelp");
        else if (!complete && !m_scripthelp.empty())
            AppendText(*done, "Strings::QuestHelp");
        if (!m_scripthelp.empty())
            if (VX5XMLTree* script = RMQuestTexts::Placeholder(*text, L"script"))
            {
                script->SetAttribute(L"script", new VX5XMLCData(m_scripthelp));
                script->SetAttribute(L"id", new VX5XMLCData(std::wstring(L"tutorial")));
            }
    }
    if (m_daystohold > 0.0f)
    {
        // Counts the days held so far, derived from the end date. With 5 days to hold, an end date
        // of 13 and today 10, 3 days remain and 2 are shown. A finished subtask shows the full
        // number, whatever its date.
        std::wstring held;
        if (IsFinished())
            held = WholeDays(m_daystohold);
        else if (m_record == nullptr || m_record->completiondate <= 0.0f)
            held = L"0";
        else
            held = WholeDays(m_daystohold - (m_record->completiondate - GetToday()));
        RMQuestTexts::SetPlaceholderText(*text, L"days", held);
        RMQuestTexts::SetPlaceholderText(*text, L"totaldays", WholeDays(m_daystohold));
    }
    return text;
}

void RMQuestSubTask::TrackStep()
{
    // Callers come here after Complete, which may just have completed the whole task; such a task
    // must not be tracked again.
    if (!m_task->IsComplete())
        m_task->SetTracked(true);
}

std::wstring RMQuestSubTask::NamedText(const char* textName, const wchar_t* fallback, const std::wstring& value)
{
    return RMQuestTexts::Format(textName, fallback, {{L"%NAME%", value}});
}
