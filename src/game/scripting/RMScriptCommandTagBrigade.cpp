// RMScriptCommandTagBrigade: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandTagBrigade.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

// Looks the faction up by name and then raises an error in either case, so with a game running the
// command never returns Done. City, type and tag play no part here; they are only read and written
// back.
uint32_t RMScriptCommandTagBrigade::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    const std::string faction = VX5ToNarrow(m_faction);
    // Filled in because the look-up asks for it; only the look-up's success counts.
    uint32_t index = 0;
    if (!game->FindFactionIndexByName(faction, index))
        VX5_THROW(VX5ScriptException, VX5FormatString("Faction not found: %s", faction.c_str()));
    VX5_THROW(VX5ScriptException, "Tag failed. Brigade not found.");
}

void RMScriptCommandTagBrigade::ReadParams(SerializerKeyList& list)
{
    // An option left out becomes an empty text. For the faction that empty name still goes to the
    // look-up, as nothing in Execute skips the check.
    VX5ReadCommandOption(list, L"-city", m_city, std::wstring());
    VX5ReadCommandOption(list, L"-faction", m_faction, std::wstring());
    VX5ReadCommandOption(list, L"-type", m_brigadeType, std::string());
    VX5ReadCommandParam(list, m_tag);
}

void RMScriptCommandTagBrigade::AppendParams(std::wstring& line)
{
    // The options keep the defaults and order of ReadParams, with the tag last, so the line reads
    // back the same.
    VX5AppendCommandOption(line, L"-city", m_city, std::wstring());
    VX5AppendCommandOption(line, L"-faction", m_faction, std::wstring());
    VX5AppendCommandOption(line, L"-type", m_brigadeType, std::string());
    VX5AppendCommandParam(line, m_tag);
}
