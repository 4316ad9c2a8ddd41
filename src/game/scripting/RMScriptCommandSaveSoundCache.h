// RMScriptCommandSaveSoundCache: the script command "savesoundcache", which writes the sound group file.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>

/*
 * "savesoundcache": the sound designer writes every shared sound group over the sound group file
 * "Resources/Sounds/SoundsGroups.xnt" (through a temporary file, so a failed write leaves the old
 * file whole). Without the sound designer: CannotAct.
 */
class RMScriptCommandSaveSoundCache : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
};
