// RMScriptCommandLoadSoundCache: the script command "loadsoundcache", which reads the rolloff curves and sound groups again.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

/*
 * "loadsoundcache": the sound designer reads the rolloff curve file again, then the sound group
 * file, reloading the groups it knows in place (the sounds that use them keep their links). The
 * readers' errors fail the script. Without the sound designer: CannotAct.
 */
class RMScriptCommandLoadSoundCache : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
