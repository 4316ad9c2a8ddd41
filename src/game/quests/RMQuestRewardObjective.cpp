// RMQuestRewardObjective: the dotted look-up, the discovery and the link.
#include "game/quests/RMQuestRewardObjective.h"

#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTexts.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/xml/VX5XMLCData.h"

// Reveals an objective, or a task within it, when the reward is granted, and builds a quest log
// link to the same target. Grant and WriteLogText both resolve the stored dotted name through the
// manager's FindTask, which reports the objective and the task separately.
void RMQuestRewardObjective::Load(const VX5XMLTree& element)
{
    RMQuestReward::Load(element);
    RMScenarioDocument::LoadValue(L"objective", objective, std::wstring(), element);
}

void RMQuestRewardObjective::Save(VX5XMLTree& element) const
{
    RMQuestReward::Save(element);
    RMScenarioDocument::SaveValue(L"objective", objective, std::wstring(), element);
}

void RMQuestRewardObjective::Grant(RMQuestTask& task)
{
    RMQuestObjective* found = nullptr;
    RMQuestTask* named = nullptr;
    task.GetObjective()->GetManager()->FindTask(objective, found, named);
    if (found == nullptr)
        return;
    // The objective comes before its task because subtasks test both discovered flags in their
    // guard; a task revealed under a hidden objective would still ignore events.
    if (!found->IsDiscovered())
        found->Discover();
    if (named != nullptr)
        named->Discover();
}

std::unique_ptr<VX5XMLTree> RMQuestRewardObjective::WriteLogText(RMQuestTask& task, std::unique_ptr<VX5XMLTree> text) const
{
    VX5XMLTree* placeholder = RMQuestTexts::Placeholder(*text, L"objectivelink");
    if (placeholder == nullptr)
        return text;
    RMQuestObjective* found = nullptr;
    RMQuestTask* named = nullptr;
    task.GetObjective()->GetManager()->FindTask(objective, found, named);
    auto link = std::make_unique<VX5XMLTree>();
    link->SetName(L"a");
    link->SetAttribute(L"questlog", new VX5XMLCData(objective));
    // A name that includes a task shows the task's title, otherwise the objective's.
    RMQuestTexts::AppendMarkup(*link, named != nullptr ? named->GetTitle() : found->GetTitle());
    // The placeholder takes over the link, hence the release.
    placeholder->AddChild(link.release());
    return text;
}
