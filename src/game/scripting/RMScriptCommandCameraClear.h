// RMScriptCommandCameraClear: the script command "cameraclear", which ends every camera action.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

/*
 * "cameraclear": removes every action of the camera's slots, the lock of "cameradisable", a
 * track, a camera path and a jump under way included.
 *
 * No game: CannotAct; no scene: the no-scene failure.
 */
class RMScriptCommandCameraClear : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
