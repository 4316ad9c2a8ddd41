// VX5ScriptCommandQuit: the script command "quit", which ends the program.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

class VX5Script;

/*
 * Sets the application's quit flag; the frame loop ends on it.
 */
class VX5ScriptCommandQuit : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
