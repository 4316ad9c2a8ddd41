// RMScriptCommandCameraClearPos: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandCameraClearPos.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Forwards the name from the line to the strategy camera, which holds the kept positions itself;
// the command has no list of its own. No scene is looked up, so a missing one does not stop it.
uint32_t RMScriptCommandCameraClearPos::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    game->GetStrategyCamera().ClearPosition(m_name);
    return Done;
}

void RMScriptCommandCameraClearPos::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_name);
}

void RMScriptCommandCameraClearPos::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_name);
}
