// RMScriptCommandSoundMute: the script command "mute", which silences or restores a channel or object sound layers.
#pragma once

#include "game/scripting/RMSoundScripts.h"
#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>
#include <vector>

/*
 * "mute [channel=all] [on|off=on] [class|name=name] [names...]": "all", "music" and "atmos" set
 * "MasterVolume", "MusicVolume" or "AtmosVolume" to -80 (on) or 0 (off: full volume, not the value
 * before); "objects" sets the mute flag of the object sound layers whose name (or class name,
 * with "class") is one of the names, of every layer when none is named; "gui" and "cutscene"
 * change nothing. Every playing sound then recomputes its volume. A channel, on value or match
 * word that cannot be read fails the line with its message followed by a line feed and Usage; a
 * name that cannot be read ends the list, keeping the names read before it. Without the
 * application: CannotAct.
 */
class RMScriptCommandSoundMute : public VX5ScriptCommand
{
public:
    static constexpr const char* Usage = "Syntax: mute [all|atmos|objects|music=all] [on|off=on] "
                                         "[class|name] [class1/name1, class2/name2, ...]";

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    SoundScripts::SoundEngine m_engine = SoundScripts::SoundEngine::All;
    RMNameClass m_match = RMNameClass::Name;
    bool m_on = true;
    std::vector<std::string> m_names;
};
