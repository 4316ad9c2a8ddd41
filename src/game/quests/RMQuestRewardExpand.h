// RMQuestRewardExpand: the quest reward that gives a tagged brigade one more reinforcement.
#pragma once

#include "game/quests/RMQuestReward.h"

#include <cstdint>
#include <string>

// Keys "tag" (the brigade's) and "name" (a game string that names it in the text, at "name").
class RMQuestRewardExpand : public RMQuestReward
{
public:
    // Raises "Brigade not found: %s" when no brigade bears the tag.
    void Grant(RMQuestTask& task) override;
    uint32_t GetDefaultIncompleteStringId(RMQuestTask&) const override { return StringIdOf("RewardExpandIncomplete"); }
    uint32_t GetDefaultCompleteStringId(RMQuestTask&) const override { return StringIdOf("RewardExpandComplete"); }
    std::unique_ptr<VX5XMLTree> WriteLogText(RMQuestTask& task, std::unique_ptr<VX5XMLTree> text) const override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

    std::wstring tag;
    uint32_t name = 0;
};
