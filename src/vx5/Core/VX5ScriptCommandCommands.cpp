// VX5ScriptCommandCommands: what the command does.
#include "vx5/Core/VX5ScriptCommandCommands.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5ScriptManager.h"

// Walks the manager's command registry and writes each key to the script's log, flushing after
// every name.
uint32_t VX5ScriptCommandCommands::Execute(float, float, VX5Script& script)
{
    for (const auto& entry : ManagerOf(script).GetCommands())
        script.GetLog() << entry.first << std::endl;
    return Done;
}
