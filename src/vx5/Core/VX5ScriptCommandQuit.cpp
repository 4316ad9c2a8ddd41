// VX5ScriptCommandQuit: what the command does.
#include "vx5/Core/VX5ScriptCommandQuit.h"

#include "vx5/VX5ScriptHost.h"
#include "vx5/VX5ScriptManager.h"

// Only sets a flag on the host and returns Done, so Execute itself ends nothing.
uint32_t VX5ScriptCommandQuit::Execute(float, float, VX5Script& script)
{
    ManagerOf(script).GetHost().SetQuitFlag();
    return Done;
}
