// RMScriptCommandLastKnownPos: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandLastKnownPos.h"

#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"

#include <limits>

// Looks the brigade up by id, picks a target and a zoom, and hands both to the strategy camera in
// one jump. The game, scene and brigade are all resolved first, so a failure leaves the camera
// alone. ReadParams and AppendParams share the same defaults, so an option left out of the line is
// also left out when it is written.
uint32_t RMScriptCommandLastKnownPos::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityGameScene& scene = RMScriptSceneOf(*game);
    const RMBrigade* brigade = game->FindBrigadeById(m_id);
    if (brigade == nullptr)
        VX5_THROW(VX5ScriptException, "No brigade with id " + std::to_string(m_id) + " could be found.");
    CameraLogic& camera = game->GetStrategyCamera();
    // Infinity stands for "no -zoom given", so the camera's present zoom is passed back to it.
    const float zoom = m_zoom == std::numeric_limits<float>::infinity() ? camera.GetZoom() : m_zoom;
    VX5Vector target;
    if (brigade->useLastKnownPosition)
    {
        // The squared length is enough to tell (0, 0) from a real place; the negated test also
        // stops on a NaN.
        target = brigade->lastKnownPosition;
        // (0, 0): no position was recorded.
        if (!(target.x * target.x + target.y * target.y > 0.0f))
            return Done;
    }
    else
        brigade->GetPosition(target);
    camera.JumpToKeepingAngle(&scene, target, !m_instant, zoom);
    return Done;
}

void RMScriptCommandLastKnownPos::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_id);
    VX5ReadCommandOption(list, L"-zoom", m_zoom, std::numeric_limits<float>::infinity());
    VX5ReadCommandOption(list, L"-instant", m_instant, false);
}

void RMScriptCommandLastKnownPos::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_id);
    VX5AppendCommandOption(line, L"-zoom", m_zoom, std::numeric_limits<float>::infinity());
    VX5AppendCommandOption(line, L"-instant", m_instant, false);
}
