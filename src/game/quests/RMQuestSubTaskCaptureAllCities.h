// RMQuestSubTaskCaptureAllCities: the quest subtask met once a faction holds no city.
#pragma once

#include "game/quests/RMQuestSubTaskSimple.h"

#include <cstdint>
#include <string>

// Key "faction". Considered after every city capture; the flag follows the faction's city count
// both ways.
class RMQuestSubTaskCaptureAllCities : public RMQuestSubTaskSimple
{
public:
    // Raises "Num::4579" for an unknown faction.
    void Init() override;
    void Consider() override;
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

private:
    std::string m_faction;
    uint32_t m_factionIndex = 0;
};
