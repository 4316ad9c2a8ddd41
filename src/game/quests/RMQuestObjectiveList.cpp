// RMQuestObjectiveList: the objective line and the three groups of task lines of the quest window's list.
#include "game/quests/RMQuestObjectiveList.h"

#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "vx5/xml/VX5XMLTree.h"

#include <string>

using RMQuestTexts::Append;
using RMQuestTexts::AppendText;
using RMQuestTexts::Element;

namespace
{
constexpr const char* CriticalTitle = "Objectives::CriticalTitle";
// Shared by the title links of objectives and tasks as their "over" colour; the colours below are
// what they show otherwise, as "up".
constexpr const wchar_t* HoverColour = L"#fff";
constexpr const wchar_t* ObjectiveColour = L"#fa0";
constexpr const wchar_t* TaskColour = L"#bbb";
constexpr const wchar_t* UndiscoveredColour = L"#666";
// No-break spaces: the indentation of a task line and the gap after its box.
const std::wstring Indent(3, L'\u00a0');
const std::wstring Gap(1, L'\u00a0');

bool IsDiscovered(const RMQuestTask& task)
{
    // A task without a record counts as undiscovered, which also decides its group in AppendEntry.
    return task.GetRecord() != nullptr && task.GetRecord()->discovered;
}

bool IsTracked(const RMQuestTask& task)
{
    return task.GetRecord() != nullptr && task.GetRecord()->tracked;
}

std::unique_ptr<VX5XMLTree> Image(const wchar_t* source, const wchar_t* hover)
{
    // Without a hover picture the "oversrc" attribute is left out altogether, not written empty.
    // The blank boxes, which are not links, use this.
    if (hover == nullptr)
        return Element(L"img", {{L"src", source}});
    return Element(L"img", {{L"src", source}, {L"oversrc", hover}});
}

std::unique_ptr<VX5XMLTree> TaskTitleLink(const RMQuestObjective& objective, const RMQuestTask& task,
                                          const wchar_t* colour)
{
    // Objective and task go into separate attributes here, unlike the dotted "questlog" target of
    // the message links. The resting colour comes from the caller, so a grey title turns grey
    // again when the cursor leaves.
    auto link = Element(L"a", {{L"task", task.GetName()},
                               {L"obj", objective.GetName()},
                               {L"id", task.GetName()},
                               {L"over", HoverColour},
                               {L"up", colour}});
    Append(*link, RMQuestTexts::Markup(task.GetTitle()));
    return link;
}

// The indentation, the box, the gap and the critical lead-in that every task line starts with.
VX5XMLTree& StartTaskLine(VX5XMLTree& list, const RMQuestTask& task, std::unique_ptr<VX5XMLTree> box)
{
    // The line already belongs to the list when it is returned; the caller only adds the title, in
    // the style of its group.
    VX5XMLTree& line = Append(list, Element(L"p"));
    AppendText(line, Indent);
    Append(line, std::move(box));
    AppendText(line, Gap);
    if (task.IsCritical())
        Append(line, RMQuestTexts::Markup(CriticalTitle));
    return line;
}

void AppendOpenTask(VX5XMLTree& list, const RMQuestObjective& objective, const RMQuestTask& task)
{
    const bool tracked = IsTracked(task);
    // The box is a link of its own beside the title's. Its "tracker" attribute is empty, so its
    // presence is what sets the two apart.
    auto box = Element(L"a", {{L"tracker", L""},
                              {L"obj", objective.GetName()},
                              {L"task", task.GetName()},
                              {L"underline", L"false"}});
    // The picture must go in before the box is moved into the line below, since box is null after
    // that.
    Append(*box, tracked ? Image(L"checked", L"checkedlit") : Image(L"unchecked", L"uncheckedlit"));
    VX5XMLTree& line = StartTaskLine(list, task, std::move(box));
    Append(line, TaskTitleLink(objective, task, TaskColour));
}

void AppendUndiscoveredTask(VX5XMLTree& list, const RMQuestObjective& objective, const RMQuestTask& task)
{
    VX5XMLTree& line = StartTaskLine(list, task, Image(L"blankbox", nullptr));
    // The grey is given twice: by the font element around the link and by the link's own "up"
    // colour.
    VX5XMLTree& grey = Append(line, Element(L"font", {{L"color", UndiscoveredColour}}));
    Append(grey, TaskTitleLink(objective, task, UndiscoveredColour));
}

void AppendCompletedTask(VX5XMLTree& list, const RMQuestObjective& objective, const RMQuestTask& task)
{
    VX5XMLTree& line = StartTaskLine(list, task, Image(L"blankbox", nullptr));
    // The inner Append returns the new "s" element and the title goes inside it, so the strike
    // covers the title but not the critical lead-in.
    Append(Append(line, Element(L"s")), TaskTitleLink(objective, task, TaskColour));
}
} // namespace

namespace RMQuestObjectiveList
{
void AppendEntry(const RMQuestObjective& objective, VX5XMLTree& list)
{
    VX5XMLTree& line = Append(list, Element(L"p"));
    // One flag decides both the button's picture and whether task lines follow, so the two cannot
    // disagree within an entry.
    const bool expanded = objective.IsExpanded();
    // This link and the title's carry the same "id" and "obj"; only the empty "expand" attribute
    // tells the button from the title.
    VX5XMLTree& expand = Append(line, Element(L"a", {{L"id", objective.GetName()},
                                                     {L"obj", objective.GetName()},
                                                     {L"expand", L""},
                                                     {L"underline", L"false"}}));
    Append(expand, expanded ? Image(L"minus", L"minuslit") : Image(L"plus", L"pluslit"));
    if (objective.IsCritical())
        Append(line, RMQuestTexts::Markup(CriticalTitle));
    auto title = Element(L"a", {{L"up", ObjectiveColour},
                                {L"over", HoverColour},
                                {L"id", objective.GetName()},
                                {L"obj", objective.GetName()}});
    Append(*title, RMQuestTexts::Markup(objective.GetTitle()));
    // An objective without tasks counts as complete, so its title is struck out as well.
    if (objective.IsComplete())
        Append(Append(line, Element(L"s")), std::move(title));
    else
        Append(line, std::move(title));
    if (!expanded)
        return;
    // Three passes group the tasks without sorting, and each keeps the objective's task order.
    // With A completed, B open, C undiscovered and D open, where A is also discovered, the lines
    // are B, D, C, A.
    for (const std::unique_ptr<RMQuestTask>& task : objective.GetTasks())
        if (!task->IsComplete() && IsDiscovered(*task))
            AppendOpenTask(list, objective, *task);
    for (const std::unique_ptr<RMQuestTask>& task : objective.GetTasks())
        if (!task->IsComplete() && !IsDiscovered(*task))
            AppendUndiscoveredTask(list, objective, *task);
    // A task that is complete but was never discovered matches none of the three tests and gets no
    // line, although it still counts towards the objective's completeness.
    for (const std::unique_ptr<RMQuestTask>& task : objective.GetTasks())
        if (task->IsComplete() && IsDiscovered(*task))
            AppendCompletedTask(list, objective, *task);
}
} // namespace RMQuestObjectiveList
