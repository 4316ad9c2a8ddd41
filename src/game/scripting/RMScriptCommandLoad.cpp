// RMScriptCommandLoad: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandLoad.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Hands the saved game's name to the running game as it was read. An error from the load is not
// caught here, so it reaches the caller in place of Done.
uint32_t RMScriptCommandLoad::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    game->LoadGame(m_fileName);
    return Done;
}

void RMScriptCommandLoad::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_fileName);
}

void RMScriptCommandLoad::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_fileName);
}
