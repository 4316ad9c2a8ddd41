// RMQuestMessages: the quest links, the discovery and completion messages and the critical objective list.
#include "game/quests/RMQuestMessages.h"

#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestReward.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "vx5/xml/VX5XMLTree.h"

using RMQuestTexts::Append;
using RMQuestTexts::Element;

namespace
{
constexpr const char* DiscoveredEntry = "MessageLogObjectiveDiscovered";
constexpr const char* CompleteEntry = "MessageLogObjectiveComplete";
constexpr const char* CriticalTitle = "Objectives::CriticalTitle";
constexpr const wchar_t* LinkPlaceholder = L"objectivelink";
constexpr const wchar_t* RewardListPlaceholder = L"rewardlist";
// The id of the element that the message log puts follow-on entries into.
constexpr const wchar_t* ContinueId = L"continue";

void AddLink(VX5XMLTree& message, const RMQuestObjective& objective, const RMQuestTask* task)
{
    // The link is built only after the placeholder is found, so an entry without one never has the
    // title's string looked up.
    if (VX5XMLTree* placeholder = RMQuestTexts::Placeholder(message, LinkPlaceholder))
        Append(*placeholder, RMQuestMessages::Link(objective, task));
}
} // namespace

namespace RMQuestMessages
{
std::unique_ptr<VX5XMLTree> Link(const RMQuestObjective& objective, const RMQuestTask* task)
{
    // The task's name is qualified by its objective's: objective "Siege" with task "Gate" gives
    // "Siege.Gate", and without a task just "Siege".
    const std::wstring target = task != nullptr ? objective.GetName() + L"." + task->GetName() : objective.GetName();
    std::unique_ptr<VX5XMLTree> link = Element(L"a", {{L"questlog", target}});
    Append(*link, RMQuestTexts::Markup(task != nullptr ? task->GetTitle() : objective.GetTitle()));
    return link;
}

std::unique_ptr<VX5XMLTree> Discovered(const RMQuestObjective& objective)
{
    std::unique_ptr<VX5XMLTree> message = RMQuestTexts::Markup(DiscoveredEntry);
    AddLink(*message, objective, nullptr);
    return message;
}

Completion Completed(const RMQuestObjective& objective, const RMQuestTask* task)
{
    // takesRewardLines keeps its default of false here; only the branch that really adds the list
    // sets it.
    Completion completion{RMQuestTexts::Markup(CompleteEntry)};
    AddLink(*completion.message, objective, task);
    // An objective's own completion comes with a null task and gets no reward list, even if the
    // entry has the placeholder.
    if (task != nullptr)
        if (VX5XMLTree* list = RMQuestTexts::Placeholder(*completion.message, RewardListPlaceholder))
        {
            // The list goes in empty. Its items are built separately by RewardLine, and the id is
            // what lets them find their way into it.
            Append(*list, Element(L"ul", {{L"marker", L"-"}, {L"id", ContinueId}}));
            completion.takesRewardLines = true;
        }
    return completion;
}

std::unique_ptr<VX5XMLTree> RewardLine(const RMQuestReward& reward, RMQuestTask& task)
{
    std::unique_ptr<VX5XMLTree> line = Element(L"li");
    Append(*line, reward.GetCompleteText(task));
    return line;
}

std::unique_ptr<VX5XMLTree> CriticalObjectiveList(const std::vector<std::unique_ptr<RMQuestObjective>>& objectives)
{
    // A nameless root groups the lines. Without critical tasks the caller gets an empty tree, not
    // null.
    auto list = std::make_unique<VX5XMLTree>();
    for (const std::unique_ptr<RMQuestObjective>& objective : objectives)
        for (const std::unique_ptr<RMQuestTask>& task : objective->GetTasks())
        {
            // The test is on the task, not on its objective: three tasks of which one is critical
            // give one line.
            if (!task->IsCritical())
                continue;
            // Append takes over the element and returns a reference to it inside its new parent,
            // so line can still be filled afterwards.
            VX5XMLTree& line = Append(*list, Element(L"p"));
            Append(line, RMQuestTexts::Markup(CriticalTitle));
            VX5XMLTree& wrapper = Append(line, Element(task->IsComplete() ? L"s" : L""));
            Append(wrapper, Link(*objective, task.get()));
        }
    return list;
}
} // namespace RMQuestMessages
