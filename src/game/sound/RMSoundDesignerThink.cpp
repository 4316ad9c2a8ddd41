// RMSoundDesigner: the frame update: mix levels, music intensity, sound detail, background caching, the sounds' updates.
#include "game/sound/RMSoundDesigner.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMTitleSceneWindowType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/sound/RMObjectSoundLayer.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>

namespace
{
// Decibels a second at which the pause and music levels move.
constexpr float PauseRate = 40.0f;
constexpr float MusicRate = 10.0f;
// The floor of the fades and the target of the pause level. At PauseRate the pause level needs two
// seconds to get here from 0.
constexpr float Silence = -80.0f;
// Milliseconds between intensity steps, and the decay: one whole unit in five minutes.
constexpr float IntensityStep = 1000.0f;
constexpr float IntensityDecay = 300000.0f;

// The level moved toward the target by at most step, never past it.
float Approach(float level, float target, float step)
{
    // The min and max stop the level exactly on the target, so it cannot swing around it: from -3
    // toward 0 with a step of 5 the answer is 0, not 2. A step of 0 leaves the level where it is.
    return level < target ? std::min(level + step, target) : std::max(level - step, target);
}

// A whole fade in one second of linear gain: out toward silence, or in toward 0 dB.
void FadeInGain(float& level, bool out, float seconds)
{
    // The step is taken in gain, not in decibels, so a frame of 0.25 seconds takes a gain of 1 to
    // 0.75. The level tests skip the conversion once the fade has reached its end, and the max and
    // min keep the level between Silence and 0.
    if (out && level > Silence)
        level = std::max(DecibelsFromGain(GainFromDecibels(level) - seconds), Silence);
    else if (!out && level < 0.0f)
        level = std::min(DecibelsFromGain(GainFromDecibels(level) + seconds), 0.0f);
}

// Searches the tree below the window depth first and stops at the first hit. The window passed in
// is not tested itself, only its descendants. A child whose type is null fails the cast and is
// simply searched further.
bool HoldsTitleScene(const VX5EntityGUIWindow& window)
{
    for (const VX5EntityGUIWindow* child : window.GetChildren())
        if (dynamic_cast<const RMTitleSceneWindowType*>(child->GetType()) != nullptr || HoldsTitleScene(*child))
            return true;
    return false;
}

// The context is cast without a check, so the volume callbacks must be registered with the
// designer itself as their context. Null means that the designer has no application, and the
// callers then leave the settings out.
const RMSettings* SettingsOf(void* context)
{
    const RMApp* application = static_cast<const RMSoundDesigner*>(context)->GetApplication();
    return application != nullptr ? &application->GetSettings() : nullptr;
}
} // namespace

void RMSoundDesigner::Think(float frameTime)
{
    const VX5ProfilerScope thinking("RMSoundDesigner::Think", __LINE__);
    // The helpers called below, CacheNextGroupSound and MusicTargetInGame, use the application
    // without testing it and rely on this return.
    if (m_application == nullptr)
        return;
    RMGame* game = m_application->GetGame();
    // The unscaled frame time runs while the game is paused, and so do the pause ramps.
    const float seconds = game != nullptr ? game->GetGameTime().GetFrameTime() / 1000.0f : 0.0f;
    // The two pauses differ in effect: only the system pause fades the object and atmosphere
    // levels, while either kind lowers the pause level.
    const bool menuPaused = game != nullptr && game->GetGameTime().IsSystemPaused();
    const bool paused = game != nullptr && (game->GetGameTime().IsPaused() || menuPaused);

    // A mode other than 0 and 2 keeps the last music target and leaves the object and atmosphere
    // levels alone. In mode 0 those two levels are not faded back in either, so the silence set by
    // SetMusicMode holds until the mode changes.
    if (m_musicMode == 0)
        m_musicTarget = -3.0f;
    else if (m_musicMode == 2)
    {
        UpdateMusicIntensity(frameTime);
        FadeInGain(m_objectLevel, menuPaused, seconds);
        FadeInGain(m_atmosLevel, menuPaused, seconds);
        m_musicTarget = MusicTargetInGame();
    }

    // The applied level starts at -1, so the first frame normally applies the setting; after that
    // the layers are walked only when the setting changes.
    if (static_cast<int32_t>(m_application->GetSettings().advancedSoundDetail) != m_appliedDetailLevel)
        UpdateDetailLevel();

    if (m_backgroundCaching)
    {
        const VX5ProfilerScope caching("loadingsoundgroups", __LINE__);
        CacheNextGroupSound();
    }

    // Debug mode holds the level at 0 without a ramp, also while the game is paused.
    if (m_application->IsDebugMode())
        m_pauseLevel = 0.0f;
    else
        m_pauseLevel = Approach(m_pauseLevel, paused ? Silence : 0.0f, PauseRate * seconds);
    m_musicLevel = Approach(m_musicLevel, m_musicTarget, MusicRate * seconds);

    // Runs after the levels have moved, so the sounds can read this frame's values. The ground
    // height is refreshed only afterwards, so a sound that reads it here gets the value of the
    // frame before.
    ThinkSounds(frameTime);

    const VX5SoundManager* sounds = m_application->GetSoundManager();
    const VX5Vector3D listener = sounds != nullptr ? sounds->GetListenerPosition() : VX5Vector3D();
    // The listener stands in the scene's frame, whose (z, x) is the map point.
    m_listenerGroundHeight = game != nullptr ? game->GetTerrainHeight(listener.z, listener.x, false) : 0.0f;
}

float RMSoundDesigner::MusicTargetInGame() const
{
    const VX5RootWindow* root = m_application->GetRootWindow();
    VX5ScriptManager& scripts = m_application->GetScriptManager();
    // Either condition fixes the target at -6, whatever the listener's height. That is also the
    // loudest value the height formula below can reach.
    if ((root != nullptr && HoldsTitleScene(*root)) || scripts.FindScript(L"cutscene") != scripts.ScriptsEnd())
        return -6.0f;
    const VX5SoundManager* sounds = m_application->GetSoundManager();
    const float height = sounds != nullptr ? sounds->GetListenerPosition().y : 0.0f;
    // Rises linearly with the listener's height and is flat at both ends: -15 up to height 15,
    // -10.5 at 22.5, and -6 from 30 upward.
    return 9.0f * std::min(std::max(height - 15.0f, 0.0f) / 15.0f, 1.0f) - 15.0f;
}

void RMSoundDesigner::SetMusicMode(int32_t mode)
{
    if (mode == 0)
    {
        // Set at once instead of faded, since the fades run only in mode 2.
        m_atmosLevel = m_objectLevel = Silence;
        if (m_composer != nullptr)
        {
            m_composer->SetIntensity(RMMusicIntensityHigh);
            m_composer->SetSection("A");
            m_composer->SetLoopTime(30000);
            // Chooses the layers at once, also when the intensity already was High.
            m_composer->SetIntensityChanged();
        }
    }
    else if (mode == 2)
    {
        m_atmosLevel = m_objectLevel = 0.0f;
        if (m_composer != nullptr)
        {
            // Calm holds only until the next intensity step, about a second later at most, when
            // UpdateMusicIntensity chooses between Low, Mid and High.
            m_composer->SetIntensity(RMMusicIntensityCalm);
            m_composer->SetSection("A");
        }
    }
    // Other modes are stored and recorded too, without touching the levels or the composer. A
    // repeated mode is recorded again.
    m_musicMode = mode;
    m_musicModes.push_back(mode);
}

void RMSoundDesigner::UpdateMusicIntensity(float frameTime)
{
    m_intensityTime += frameTime;
    if (m_intensityTime <= IntensityStep)
        return;
    // The decay uses the time really gathered, not a fixed second, so a long frame loses nothing:
    // 1000 ms take off 1/300 and 1500 ms take off 1/200.
    m_intensity = std::max(m_intensity - m_intensityTime / IntensityDecay, 0.0f);
    float activity = 0.0f;
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    if (RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr)
    {
        const RMAlertManager& alerts = scene->GetAlertManager();
        activity = static_cast<float>(alerts.GetLightSize(RMAlertManager::UnitAttackLight)) +
                   0.5f * static_cast<float>(alerts.GetLightSize(RMAlertManager::UnitVisibleLight));
    }
    // Only a change in activity moves the intensity, relative to the activity before; the 1 added
    // avoids a division by zero. From 0 to 1 adds a whole unit, from 2 to 3 adds a third, and from
    // 3 to 2 takes off a quarter. Steady activity adds nothing, so the intensity decays even while
    // lights stay on.
    m_intensity = std::clamp(m_intensity + (activity - m_lastActivity) / (m_lastActivity + 1.0f), 0.0f, 1.0f);
    if (m_composer != nullptr)
        m_composer->SetIntensity(m_intensity >= 0.66f  ? RMMusicIntensityHigh
                                 : m_intensity >= 0.33f ? RMMusicIntensityMid
                                                        : RMMusicIntensityLow);
    m_lastActivity = activity;
    m_intensityTime = 0.0f;
    // Ten quiet minutes in one section: another one.
    constexpr uint32_t QuietTime = 600000;
    // The comparison with exactly 0 works because the decay and the clamp both stop there.
    // Requiring the pending section to equal the current one keeps a new choice from being made
    // while an earlier change is still waiting.
    if (m_composer != nullptr && m_intensity == 0.0f &&
        m_composer->GetPendingSection() == m_composer->GetCurrentSection() &&
        m_composer->GetTimeInSection() > QuietTime)
        m_composer->ChooseRandomSection();
}

void RMSoundDesigner::UpdateDetailLevel()
{
    for (const std::unique_ptr<RMObjectSound>& sound : m_objectSounds)
        if (sound != nullptr)
            for (const std::unique_ptr<RMObjectSoundLayerBase>& layer : sound->GetLayers())
                layer->UpdateEnabled();
    // Object sound slots can be empty, but this list is used without a null test, so AddEnvSound
    // must be given a real sound.
    for (const std::unique_ptr<RMEnvSound>& sound : m_envSounds)
        sound->UpdateLayerDetail();
    // Storing the level ends the mismatch that made Think call this; otherwise the layers would be
    // walked again every frame.
    if (m_application != nullptr)
        m_appliedDetailLevel = static_cast<int32_t>(m_application->GetSettings().advancedSoundDetail);
}

void RMSoundDesigner::ThinkSounds(float frameTime)
{
    if (m_composer != nullptr)
        m_composer->Think(frameTime);
    {
        // The inner block closes this profiler section before the next one opens, so the two times
        // are counted separately.
        const VX5ProfilerScope thinking("objsoundthink", __LINE__);
        for (const std::unique_ptr<RMObjectSound>& sound : m_objectSounds)
            if (sound != nullptr)
                sound->Think(frameTime);
    }
    const VX5ProfilerScope thinking("envsoundthink", __LINE__);
    for (const std::unique_ptr<RMEnvSound>& sound : m_envSounds)
        sound->Think(frameTime);
}

void RMSoundDesigner::CacheNextGroupSound()
{
    VX5SoundManager* sounds = m_application->GetSoundManager();
    // Past the last group the round starts over. If the cursor is still at the end after this, the
    // list is empty, which the next test catches.
    if (m_cachingCursor == m_soundGroups.end())
        m_cachingCursor = m_soundGroups.begin();
    if (m_cachingCursor == m_soundGroups.end() || sounds == nullptr)
        return;
    // The pending sound belongs to this group: the cursor stays put while a load runs, so the
    // result is credited to the group that asked for it.
    RMSoundGroup& group = **m_cachingCursor;
    if (m_pendingSound >= 0)
    {
        VX5Sound* pending = sounds->GetSoundByIndex(static_cast<uint32_t>(m_pendingSound), true);
        if (pending != nullptr)
        {
            // Until its worker has begun, a sound still reads none, without an error.
            const std::string error = pending->IsCached() ? std::string() : pending->GetCacheError();
            // Waits while the load is running or has not begun. What remains is a finished load,
            // which is counted for the group, or one with an error, which is logged. Both end the
            // step and move on to the next group.
            if (pending->IsCaching() || (!pending->IsCached() && error.empty()))
                return;
            if (pending->IsCached())
                group.MarkCached(static_cast<uint32_t>(m_pendingSound));
            else
                // A failed load is given up, so that the other sounds and groups go on caching.
                VX5WriteLog("Sound group '" + group.GetName() + "': " + pending->GetPath() +
                            " could not be cached: " + error);
            m_pendingSound = -1;
            ++m_cachingCursor;
            return;
        }
        // The id no longer leads to a sound, so the wait is dropped and the same group is looked
        // at afresh in this step.
        m_pendingSound = -1;
    }
    // A group gains at most one sound per visit: with a play count of 3 and 1 cached it needs two
    // more rounds. This spreads the loading over all groups instead of filling one at a time.
    if (group.IsStreamOnly() || group.GetCachedCount() == group.GetPlayCount())
    {
        ++m_cachingCursor;
        return;
    }
    if (group.GetCachedCount() > group.GetPlayCount())
    {
        group.ReleaseSurplus();
        ++m_cachingCursor;
        return;
    }
    const int32_t id = group.NextUncachedSound(true);
    if (id < 0)
    {
        // Every sound left has failed to load before.
        ++m_cachingCursor;
        return;
    }
    VX5Sound* sound = sounds->GetSoundByIndex(static_cast<uint32_t>(id), true);
    if (sound == nullptr)
        VX5_THROW(VX5Exception, L"Error caching sound group. Could not find next uncached sound.");
    // A sound that is cached already needs no load, only to be counted for this group.
    if (sound->IsCached())
    {
        group.MarkCached(static_cast<uint32_t>(id));
        ++m_cachingCursor;
        return;
    }
    sounds->CacheSoundAsync(sound);
    // The cursor is deliberately not advanced here; the following steps poll this sound until it
    // is cached or has failed.
    m_pendingSound = id;
}

float RMSoundDesigner::MasterSoundVolume(void* context, VX5SoundHandleBase*)
{
    // Without an application the answer is 0 dB, which neither raises nor lowers the sound.
    const RMSettings* settings = SettingsOf(context);
    return settings != nullptr ? settings->masterVolume : 0.0f;
}

float RMSoundDesigner::ObjectSoundVolume(void* context, VX5SoundHandleBase*)
{
    const RMSettings* settings = SettingsOf(context);
    const float own = static_cast<const RMSoundDesigner*>(context)->m_objectLevel;
    // Decibels add where gains would multiply: a master of -6, effects of -3 and an object level
    // of -80 give -89. The pause and music levels are not in this sum.
    return settings != nullptr ? settings->masterVolume + settings->effectsVolume + own : own;
}

float RMSoundDesigner::AtmosSoundVolume(void* context, VX5SoundHandleBase*)
{
    const RMSettings* settings = SettingsOf(context);
    const float own = static_cast<const RMSoundDesigner*>(context)->m_atmosLevel;
    return settings != nullptr ? settings->masterVolume + settings->atmosVolume + own : own;
}

float RMSoundDesigner::GUISoundVolume(void* context, VX5SoundHandleBase*)
{
    const RMSettings* settings = SettingsOf(context);
    // Think does not move this level, so the fade of a system pause leaves GUI sounds as loud as
    // before.
    const float own = static_cast<const RMSoundDesigner*>(context)->m_guiLevel;
    return settings != nullptr ? settings->masterVolume + settings->guiVolume + own : own;
}

float RMSoundDesigner::CutsceneSoundVolume(void* context, VX5SoundHandleBase*)
{
    const RMSettings* settings = SettingsOf(context);
    const float own = static_cast<const RMSoundDesigner*>(context)->m_cutsceneLevel;
    return settings != nullptr ? settings->masterVolume + settings->cutsceneVolume + own : own;
}
