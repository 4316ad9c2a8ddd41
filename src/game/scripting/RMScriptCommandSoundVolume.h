// RMScriptCommandSoundVolume: the script command "soundvolume", which sets a channel's volume setting.
#pragma once

#include "game/scripting/RMSoundScripts.h"
#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "soundvolume <channel> <decibels>": the channel's volume setting ("all" "MasterVolume",
 * "music" "MusicVolume", "objects" "EffectsVolume", "atmos" "AtmosVolume", "gui" "GUIVolume";
 * "cutscene" none) takes the value, held within the settings' volume range, and every playing
 * sound recomputes its volume. The setting is the user's: it is stored when the settings are
 * next saved. Without the application: CannotAct.
 */
class RMScriptCommandSoundVolume : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    SoundScripts::SoundEngine m_engine = SoundScripts::SoundEngine::All;
    float m_volume = 0.0f;
};
