// VX5ScriptCommandResetDevice: what the command does.
#include "vx5/Core/VX5ScriptCommandResetDevice.h"

#include "vx5/VX5ScriptHost.h"
#include "vx5/VX5ScriptManager.h"

// Runs the host's device reset inside Execute and is done once that call returns.
uint32_t VX5ScriptCommandResetDevice::Execute(float, float, VX5Script& script)
{
    ManagerOf(script).GetHost().OnDeviceReset();
    return Done;
}
