// RMScriptLaunchWei: what the command does.
#include "game/scripting/RMScriptLaunchWei.h"

#include "vx5/Core/VX5Script.h"

#include <ostream>

// Writes the fixed notice to the script's log and reports Done straight away.
uint32_t RMScriptLaunchWei::Execute(float, float, VX5Script& script)
{
    script.GetLog() << NotAvailable << std::endl;
    return Done;
}
