// RMScriptCommandCamera: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandCamera.h"

#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"
#include "vx5/types/VX5SznContainer.h"
#include "vx5/types/VX5VectorSerializer.h"

#include <cmath>

// Works out a target, zoom and angle from the options and sends them to the strategy camera in one
// jump. Each value that was not given is filled from the camera's current state, so the jump gets
// a complete position. Unset marks a missing zoom or angle on reading, running and writing alike.
uint32_t RMScriptCommandCamera::Execute(float, float, VX5Script& script)
{
    RMGame* game = RMScriptGameOf(script);
    if (game == nullptr)
        return CannotAct;
    RMEntityGameScene& scene = RMScriptSceneOf(*game);
    CameraLogic& camera = game->GetStrategyCamera();
    const VX5Vector target = Target(*game, camera.GetFocus());
    // Infinity equals itself, so the plain comparison is reliable. With a zoom base of 2, "-zoom
    // 3" gives an actual zoom of 8.
    const float zoom = m_zoom == Unset ? camera.GetZoom() : std::pow(camera.GetZoomBase(), m_zoom);
    const float angle = m_angle == Unset ? camera.GetAngle() : m_angle;
    // A locked camera refuses the move; the script goes on all the same.
    camera.JumpTo(&scene, target, !m_instant, zoom, angle);
    return Done;
}

// Points and brigades weigh the same in one average: points (0,0) and (10,0) with a brigade at
// (20,30) give (30/3, 30/3), that is (10,10).
VX5Vector RMScriptCommandCamera::Target(const RMGame& game, const VX5Vector& fallback) const
{
    VX5Vector sum;
    float count = 0.0f;
    for (const VX5Vector& point : m_points)
    {
        sum = sum + point;
        count += 1.0f;
    }
    for (const RMBrigade* brigade : RMScriptFindBrigadesByTags(game, m_units))
        if (brigade != nullptr)
        {
            VX5Vector position;
            sum = sum + brigade->GetPosition(position);
            count += 1.0f;
        }
    // Guards the division: with no points and no brigade found the count is still 0.
    if (count > 0.0f)
        return VX5Vector(sum.x / count, sum.y / count);
    return fallback;
}

void RMScriptCommandCamera::ReadParams(SerializerKeyList& list)
{
    VX5SznContainer points(m_points);
    VX5Serializer<decltype(points)>().Bind(points)->ReadNamedParam(L"-move", list);
    VX5SznContainer units(m_units);
    VX5Serializer<decltype(units)>().Bind(units)->ReadNamedParam(L"-unit", list);
    // The defaults here must stay the same as in AppendParams, so that both agree on what a
    // missing option means.
    VX5ReadCommandOption(list, L"-zoom", m_zoom, Unset);
    VX5ReadCommandOption(list, L"-angle", m_angle, Unset);
    VX5ReadCommandOption(list, L"-instant", m_instant, false);
}

void RMScriptCommandCamera::AppendParams(std::wstring& line)
{
    VX5SznContainer points(m_points);
    VX5Serializer<decltype(points)>().Bind(points)->AppendNamedParam(L"-move", line);
    VX5SznContainer units(m_units);
    VX5Serializer<decltype(units)>().Bind(units)->AppendNamedParam(L"-unit", line);
    VX5AppendCommandOption(line, L"-zoom", m_zoom, Unset);
    VX5AppendCommandOption(line, L"-angle", m_angle, Unset);
    VX5AppendCommandOption(line, L"-instant", m_instant, false);
}
