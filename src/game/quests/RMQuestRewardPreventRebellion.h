// RMQuestRewardPreventRebellion: the quest reward after which a city never rebels.
#pragma once

#include "game/quests/RMQuestRewardCity.h"

// Sets the city's "dontrebel" flag; nothing when no city has the name.
class RMQuestRewardPreventRebellion : public RMQuestRewardCity
{
public:
    void Grant(RMQuestTask& task) override;
    uint32_t GetDefaultIncompleteStringId(RMQuestTask&) const override
    {
        return StringIdOf("RewardPreventRebellionIncomplete");
    }
    uint32_t GetDefaultCompleteStringId(RMQuestTask&) const override
    {
        return StringIdOf("RewardPreventRebellionComplete");
    }
};
