// VX5ScriptCommandEndIf: the script command "endif", which ends the branches of an "if".
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

class VX5Script;

/*
 * Does nothing: it only marks where the commands that "if" and "else" skip end.
 */
class VX5ScriptCommandEndIf : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
