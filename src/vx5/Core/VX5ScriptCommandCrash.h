// VX5ScriptCommandCrash: the script command "crash", which throws out of the frame on purpose.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

class VX5Script;

/*
 * Writes "Throwing an exception. " to the script's log and throws VX5Exception "Forced crash via
 * console.". It does not catch exceptions, so the script runner lets the exception leave the
 * frame; this is how a tester makes the program crash.
 */
class VX5ScriptCommandCrash : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
    // The crash must reach the frame: no handler of the script runner may catch it.
    bool CatchesExceptions() const override { return false; }
};
