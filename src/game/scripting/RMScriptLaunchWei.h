// RMScriptLaunchWei: the script command "launchwei", which would open the system's performance tool.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

/*
 * "launchwei": this platform has no system performance tool to open, so the command says so in
 * the script's log and is done. It starts no program: nothing of a script ever becomes a command
 * line.
 */
class RMScriptLaunchWei : public VX5ScriptCommand
{
public:
    static constexpr const wchar_t* NotAvailable =
        L"launchwei: the system performance tool is not available on this platform.";

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
