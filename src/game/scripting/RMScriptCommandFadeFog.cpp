// RMScriptCommandFadeFog: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandFadeFog.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

namespace
{
constexpr const char* Syntax = "Syntax: fadefog <fog blend (0..1)> <fade time>";

// Only the reading errors become the syntax text; a value that is not a number keeps its own.
template <class Read> void ReadOrSyntax(Read read)
{
    try
    {
        read();
    }
    catch (const VX5Exception&)
    {
        VX5_THROW(VX5ScriptException, Syntax);
    }
}
} // namespace

RMScriptCommandFadeFog::~RMScriptCommandFadeFog()
{
    // The scene may have gone with its game; only the running game's own scene is touched.
    if (m_scene != nullptr && g_scriptCommandGame != nullptr && g_scriptCommandGame->GetGameScene() == m_scene)
        m_scene->SetFogBlend(m_targetBlend);
}

uint32_t RMScriptCommandFadeFog::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    m_scene = &RMScriptSceneOf(*game);
    if (m_fadeSeconds <= 0.0f)
    {
        m_scene->SetFogBlend(m_targetBlend);
        return Done;
    }
    const float step = game->GetGameTime().GetFrameTime() / 1000.0f / m_fadeSeconds;
    const float current = m_scene->GetFogBlend();
    if (m_targetBlend <= current)
    {
        if (m_targetBlend < current - step)
        {
            m_scene->SetFogBlend(current - step);
            return Blocked;
        }
    }
    else if (m_targetBlend > current + step)
    {
        m_scene->SetFogBlend(current + step);
        return Blocked;
    }
    m_scene->SetFogBlend(m_targetBlend);
    return Done;
}

void RMScriptCommandFadeFog::ReadParams(SerializerKeyList& list)
{
    ReadOrSyntax([&] { VX5ReadCommandParam(list, m_targetBlend); });
    ReadOrSyntax([&] { VX5ReadCommandParam(list, m_fadeSeconds); });
}

void RMScriptCommandFadeFog::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_targetBlend);
    VX5AppendCommandParam(line, m_fadeSeconds);
}
