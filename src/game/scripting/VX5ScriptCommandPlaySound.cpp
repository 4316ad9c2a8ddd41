// VX5ScriptCommandPlaySound: what the command does and how its line reads.
#include "game/scripting/VX5ScriptCommandPlaySound.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/sound/RMSoundDesigner.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/Sound/VX5OggWaveCache.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5GamePath.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <filesystem>
#include <ostream>
#include <system_error>
#include <utility>

namespace
{
bool IsOggFile(const std::string& file)
{
    const size_t dot = file.find_last_of('.');
    const size_t slash = file.find_last_of("/\\");
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
           VX5StringEqualsNoCase(file.substr(dot), ".ogg");
}

// The name an Ogg Vorbis file plays under: its WAV copy's, which the sound loader finds in the
// sound cache.
std::string WaveNameOf(const std::string& oggFile)
{
    return oggFile.substr(0, oggFile.find_last_of('.')) + ".wav";
}

// A streamed Ogg Vorbis file plays from its WAV copy in the sound cache, which the game's loading
// converts; one missing or out of date is converted now, on this thread.
std::string StreamedFile(const std::string& file, VX5FileManager* files)
{
    if (!IsOggFile(file) || files == nullptr)
        return file;
    VX5OggWaveCache cache(files);
    const std::wstring ogg = VX5ToWide(file);
    const std::wstring wav = cache.GetCachePath(ogg);
    if (!cache.IsWaveCacheCurrent(ogg, wav))
    {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(VX5ToNarrow(wav)).parent_path(), ignored);
        cache.ConvertOggToWave(ogg, wav);
    }
    return WaveNameOf(file);
}

// The sound of a file played at once, with its samples in memory. An Ogg Vorbis file whose WAV copy
// is missing or out of date is decoded straight into the sound: the frame waits for one decode, not
// for a copy written, made durable and read back. The copy stays the loading step's to make.
VX5Sound* LoadedSound(const std::string& file, VX5SoundManager& sounds, VX5FileManager* files)
{
    if (!IsOggFile(file) || files == nullptr)
    {
        VX5Sound* sound = sounds.GetSound(file, true);
        sound->Cache();
        return sound;
    }
    VX5Sound* sound = sounds.GetSound(WaveNameOf(file), true);
    if (sound->IsCached())
        return sound;
    VX5OggWaveCache cache(files);
    const std::wstring ogg = VX5ToWide(file);
    if (cache.IsWaveCacheCurrent(ogg, cache.GetCachePath(ogg)))
        sound->Cache();
    else
    {
        VX5DecodedOgg decoded = cache.DecodeOgg(ogg);
        sound->CacheFrom(decoded.GetFormat(), std::move(decoded.samples));
    }
    return sound;
}
} // namespace

uint32_t VX5ScriptCommandPlaySound::Execute(float, float, VX5Script& script)
{
    RMApp* application = RMScriptAppOf(script);
    if (application == nullptr)
        return CannotAct;
    if (application->GetSettings().advancedSoundDetail == RMSettings::AdvancedSoundDetail::Off)
        return Done;
    VX5SoundManager* sounds = application->GetSoundManager();
    RMSoundDesigner* designer = application->GetSoundDesigner();
    if (sounds == nullptr || designer == nullptr)
        return CannotAct;
    const VX5SoundVolumeCallback source = SoundScripts::EngineVolumeSource(m_system);
    try
    {
        if (m_stream)
            sounds->PlayStreamedFile(StreamedFile(m_file, application->GetFileManager()), m_volume, source, designer,
                                     m_tag);
        else
        {
            VX5Sound* sound = LoadedSound(m_file, *sounds, application->GetFileManager());
            sounds->PlaySound(sound->GetIndex(), m_volume, source, designer, m_tag);
        }
    }
    catch (const VX5Exception& error)
    {
        // A missing or unreadable sound is no reason to stop the script, but it is said.
        script.GetLog() << L"playsound: " << error.GetMessage() << std::endl;
    }
    return Done;
}

bool VX5ScriptCommandPlaySound::IsAllowedInSavedGame() const
{
    return VX5ScriptCommand::IsAllowedInSavedGame() && VX5IsGamePath(VX5ToWide(m_file));
}

void VX5ScriptCommandPlaySound::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_file);
    VX5ReadCommandOption(list, L"-stream", m_stream, false);
    VX5ReadCommandOption(list, L"-volume", m_volume, 0.0f);
    VX5ReadCommandOption(list, L"-tag", m_tag, std::wstring());
    VX5ReadCommandOption(list, L"-system", m_system, SoundScripts::SoundEngine::All);
}

void VX5ScriptCommandPlaySound::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_file);
    VX5AppendCommandOption(line, L"-stream", m_stream, false);
    VX5AppendCommandOption(line, L"-volume", m_volume, 0.0f);
    VX5AppendCommandOption(line, L"-tag", m_tag, std::wstring());
    VX5AppendCommandOption(line, L"-system", m_system, SoundScripts::SoundEngine::All);
}
