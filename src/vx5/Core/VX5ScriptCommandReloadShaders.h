// VX5ScriptCommandReloadShaders: the script command "reloadshaders", which reloads every shader.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

class VX5Script;

/*
 * Has the application's shader manager reload its shaders.
 */
class VX5ScriptCommandReloadShaders : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
