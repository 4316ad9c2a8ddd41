// RMScriptCommandClearBoundary: the script command "clearboundary", which removes the play-area boundary.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

/*
 * "clearboundary": frees the game's boundary polygon, sets the boundary message to 0 and has the
 * game scene (when there is one) redraw the boundary, so that the old one no longer shows. No
 * game: CannotAct.
 */
class RMScriptCommandClearBoundary : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
