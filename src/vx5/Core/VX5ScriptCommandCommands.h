// VX5ScriptCommandCommands: the script command "commands", which lists the registered command names.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

class VX5Script;

/*
 * Writes every command name registered with the script manager, one per line, in the
 * registry's order (by wide-character code), to the script's log.
 */
class VX5ScriptCommandCommands : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
