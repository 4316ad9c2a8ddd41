// RMQuestRewardMigrants: the quest reward that sends migrants to a spawn point of the migrant faction.
#pragma once

#include "game/quests/RMQuestReward.h"

#include <cstdint>
#include <string>

// Keys "spawnpoint" (its name) and "size" (1). The text fills "gotoanchor" with a link to the spawn
// point's position and "region" with the name of the first map region there.
class RMQuestRewardMigrants : public RMQuestReward
{
public:
    // Raises "Migrant faction not found.", "Spawn migrant goal not found in faction.", "Spawn
    // migrant goal not valid in faction." and "Error spawning migrants. Spawn point not found: %s".
    void Grant(RMQuestTask& task) override;
    uint32_t GetDefaultIncompleteStringId(RMQuestTask&) const override { return StringIdOf("RewardMigrantsIncomplete"); }
    uint32_t GetDefaultCompleteStringId(RMQuestTask&) const override { return StringIdOf("RewardMigrantsComplete"); }
    // Raises the migrant goal's look-up errors; fills nothing for a spawn point not found.
    std::unique_ptr<VX5XMLTree> WriteLogText(RMQuestTask& task, std::unique_ptr<VX5XMLTree> text) const override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

    std::wstring spawnpoint;
    uint32_t size = 1;
};
