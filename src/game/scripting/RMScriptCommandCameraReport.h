// RMScriptCommandCameraReport: the script command "camerareport", which writes the camera's state to the
// script's log.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

/*
 * "camerareport": six lines in the script's log, numbers in the stream's own format, no blank
 * after a comma: "Camera Position: (x,y)", "Zoom Pos Linear: l", "Zoom Pos Actual: z",
 * "Camera Angle: a", "Camera Dir: (x,y)" and "Actual Camera Position: (x,y,z)" (the eye).
 *
 * No game: CannotAct.
 */
class RMScriptCommandCameraReport : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
