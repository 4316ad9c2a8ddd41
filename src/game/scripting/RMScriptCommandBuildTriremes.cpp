// RMScriptCommandBuildTriremes: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandBuildTriremes.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Hands the single flag of the line to the game and is done at once, keeping nothing back for a
// later frame.
uint32_t RMScriptCommandBuildTriremes::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // Set outright rather than flipped, so the outcome does not depend on earlier runs of the
    // command.
    game->SetCanBuildTriremes(m_allowed);
    return Done;
}

void RMScriptCommandBuildTriremes::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_allowed);
}

void RMScriptCommandBuildTriremes::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_allowed);
}
