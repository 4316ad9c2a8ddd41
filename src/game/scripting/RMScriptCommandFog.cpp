// RMScriptCommandFog: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandFog.h"

#include "game/scripting/RMScriptCommands.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/Core/VX5ScriptException.h"

#include <array>
#include <cstdio>

namespace
{
// Reads a mode word into its index in this table, then applies that mode to the fog bytes of one
// patch or of all of them, and last sets the process-wide fog of war switch. The words must stay
// in the order of the Mode values, because the index is used as the mode and AppendParams turns it
// back into the word.
constexpr std::array<const wchar_t*, 6> ModeWords = {L"clear", L"foggy", L"discover", L"undiscover", L"off", L"on"};
constexpr uint8_t FoggedBit = 0x20;
constexpr uint8_t UndiscoveredBit = 0x10;
constexpr const char* Syntax = "Syntax: Fog [clear|foggy|discover|undiscover|off|on] [PatchX PatchY]";
} // namespace

// The tests are separate, not a chain, because Off must pass two of them. A cell of 0x35 becomes
// 0x15 with Clear, 0x25 with Discover and 0x05 with Off. On matches none and returns the cell as
// it was; the low four bits are never touched.
uint8_t RMScriptCommandFog::ApplyToCell(int32_t mode, uint8_t cell)
{
    if (mode == Clear || mode == Off)
        cell &= static_cast<uint8_t>(~FoggedBit);
    if (mode == Foggy)
        cell |= FoggedBit;
    if (mode == Discover || mode == Off)
        cell &= static_cast<uint8_t>(~UndiscoveredBit);
    if (mode == Undiscover)
        cell |= UndiscoveredBit;
    return cell;
}

void RMScriptCommandFog::ApplyToPatch(RMWorldPatch& patch) const
{
    for (uint8_t& cell : patch.GetFog())
        cell = ApplyToCell(m_mode, cell);
}

uint32_t RMScriptCommandFog::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // The look-up takes unsigned numbers, so -1 is passed as 4294967295. The form for every patch
    // is tried only when this finds nothing.
    RMWorldPatch* patch = game->FindGridCell(static_cast<uint32_t>(m_column), static_cast<uint32_t>(m_row));
    if (patch != nullptr)
    {
        ApplyToPatch(*patch);
        game->MarkPatchDirty(patch);
    }
    else if (m_column == -1 && m_row == -1)
    {
        for (auto& [key, each] : game->GetWorldPatches())
        {
            ApplyToPatch(*each);
            game->MarkPatchDirty(each.get());
        }
    }
    else
    {
        // Two numbers of eleven characters make the longest text 133 characters, so it fits with
        // its terminator.
        char message[160];
        std::snprintf(message, sizeof message, "Patch not found at given coordinates (%d, %d). %s", m_column, m_row,
                      Syntax);
        VX5_THROW(VX5ScriptException, message);
    }
    // Reached only when a patch was found or all were meant. The switch is global even then: "off
    // 3 4" changes the cells of one patch but turns the fog of war off everywhere.
    if (m_mode == Off)
        g_fogOfWar = false;
    else if (m_mode == On)
        g_fogOfWar = true;
    return Done;
}

void RMScriptCommandFog::ReadParams(SerializerKeyList& list)
{
    std::wstring word;
    VX5ReadCommandParam(list, word);
    // Marks "no match yet", so a word missing from the table is noticed after the loop.
    m_mode = -1;
    for (size_t index = 0; index < ModeWords.size(); ++index)
        if (word == ModeWords[index])
            m_mode = static_cast<int32_t>(index);
    if (m_mode < 0)
        VX5_THROW(VX5ScriptException, std::string("Unrecognized fog command. ") + Syntax);
    // A lone column leaves the row at -1: "clear 3" gives (3, -1), which is not the form for every
    // patch.
    VX5ReadCommandParam(list, m_column, -1);
    VX5ReadCommandParam(list, m_row, -1);
}

void RMScriptCommandFog::AppendParams(std::wstring& line)
{
    // The checked access raises if the mode is still -1 after a failed read.
    std::wstring word = ModeWords.at(static_cast<size_t>(m_mode));
    VX5AppendCommandParam(line, word);
    VX5AppendCommandParam(line, m_column);
    VX5AppendCommandParam(line, m_row);
}
