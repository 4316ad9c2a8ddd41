// RMScriptCommandSetGamePhase: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandSetGamePhase.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGameSerializers.h"

// Lifts the running game's phase to the one read from the line. The comparison relies on the order
// of the GamePhase values, so a later phase must have a larger value. A phase equal to the current
// one is not set again, and the command still reports Done.
uint32_t RMScriptCommandSetGamePhase::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    if (m_phase > game->GetGamePhase())
        game->SetGamePhase(m_phase);
    return Done;
}

void RMScriptCommandSetGamePhase::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_phase);
}

void RMScriptCommandSetGamePhase::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_phase);
}
