// RMScriptCommandReloadEntities: the script command "reloadentities", which reads the entity definitions again.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

/*
 * "reloadentities": every definition of every "*.xnt" and "*.ent" file is handed again to the
 * type it defines, so edited definitions take effect without a restart; nothing is created or
 * removed. The reader's errors fail the script. Without the entity manager or its files:
 * CannotAct.
 */
class RMScriptCommandReloadEntities : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
