// RMScriptCommandLoadGlobals: the script command "loadglobals", which reads the game-rule constants again.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "loadglobals": the game reads its rules file again (the rule tables, the speed table and
 * "msecinday") and the speed returns to the file's default entry. No game: CannotAct.
 */
class RMScriptCommandLoadGlobals : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
