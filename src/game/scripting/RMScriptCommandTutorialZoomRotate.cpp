// RMScriptCommandTutorialZoomRotate: how the zoom-and-turn step adds up the camera's moves.
#include "game/scripting/RMScriptCommandTutorialZoomRotate.h"

#include "game/camera/CameraLogic.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <cmath>

// Measures camera movement as sums of small steps between frames, so moving back and forth counts
// as well as moving one way. FirstRun takes the starting angle and zoom, and each Step replaces
// them after adding the difference.
float RMScriptCommandTutorialZoomRotate::TurnBetween(float angle, float previous)
{
    // From 6.2 to 0.1 the direct step is 6.1, but a full turn added to the new angle leaves about
    // 0.18, which is the smallest and wins.
    return std::min({std::fabs(angle - previous), std::fabs((angle - FullTurn) - previous),
                     std::fabs((angle + FullTurn) - previous)});
}

void RMScriptCommandTutorialZoomRotate::FirstRun(RMGame& game, RMEntityGameScene&)
{
    const CameraLogic& camera = game.GetStrategyCamera();
    // Without these starting values the first Step would count the camera's whole angle and zoom
    // as movement from 0.
    m_previousAngle = camera.GetAngle();
    m_previousZoom = camera.GetZoomLinear();
    ShowCaption(1651, false);
}

uint32_t RMScriptCommandTutorialZoomRotate::Step(RMGame& game, RMEntityGameScene&, const Frame&)
{
    const CameraLogic& camera = game.GetStrategyCamera();
    const float angle = camera.GetAngle();
    m_rotationTotal += TurnBetween(angle, m_previousAngle);
    m_previousAngle = angle;
    const float zoom = camera.GetZoomLinear();
    m_zoomTotal += std::fabs(m_previousZoom - zoom);
    m_previousZoom = zoom;
    return m_zoomTotal > ZoomLimit && m_rotationTotal > RotationLimit ? Done : Blocked;
}
