// RMScriptAutoSaveReport: the script command "autosavereport", which tells the time left until the next autosave.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

/*
 * "autosavereport": one line to the script's log, "Saving right now!" while an autosave is due
 * on the next frame, else the whole seconds until the next one and " seconds left.". No game:
 * CannotAct.
 */
class RMScriptAutoSaveReport : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
