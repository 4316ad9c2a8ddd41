// VX5ConsoleScript: the script that runs the commands typed into the console.
#pragma once

#include "vx5/Core/VX5Script.h"

/*
 * The console window appends each parsed line to it; the script manager runs it once per frame
 * after the running scripts. It never ends: when a run ends other than blocked (the commands ran
 * out, or one threw), whatever is left is removed without being executed, must-run commands
 * included, and the console waits for the next line.
 */
class VX5ConsoleScript : public VX5Script
{
public:
    using VX5Script::VX5Script;

    // Always answers Running.
    uint32_t Run(float frameTime, float elapsedMs) override;
};
