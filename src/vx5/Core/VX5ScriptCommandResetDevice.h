// VX5ScriptCommandResetDevice: the script command "resetdevice", which resets the display device.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

class VX5Script;

/*
 * Calls the application's device reset.
 */
class VX5ScriptCommandResetDevice : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
