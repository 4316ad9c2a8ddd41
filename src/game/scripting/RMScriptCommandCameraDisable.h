// RMScriptCommandCameraDisable: the script command "cameradisable", which locks the camera.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

/*
 * "cameradisable": starts the camera's disable action, which refuses the player's pans, zooms and
 * turns and the scripts' jumps and instant moves (tracks and camera paths still start) until
 * "cameraclear". A second lock changes nothing.
 *
 * No game: CannotAct; no scene: the no-scene failure.
 */
class RMScriptCommandCameraDisable : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
