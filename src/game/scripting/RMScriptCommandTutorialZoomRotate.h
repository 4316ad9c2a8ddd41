// RMScriptCommandTutorialZoomRotate: the tutorial step "tutorialzoomrotate", which waits for the player to
// zoom and turn the camera.
#pragma once

#include "game/scripting/RMScriptCommandTutorial.h"

/*
 * "tutorialzoomrotate": shows caption 1651 and adds up, frame by frame, how far the camera's
 * linear zoom and its angle moved; it ends once the zoom total passes ZoomLimit and the turn total
 * passes RotationLimit (pi / 8), both of them. A turn across the angle's wrap, either way, counts
 * as the short step it is, never as nearly a whole turn.
 */
class RMScriptCommandTutorialZoomRotate : public RMScriptCommandTutorial
{
public:
    static constexpr float ZoomLimit = 0.25f;
    static constexpr float RotationLimit = 0.3926991f;
    static constexpr float FullTurn = 6.2831855f;

    // The turn between two angles of one frame: the shortest of the direct step and the steps
    // across the wrap.
    static float TurnBetween(float angle, float previous);

    RMScriptCommandTutorialZoomRotate() : RMScriptCommandTutorial(CameraOnEnd::Keep) {}

protected:
    void FirstRun(RMGame& game, RMEntityGameScene& scene) override;
    uint32_t Step(RMGame& game, RMEntityGameScene& scene, const Frame& frame) override;

private:
    float m_previousAngle = 0.0f;
    float m_previousZoom = 0.0f;
    float m_rotationTotal = 0.0f;
    float m_zoomTotal = 0.0f;
};
