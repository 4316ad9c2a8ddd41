// RMScriptCommandCameraForceUpdate: the script command "cameraforceupdate", which applies the camera's
// pending changes at once.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

/*
 * "cameraforceupdate": runs the camera's frame once with no time passing, so that what scripts
 * changed shows in this frame.
 *
 * No game: CannotAct.
 */
class RMScriptCommandCameraForceUpdate : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
