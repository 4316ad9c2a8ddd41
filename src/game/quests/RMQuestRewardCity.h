// RMQuestRewardCity: what the quest rewards that name a city share: the look-up and the text.
#pragma once

#include "game/quests/RMQuestReward.h"

#include <string>

class RMCity;

// Key "city", a city's name. The text fills "city" with the name and "gotoanchor" with a link to
// the city's position; nothing when no city has the name.
class RMQuestRewardCity : public RMQuestReward
{
public:
    std::unique_ptr<VX5XMLTree> WriteLogText(RMQuestTask& task, std::unique_ptr<VX5XMLTree> text) const override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

    std::wstring city;

protected:
    // The city of that name in the task's game, or null.
    RMCity* FindCity(RMQuestTask& task) const;
};
