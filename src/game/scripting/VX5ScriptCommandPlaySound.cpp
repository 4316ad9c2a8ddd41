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

namespace
{
// An Ogg Vorbis file is played from its WAV copy in the sound cache, which the game's loading
// converts; one missing or out of date is converted now, on this thread. Any other file plays as
// it is named.
std::string PlayedFile(const std::string& file, VX5FileManager* files)
{
    const size_t dot = file.find_last_of('.');
    const size_t slash = file.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
        !VX5StringEqualsNoCase(file.substr(dot), ".ogg") || files == nullptr)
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
    return file.substr(0, dot) + ".wav";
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
        const std::string file = PlayedFile(m_file, application->GetFileManager());
        if (m_stream)
            sounds->PlayStreamedFile(file, m_volume, source, designer, m_tag);
        else
        {
            VX5Sound* sound = sounds->GetSound(file, true);
            sound->Cache();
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
