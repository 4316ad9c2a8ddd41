// RMScriptCommandTutorialExit: the tutorial step "tutorialexit", which waits for "Tarvic" to leave his city.
#pragma once

#include "game/scripting/RMScriptCommandTutorial.h"

/*
 * "tutorialexit": on its first run shows the HUD window "Items" and flies the camera to the
 * city gate (JumpTarget, JumpAngle, the zoom base to the power JumpZoomLinear). It ends as soon as
 * "Tarvic" is not held by a city. Until then: 1659 while he is selected, 1675 while his city is,
 * 1668 before he was ever selected or once the deselect timer (scaled game time) passed three
 * seconds, else 1672. No caption is marked; the camera moves only on the first run.
 */
class RMScriptCommandTutorialExit : public RMScriptCommandTutorial
{
public:
    static constexpr float JumpTargetX = 704.6f;
    static constexpr float JumpTargetY = 709.5f;
    static constexpr float JumpAngle = -1.5783499f;
    static constexpr float JumpZoomLinear = 1.51f;

    RMScriptCommandTutorialExit() : RMScriptCommandTutorial(CameraOnEnd::Stop) {}

protected:
    void FirstRun(RMGame& game, RMEntityGameScene& scene) override;
    uint32_t Step(RMGame& game, RMEntityGameScene& scene, const Frame& frame) override;

private:
    DeselectTimer m_deselect;
};
