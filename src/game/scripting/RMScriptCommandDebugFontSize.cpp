// RMScriptCommandDebugFontSize: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandDebugFontSize.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

// Passes the height read from the line to the game scene, which makes its debug font from it.
uint32_t RMScriptCommandDebugFontSize::Execute(float, float, VX5Script& script)
{
    const RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    // The height goes on unchecked, 0 included, and Done is answered whether or not a font came of
    // it.
    RMScriptSceneOf(*game).CreateDebugFont(m_height);
    return Done;
}

void RMScriptCommandDebugFontSize::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_height);
}

void RMScriptCommandDebugFontSize::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_height);
}
