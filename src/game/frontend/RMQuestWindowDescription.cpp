// RMQuestWindowDescription: the choice of the template and the filling of its placeholders.
#include "game/frontend/RMQuestWindowDescription.h"

#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestReward.h"
#include "game/quests/RMQuestSubTask.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>
#include <string>

using RMQuestTexts::Element;

namespace
{
// Builds the quest log's page as a private tree parsed from a template string, fills it, then
// copies its content into the caller's document. TemplateOf picks the string from the state of the
// task and objective, and Filler writes into whichever placeholders that template has. FillTask
// and FillObjective therefore offer the content for several states at once and leave the template
// to decide what shows. The quests are read, never changed.
bool IsDiscovered(const RMQuestTask& task)
{
    // A task without a record counts as undiscovered, so the flag is read only after the null
    // test.
    return task.GetRecord() != nullptr && task.GetRecord()->discovered;
}

// Copies of the content's children, so that the content's own unnamed root adds no element.
void AppendContent(VX5XMLTree& parent, const VX5XMLTree& content)
{
    for (const VX5XMLElement* child : content.GetChildren())
        parent.AddChild(child->Clone());
}

// Fills one placeholder of a template: a look-up, then what to put there.
class Filler
{
public:
    // Keeps a reference to the page, which must outlive the filler.
    explicit Filler(VX5XMLTree& page) : m_page(page) {}

    // The placeholder, or null when the template lacks it (nothing is then built for it).
    VX5XMLTree* Find(const wchar_t* id) const { return m_page.FindChildByAttribute(id, true); }

    // A copy of the game string (by index; nothing for 0) as mark-up.
    void Markup(const wchar_t* id, uint32_t index) const
    {
        if (VX5XMLTree* placeholder = Find(id))
            RMQuestTexts::AppendMarkup(*placeholder, index);
    }
    void Markup(const wchar_t* id, const char* name) const
    {
        // The name is looked up in the table only once the placeholder is found, so a template
        // without it never needs the string.
        if (VX5XMLTree* placeholder = Find(id))
            RMQuestTexts::AppendMarkup(*placeholder, VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name));
    }
    void Text(const wchar_t* id, const std::wstring& text) const
    {
        if (VX5XMLTree* placeholder = Find(id))
            placeholder->AddChild(new VX5XMLCData(text));
    }
    // The whole text of the game string as one text node; nothing for 0 (no string).
    void PlainText(const wchar_t* id, uint32_t index) const
    {
        // Index 0 is ruled out before the search, so a task without a title leaves its placeholder
        // as the template wrote it.
        if (VX5XMLTree* placeholder = index != 0 ? Find(id) : nullptr)
            placeholder->AddChild(new VX5XMLCData(VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetString(index))));
    }

private:
    VX5XMLTree& m_page;
};

// The order of the tests matters: a complete task gets "QuestTaskComplete" even if its objective
// is undiscovered, because completion is tested before discovery.
const char* TemplateOf(const RMQuestObjective& objective, const RMQuestTask* task)
{
    if (task == nullptr)
        return "QuestObjective";
    if (task->IsComplete())
        return "QuestTaskComplete";
    if (IsDiscovered(*task) && objective.IsDiscovered())
        return "QuestTaskIncomplete";
    return "QuestTaskUndiscovered";
}

// Offers the incomplete and the complete texts alike; Filler drops those whose placeholder the
// chosen template lacks.
void FillTask(const Filler& fill, RMQuestTask& task)
{
    fill.PlainText(L"tasktitle", task.GetTitle());
    fill.Markup(L"taskbodyincomplete", task.GetDescription());
    fill.Markup(L"taskbodycomplete", task.GetCompleteMessage());
    if (VX5XMLTree* placeholder = fill.Find(L"subtasks"))
    {
        // The list is added even when the task has no subtasks, which leaves an empty "ul".
        VX5XMLTree& list = RMQuestTexts::Append(*placeholder, Element(L"ul"));
        for (const auto& subtask : task.GetSubTasks())
        {
            VX5XMLTree* item = &RMQuestTexts::Append(list, Element(L"li"));
            // A finished subtask's text goes into an "s" inside the "li", so it is struck through;
            // item then points at that inner element.
            if (subtask->IsFinished())
                item = &RMQuestTexts::Append(*item, Element(L"s"));
            AppendContent(*item, *subtask->GetStatusText());
        }
    }
    // Run once for each state. The reward texts are asked for only when the template has the
    // placeholder, so normally just the matching set is built.
    const auto rewards = [&fill, &task](const wchar_t* id, bool complete)
    {
        VX5XMLTree* placeholder = fill.Find(id);
        if (placeholder == nullptr)
            return;
        VX5XMLTree& list = RMQuestTexts::Append(*placeholder, Element(L"ul"));
        for (const auto& reward : task.GetRewards())
        {
            VX5XMLTree& item = RMQuestTexts::Append(list, Element(L"li"));
            AppendContent(item, *(complete ? reward->GetCompleteText(task) : reward->GetIncompleteText(task)));
        }
    };
    rewards(L"rewardsincomplete", false);
    rewards(L"rewardscomplete", true);
    if (task.IsCritical())
    {
        fill.Markup(L"critical", "Objectives::CriticalTitle");
        fill.Markup(L"criticalbodyincomplete", "Objectives::CriticalBody");
        fill.Markup(L"criticalbodycomplete", "Objectives::CriticalComplete");
    }
}

// Only the objective's own page comes here; a selected task goes through FillTask instead.
void FillObjective(const Filler& fill, const RMQuestObjective& objective)
{
    if (objective.IsCritical())
    {
        fill.Markup(L"critical", "Objectives::CriticalTitle");
        fill.Markup(L"criticalbody", "Objectives::CriticalGroup");
    }
    const bool discovered = objective.IsDiscovered();
    fill.Markup(L"status", discovered ? "Objectives::StatusDiscovered" : "Objectives::StatusUndiscovered");
    // An undiscovered objective stops here, so its task counts stay off the page.
    if (!discovered)
        return;
    // With 2 of 5 tasks complete, "completed" receives 2 and "total" receives 5.
    fill.Text(L"completed", std::to_wstring(objective.CountCompletedTasks()));
    fill.Text(L"total", std::to_wstring(objective.GetTasks().size()));
}
} // namespace

namespace RMQuestWindowDescription
{
void AppendTo(VX5XMLTree& document, const RMQuestObjective& objective, RMQuestTask* task)
{
    // The page is filled apart from the document, so an exception from a string lookup below
    // discards it and leaves the document as it was.
    std::unique_ptr<VX5XMLTree> page = RMQuestTexts::Markup(TemplateOf(objective, task));
    const Filler fill(*page);
    if (task != nullptr)
        FillTask(fill, *task);
    else
        FillObjective(fill, objective);
    // Filled for both kinds of page, so a task's template can also show the objective it belongs
    // to.
    fill.Markup(L"objectivetitle", objective.GetTitle());
    fill.Markup(L"objectivebody", objective.GetDescription());
    AppendContent(document, *page);
}
} // namespace RMQuestWindowDescription
