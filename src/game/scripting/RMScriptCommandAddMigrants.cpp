// RMScriptCommandAddMigrants: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandAddMigrants.h"

#include "game/factions/ai/RMAIGoalManageMigrants.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

uint32_t RMScriptCommandAddMigrants::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMAIGoalManageMigrants::FindInGame(*game).SpawnMigrants(m_spawnPoint, static_cast<int32_t>(m_count));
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
