// VX5ScriptCommandElse: the script command "else", which skips to the next "endif".
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

class VX5Script;

/*
 * Reached by running through the true branch of an "if", it removes the commands after it up
 * to and including the next "endif" (or the rest of the script), so the false branch is skipped.
 */
class VX5ScriptCommandElse : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
