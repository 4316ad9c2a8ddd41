// RMScriptCommandSoundSolo: the script command "solo", which leaves only the named object sound layers audible.
#pragma once

#include "game/scripting/RMSoundScripts.h"
#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>
#include <vector>

/*
 * "solo <channel> [class|name=name] [names...]": for "all" and "objects", every object sound
 * layer is muted, then those whose name (or class name, with "class") is one of the names are
 * unmuted; with no names every layer stays muted. Other channels do nothing. The layers read
 * their flags as they play, so no volume is recomputed. Without the sound designer: CannotAct.
 */
class RMScriptCommandSoundSolo : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    SoundScripts::SoundEngine m_engine = SoundScripts::SoundEngine::All;
    RMNameClass m_match = RMNameClass::Name;
    std::vector<std::string> m_names;
};
