// RMQuestRewardCapture: the quest reward that hands a city to the player.
#pragma once

#include "game/quests/RMQuestRewardCity.h"

// The player's faction captures the city (as a capture, not a rebellion); nothing when no city
// has the name or the player already holds it.
class RMQuestRewardCapture : public RMQuestRewardCity
{
public:
    void Grant(RMQuestTask& task) override;
    uint32_t GetDefaultIncompleteStringId(RMQuestTask&) const override { return StringIdOf("RewardCaptureIncomplete"); }
    uint32_t GetDefaultCompleteStringId(RMQuestTask&) const override { return StringIdOf("RewardCaptureComplete"); }
};
