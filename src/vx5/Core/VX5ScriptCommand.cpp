// VX5ScriptCommand: reaching the script manager from a command.
#include "vx5/Core/VX5ScriptCommand.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5ScriptHost.h"
#include "vx5/VX5ScriptManager.h"

// Leads a command from its script to the manager, and through the manager's host to the windows.
// WindowsOf builds on ManagerOf, so both throw without a manager, while a null window tree is left
// to the caller.
VX5ScriptManager& VX5ScriptCommand::ManagerOf(VX5Script& script)
{
    VX5ScriptManager* manager = script.GetManager();
    if (manager == nullptr)
        VX5_THROW(VX5ScriptException,
                  L"This script command needs a script manager, and its script has none.");
    return *manager;
}

VX5ScriptWindows* VX5ScriptCommand::WindowsOf(VX5Script& script)
{
    return ManagerOf(script).GetHost().GetScriptWindows();
}
