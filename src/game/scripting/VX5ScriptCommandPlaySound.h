// VX5ScriptCommandPlaySound: the script command "playsound", which plays a sound file once.
#pragma once

#include "game/scripting/RMSoundScripts.h"
#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "playsound <file> [-stream] [-volume <decibels>] [-tag <tag>] [-system <channel>]": plays the
 * sound file once on a new handle of its own, which follows the channel's volume source (the
 * master volume for "all" and "music") and keeps the "-volume" value (default 0) as its own.
 * With "-stream" the file is streamed in one-second chunks; otherwise it is loaded at once on
 * this thread (the frame waits for it). An Ogg Vorbis file plays from its WAV copy in the sound
 * cache; when that is missing or out of date, a streamed file is converted first (on this thread),
 * and one loaded at once is decoded straight into memory. The file name is read before the
 * options, so a line that begins with "-stream" plays a file of that name. Nothing plays while the setting
 * "AdvancedSoundDetail" is off. A sound that cannot be found or played does not fail the script:
 * the reason goes to the script's log. Without the sound manager or the sound designer:
 * CannotAct. From a saved game only for a file of the game folder.
 */
class VX5ScriptCommandPlaySound : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;
    bool IsAllowedInSavedGame() const override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    const std::string& GetFile() const { return m_file; }
    bool IsStream() const { return m_stream; }
    float GetVolume() const { return m_volume; }
    const std::wstring& GetTag() const { return m_tag; }
    SoundScripts::SoundEngine GetSystem() const { return m_system; }

private:
    std::string m_file;
    bool m_stream = false;
    float m_volume = 0.0f;
    std::wstring m_tag;
    SoundScripts::SoundEngine m_system = SoundScripts::SoundEngine::All;
};
