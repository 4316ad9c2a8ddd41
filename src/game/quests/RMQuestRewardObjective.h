// RMQuestRewardObjective: the quest reward that reveals an objective or one of its tasks.
#pragma once

#include "game/quests/RMQuestReward.h"

#include <string>

// Key "objective": an objective's name, or "<objective>.<task>". The text fills "objectivelink"
// with a quest-log link to it, showing its title.
class RMQuestRewardObjective : public RMQuestReward
{
public:
    // Discovers the objective (when it is not yet), then the task named; raises the look-up's
    // errors.
    void Grant(RMQuestTask& task) override;
    uint32_t GetDefaultIncompleteStringId(RMQuestTask&) const override
    {
        return StringIdOf("RewardObjectiveIncomplete");
    }
    uint32_t GetDefaultCompleteStringId(RMQuestTask&) const override { return StringIdOf("RewardObjectiveComplete"); }
    std::unique_ptr<VX5XMLTree> WriteLogText(RMQuestTask& task, std::unique_ptr<VX5XMLTree> text) const override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

    std::wstring objective;
};
