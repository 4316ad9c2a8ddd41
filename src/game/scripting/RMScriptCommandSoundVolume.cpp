// RMScriptCommandSoundVolume: what the command does and how its line reads.
#include "game/scripting/RMScriptCommandSoundVolume.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptLookups.h"
#include "vx5/VX5SoundManager.h"

#include <algorithm>

uint32_t RMScriptCommandSoundVolume::Execute(float, float, VX5Script& script)
{
    using SoundScripts::SoundEngine;
    RMApp* application = RMScriptAppOf(script);
    if (application == nullptr)
        return CannotAct;
    RMSettings& settings = application->GetSettings();
    // The settings hold their volumes within their range; a value beyond it would come back
    // clamped from the settings file anyway.
    const float volume = std::clamp(m_volume, RMSettings::MinVolume, RMSettings::MaxVolume);
    switch (m_engine)
    {
    case SoundEngine::All:
        settings.masterVolume = volume;
        break;
    case SoundEngine::Music:
        settings.musicVolume = volume;
        break;
    case SoundEngine::Objects:
        settings.effectsVolume = volume;
        break;
    case SoundEngine::Atmos:
        settings.atmosVolume = volume;
        break;
    case SoundEngine::GUI:
        settings.guiVolume = volume;
        break;
    case SoundEngine::Cutscene:
        break;
    }
    if (VX5SoundManager* sounds = application->GetSoundManager())
        sounds->RefreshVolumes();
    return Done;
}

void RMScriptCommandSoundVolume::ReadParams(SerializerKeyList& list)
{
    VX5ReadCommandParam(list, m_engine);
    VX5ReadCommandParam(list, m_volume);
}

void RMScriptCommandSoundVolume::AppendParams(std::wstring& line)
{
    VX5AppendCommandParam(line, m_engine);
    VX5AppendCommandParam(line, m_volume);
}
