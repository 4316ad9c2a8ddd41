// RMScriptCommandCameraRecallPos: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandCameraRecallPos.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

uint32_t RMScriptCommandCameraRecallPos::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // An unknown name, no scene or a locked camera: nothing moves, and that is no failure.
    game->GetStrategyCamera().RecallPosition(m_name, m_jump);
    return Done;
}

void RMScriptCommandCameraRecallPos::ReadParams(SerializerKeyList& list)
{
    // The name first: a "-jump" in its place is the name.
    VX5ReadCommandParam(list, m_name);
    VX5ReadCommandOption(list, L"-jump", m_jump, false);
}

void RMScriptCommandCameraRecallPos::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_name);
    VX5AppendCommandOption(line, L"-jump", m_jump, false);
}
