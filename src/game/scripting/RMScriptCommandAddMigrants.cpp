// RMScriptCommandAddMigrants: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandAddMigrants.h"

#include "game/factions/ai/RMAIGoalManageMigrants.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <cstdint>
#include <limits>

uint32_t RMScriptCommandAddMigrants::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMAIGoalManageMigrants& goal = RMAIGoalManageMigrants::FindInGame(*game);
    // The quota is a signed 32-bit count: a script's huge count fills it to the top instead of
    // wrapping it round (an unknown spawn point is refused by the goal whatever the count).
    const RMAIGoalManageMigrants::SpawnPoint* point = goal.FindSpawnPoint(m_spawnPoint);
    const int64_t room =
        point != nullptr ? std::numeric_limits<int32_t>::max() - static_cast<int64_t>(point->quota) : 0;
    const int64_t added = std::min(static_cast<int64_t>(m_count), std::max<int64_t>(room, 0));
    goal.SpawnMigrants(m_spawnPoint, static_cast<int32_t>(added));
    return Done;
}

void RMScriptCommandAddMigrants::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_spawnPoint);
    VX5ReadCommandParam(list, m_count, 1u);
}

void RMScriptCommandAddMigrants::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_spawnPoint);
    VX5AppendCommandParam(line, m_count, 1u);
}
