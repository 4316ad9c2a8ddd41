// RMScriptCommandBuildCatapults: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandBuildCatapults.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Passes the one flag read from the line on to the game and finishes in the same call.
uint32_t RMScriptCommandBuildCatapults::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // The value is handed over as read, not toggled, so running the same line twice asks for the
    // same state.
    game->SetCanBuildCatapults(m_allowed);
    return Done;
}

void RMScriptCommandBuildCatapults::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_allowed);
}

void RMScriptCommandBuildCatapults::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_allowed);
}
