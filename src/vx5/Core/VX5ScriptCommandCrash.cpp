// VX5ScriptCommandCrash: what the command does.
#include "vx5/Core/VX5ScriptCommandCrash.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Exception.h"

// Logs before throwing, so the note is already written when the exception passes through Run
// unhandled.
uint32_t VX5ScriptCommandCrash::Execute(float, float, VX5Script& script)
{
    script.GetLog() << L"Throwing an exception. ";
    VX5_THROW(VX5Exception, L"Forced crash via console.");
}
