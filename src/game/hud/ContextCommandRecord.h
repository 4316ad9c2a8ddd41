// ContextCommandRecord: one cell of the command grid and one entry of the context wheel.
#pragma once

#include "game/objects/RMEntityCommandType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// The command type name (empty: no command), the error code (0: the command may be given now)
// and the values the command carries.
struct ContextCommandRecord
{
    std::string commandType;
    uint32_t error = 0;
    std::map<RMEntityCommandType::RMCommandVariableType, RMEntityCommandType::RMCommandVariableData> variables;
};

// The nine cells of the command grid an object fills for the scene's current command page, by
// slot index: row from the bottom x 3 + column from the left. A new menu has every cell empty.
class RMCommandMenu
{
public:
    static constexpr size_t SlotCount = 9;

    ContextCommandRecord& operator[](size_t slot) { return m_slots.at(slot); }
    const ContextCommandRecord& operator[](size_t slot) const { return m_slots.at(slot); }
    // Sets the cell's command type name and error code.
    void Set(size_t slot, const char* commandType, uint32_t error)
    {
        m_slots.at(slot).commandType = commandType;
        m_slots.at(slot).error = error;
    }

private:
    std::array<ContextCommandRecord, SlotCount> m_slots;
};
