// RMScriptCommandTutorialPan: the tutorial step "tutorialpan", which waits for the player to pan the camera.
#pragma once

#include "game/scripting/RMScriptCommandTutorial.h"

/*
 * "tutorialpan": shows caption 1650 and waits until the player has dragged the map with the
 * cursor (the movement of the cursor pan, slot 3, adds up past DragLimit) or held the pan keys
 * (the key pan's frame times, slot 1, add up past KeyPanLimit milliseconds). Either total alone
 * ends the step; the two never add to each other.
 */
class RMScriptCommandTutorialPan : public RMScriptCommandTutorial
{
public:
    static constexpr float DragLimit = 10.0f;
    static constexpr float KeyPanLimit = 500.0f;

    RMScriptCommandTutorialPan() : RMScriptCommandTutorial(CameraOnEnd::Keep) {}

protected:
    void FirstRun(RMGame& game, RMEntityGameScene& scene) override;
    uint32_t Step(RMGame& game, RMEntityGameScene& scene, const Frame& frame) override;

private:
    float m_dragTotal = 0.0f;
    float m_keyPanTotal = 0.0f;
};
