// RMQuestRewardGold: the quest reward that adds gold to the player's income.
#pragma once

#include "game/quests/RMQuestReward.h"

#include <cstdint>

// Key "gold". The text fills "gold" with the amount.
class RMQuestRewardGold : public RMQuestReward
{
public:
    // Adds the gold to the player faction's base income and recomputes its budget; raises "Player
    // faction not found: %d" when the game has no player faction.
    void Grant(RMQuestTask& task) override;
    uint32_t GetDefaultIncompleteStringId(RMQuestTask&) const override { return StringIdOf("RewardGoldIncomplete"); }
    uint32_t GetDefaultCompleteStringId(RMQuestTask&) const override { return StringIdOf("RewardGoldComplete"); }
    std::unique_ptr<VX5XMLTree> WriteLogText(RMQuestTask& task, std::unique_ptr<VX5XMLTree> text) const override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

    uint32_t gold = 0;
};
