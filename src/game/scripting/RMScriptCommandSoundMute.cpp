// RMScriptCommandSoundMute: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandSoundMute.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/sound/RMSoundDesigner.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <typeinfo>

namespace
{
// Silence, and full volume: what a muted channel is set to and what unmuting gives back.
constexpr float MutedVolume = -80.0f;
constexpr float FullVolume = 0.0f;
} // namespace

uint32_t RMScriptCommandSoundMute::Execute(float, float, VX5Script& script)
{
    using SoundScripts::SoundEngine;
    RMApp* application = RMScriptAppOf(script);
    if (application == nullptr)
        return CannotAct;
    // These are the same settings "soundvolume" writes, so muting overwrites the value set there:
    // music at -12 goes to -80, and unmuting leaves it at 0.
    RMSettings& settings = application->GetSettings();
    const float volume = m_on ? MutedVolume : FullVolume;
    switch (m_engine)
    {
    case SoundEngine::All:
        settings.masterVolume = volume;
        break;
    case SoundEngine::Music:
        settings.musicVolume = volume;
        break;
    case SoundEngine::Atmos:
        settings.atmosVolume = volume;
        break;
    case SoundEngine::Objects:
        // Object layers are muted by flag rather than by a volume setting. Without a designer
        // there are no layers to flag, and the command still ends with Done.
        if (RMSoundDesigner* designer = application->GetSoundDesigner())
            designer->MuteObjectLayers(m_names, m_match == RMNameClass::Class, m_on);
        break;
    case SoundEngine::GUI:
    case SoundEngine::Cutscene:
        break;
    }
    // Must follow the switch: sounds already playing take up the new settings only when their
    // volumes are worked out again.
    if (VX5SoundManager* sounds = application->GetSoundManager())
        sounds->RefreshVolumes();
    return Done;
}

void RMScriptCommandSoundMute::ReadParams(SerializerKeyList& list)
{
    // Cleared before anything can fail, so a line that is refused leaves no names from an earlier
    // read.
    m_names.clear();
    try
    {
        // A bare "mute" takes all three defaults and silences the master volume; "mute music off"
        // sets only the music, to 0.
        VX5ReadCommandParam(list, m_engine, SoundScripts::SoundEngine::All);
        VX5ReadCommandParam(list, m_on, true);
        VX5ReadCommandParam(list, m_match, RMNameClass::Name);
    }
    catch (const VX5Exception& error)
    {
        VX5_THROW(VX5Exception, error.GetMessage() + L"\n" + VX5ToWide(Usage));
    }
    catch (const std::bad_cast& error)
    {
        VX5_THROW(VX5Exception, VX5ToWide(error.what()) + L"\n" + VX5ToWide(Usage));
    }
    // A separate block, so that a bad name neither fails the line nor brings up the usage text.
    try
    {
        RMReadSoundNames(list, m_names);
    }
    catch (const VX5Exception&)
    {
        // The names read so far stand: the channel and the switch are what matter.
    }
}

void RMScriptCommandSoundMute::AppendParams(std::wstring& line)
{
    // The defaults must stay the same as in ReadParams, or a written line could read back with
    // other values.
    VX5AppendCommandParam(line, m_engine, SoundScripts::SoundEngine::All);
    VX5AppendCommandParam(line, m_on, true);
    VX5AppendCommandParam(line, m_match, RMNameClass::Name);
    RMAppendSoundNames(line, m_names);
}
