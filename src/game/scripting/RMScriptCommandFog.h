// RMScriptCommandFog: the script command "fog", which changes the fog cells of world patches.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class RMWorldPatch;

/*
 * "fog <clear|foggy|discover|undiscover|off|on> [column row]": applies the mode to the 64 fog
 * cells of the patch at the grid position, or of every patch when both are -1, and queues each
 * changed patch for refresh. Bit 0x20 of a cell marks it fogged, bit 0x10 undiscovered: "clear"
 * and "off" clear 0x20, "foggy" sets it, "discover" and "off" clear 0x10, "undiscover" sets it.
 * "off" and "on" then switch the fog of war off and on. The mode word is checked when the line is
 * read; a position with no patch raises before anything changes. No game: CannotAct.
 *
 * Written back in its read form (mode word, column, row), so a line still waiting in a saved
 * game reads back whole.
 */
class RMScriptCommandFog : public VX5ScriptCommand
{
public:
    enum Mode : int32_t
    {
        Clear = 0,
        Foggy = 1,
        Discover = 2,
        Undiscover = 3,
        Off = 4,
        On = 5,
    };

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // The cell byte after the mode.
    static uint8_t ApplyToCell(int32_t mode, uint8_t cell);

    int32_t GetMode() const { return m_mode; }
    int32_t GetColumn() const { return m_column; }
    int32_t GetRow() const { return m_row; }

private:
    void ApplyToPatch(RMWorldPatch& patch) const;

    int32_t m_mode = Clear;
    int32_t m_column = -1;
    int32_t m_row = -1;
};
