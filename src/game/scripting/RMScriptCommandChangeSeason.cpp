// RMScriptCommandChangeSeason: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandChangeSeason.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "game/scripting/RMScriptUsage.h"
#include "vx5/Core/VX5ScriptException.h"

// Reading a line checks the season and keeps it in m_season; running the command hands that number
// to the terrain engine. Execute does not test the range again, so it relies on ReadParams having
// refused bad values.
uint32_t RMScriptCommandChangeSeason::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr || game->GetTerrainEngine() == nullptr)
        return CannotAct;
    game->GetTerrainEngine()->SetSeasonTime(m_season);
    return Done;
}

void RMScriptCommandChangeSeason::ReadParams(SerializerKeyList& list)
{
    RM_READ_OR_USAGE(VX5ReadCommandParam(list, m_season), "Usage: changeseason <season number>");
    // Written as a negated inside test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(m_season >= 0.0f && m_season < static_cast<float>(VX5TerrainEngine::SeasonCount)))
        VX5_THROW(VX5ScriptException, "Season must be between 0 and 3");
}

void RMScriptCommandChangeSeason::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_season);
}
