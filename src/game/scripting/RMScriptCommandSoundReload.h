// RMScriptCommandSoundReload: the script command "soundreload", which reads the sound definitions of a channel again.
#pragma once

#include "game/scripting/RMSoundScripts.h"
#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "soundreload <channel>": "objects" reads the object sounds again (fresh layers, so mute flags
 * are gone), "atmos" the environment sounds, after which each of the running game's sound
 * regions is put back into its sound's region tree, and "gui" the GUI sounds; "all" does the
 * three in that order, "music" and "cutscene" nothing. A region whose sound index names no
 * environment sound raises VX5ScriptException "Error loading environment sound region.
 * Environment sound index not found." (the regions before it are in place). "atmos" and "all"
 * need the running game's regions: without a game, CannotAct before anything is reloaded.
 * Without the sound designer: CannotAct.
 */
class RMScriptCommandSoundReload : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    SoundScripts::SoundEngine m_engine = SoundScripts::SoundEngine::All;
};
