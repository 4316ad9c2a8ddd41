// RMScriptCommandReloadTextures: the script command "reloadtextures", which reads every cached texture from its file again.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

/*
 * "reloadtextures": each texture resource that is cached, in the resource manager's order, is
 * flushed and cached again, so that its file is read anew; other resources, and textures not
 * cached, are left alone. Without the resource manager: CannotAct.
 */
class RMScriptCommandReloadTextures : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
