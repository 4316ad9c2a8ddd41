// RMScriptCommandCameraSavePos: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandCameraSavePos.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Asks the strategy camera to keep its present position under the name from the line. The name is
// the only thing the command holds; the position is taken when Execute runs, not when the line is
// read.
uint32_t RMScriptCommandCameraSavePos::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    game->GetStrategyCamera().SavePosition(m_name);
    return Done;
}

void RMScriptCommandCameraSavePos::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_name);
}

void RMScriptCommandCameraSavePos::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_name);
}
