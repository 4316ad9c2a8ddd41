// VX5ScriptCommandReloadShaders: what the command does.
#include "vx5/Core/VX5ScriptCommandReloadShaders.h"

#include "vx5/VX5ScriptHost.h"
#include "vx5/VX5ScriptManager.h"

// Passes the request through the script's manager to the host; the command keeps no state of its
// own.
uint32_t VX5ScriptCommandReloadShaders::Execute(float, float, VX5Script& script)
{
    ManagerOf(script).GetHost().ReloadShaders();
    return Done;
}
