// RMQuestSubTaskCreateUnit: the quest subtask that counts the unit points of brigades the player raises.
#pragma once

#include "game/quests/RMQuestSubTaskCounted.h"

#include <cstdint>
#include <string>

// Keys "scripttag" (the raising holding's tag) and "type" (the brigade type's name), each
// compared exactly and only when given. The count adds the raised points, up to the total.
class RMQuestSubTaskCreateUnit : public RMQuestSubTaskCounted
{
public:
    void ConsiderUnits(const std::wstring& holding, const std::string& brigadeType, int32_t points);
    void Load(const VX5XMLTree& element) override;
    void Save(VX5XMLTree& element) const override;

private:
    std::wstring m_scripttag;
    std::string m_type;
};
