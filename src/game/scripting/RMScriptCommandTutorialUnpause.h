// RMScriptCommandTutorialUnpause: the tutorial step "tutorialunpause", which waits for the game to be
// unpaused.
#pragma once

#include "game/scripting/RMScriptCommandTutorial.h"

/*
 * "tutorialunpause": shows caption 1677 and blocks while either pause flag of the game clock
 * (the player's or the system's) is set; a game that is not paused ends it in its first frame.
 */
class RMScriptCommandTutorialUnpause : public RMScriptCommandTutorial
{
public:
    RMScriptCommandTutorialUnpause() : RMScriptCommandTutorial(CameraOnEnd::Keep) {}

protected:
    void FirstRun(RMGame& game, RMEntityGameScene& scene) override;
    uint32_t Step(RMGame& game, RMEntityGameScene& scene, const Frame& frame) override;
};
