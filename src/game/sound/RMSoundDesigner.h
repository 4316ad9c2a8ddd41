// RMSoundDesigner: the game's sound design: rolloff curves, shared sound groups, GUI sounds and their loading.
#pragma once

#include "game/sound/RMEnvSoundLayer.h"
#include "game/sound/RMGUISound.h"
#include "game/sound/RMMusicComposer.h"
#include "game/sound/RMObjectSound.h"
#include "game/sound/RMSoundGroup.h"
#include "vx5/types/VX5LooseQuadTree.h"
#include "vx5/types/VX5PtrList.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class RMApp;
class RMWorldObject;
class VX5ConfigNode;
class VX5SoundHandleBase;

// A named table of (distance, decibels) points in file order, shared by the sound groups that
// name it.
struct RolloffCurve
{
    std::string name;
    std::vector<std::pair<float, float>> points;

    // Linear from an implicit (0, 0) through the points, flat after the last; 0 without points.
    static float Evaluate(const std::vector<std::pair<float, float>>& points, float distance);
};

/*
 One per game program: created by the loading scene's sound-designer step, held and destroyed by
 the application, and published as the process-wide designer while it lives. It owns the shared
 rolloff curves, the shared sound groups (in load order, indexed by exact name; content loaders
 find them with FindSoundGroup and keep tracked links, which a reload in place leaves valid) and
 one GUI sound record per GUI sound type, all loaded from the sound definition files by Init.
 It also owns the environment sounds of the atmosphere file, in file order. Each frame (Think,
 RMSoundDesignerThink.cpp) it moves the mix levels that the designed sounds add to their volumes,
 caches the shared groups in the background and runs the sounds' own updates. It owns the music
 composer of the composer file, and one object sound per object sound type (a later entry of a
 type replaces the earlier), which world objects reach through RMObjectSound::PlayLayer. Main
 thread only.
*/
class RMSoundDesigner
{
public:
    using SoundGroupList = VX5PtrList<RMSoundGroup, VX5PtrListLinkTypes::TrackedLink<RMSoundGroup>>;
    using SoundGroupLink = VX5PtrListIterTypes::tracked_iterator<RMSoundGroup>;

    // The sound definition files, read through the application's file manager.
    static constexpr const wchar_t* RolloffCurveFile = L"Resources/Sounds/RolloffCurves.xnt";
    static constexpr const wchar_t* SoundGroupFile = L"Resources/Sounds/SoundsGroups.xnt";
    static constexpr const wchar_t* GUISoundFile = L"resources\\sounds\\gui sounds.xnt";
    static constexpr const wchar_t* EnvSoundFile = L"resources\\sounds\\atmos sounds.xnt";
    static constexpr const wchar_t* ObjectSoundFile = L"resources\\sounds\\object sounds.xnt";
    static constexpr uint32_t GUISoundSlots = 16;
    static constexpr uint32_t ObjectSoundSlots = 55;

    explicit RMSoundDesigner(RMApp* application);
    RMSoundDesigner(const RMSoundDesigner&) = delete;
    RMSoundDesigner& operator=(const RMSoundDesigner&) = delete;
    // Shutdown, then withdraws the instance and deletes every sound group.
    virtual ~RMSoundDesigner();

    // The designer alive now, or null.
    static RMSoundDesigner* GetInstance() { return s_instance; }
    RMApp* GetApplication() const { return m_application; }

    // Loads the sound design: the composer, curves, sound groups, object, environment and GUI
    // sounds; 0 when the composer file cannot be read or a loader answers 0. Raises what the
    // definitions raise.
    int32_t Init();
    // 1 after clearing the curves, the composer and the object, environment and GUI sounds.
    int32_t Shutdown();

    // The per-frame update (frame milliseconds), in the profiler section "RMSoundDesigner::Think":
    // the music mode's targets and fades, a changed sound detail, one background caching step,
    // the pause and music levels, the sounds' own updates and the listener's ground height. The
    // levels move by the game's unscaled frame time, which runs while the game is paused too.
    virtual void Think(float frameTime);
    // Every second: the intensity decays, follows the game scene's alert lights, and sets the
    // composer's intensity.
    void UpdateMusicIntensity(float frameTime);
    // Every object sound's and environment sound's layers re-evaluate "AdvancedSoundDetail", which
    // becomes the applied detail level.
    void UpdateDetailLevel();
    // The composer's update, the object sounds' in type order in the profiler section
    // "objsoundthink", then the environment sounds' in the section "envsoundthink".
    void ThinkSounds(float frameTime);

    // Volume callbacks (the designer as context): the settings' volumes plus the mix levels.
    static float MasterSoundVolume(void* context, VX5SoundHandleBase* handle);
    static float ObjectSoundVolume(void* context, VX5SoundHandleBase* handle);
    static float AtmosSoundVolume(void* context, VX5SoundHandleBase* handle);
    static float GUISoundVolume(void* context, VX5SoundHandleBase* handle);
    static float CutsceneSoundVolume(void* context, VX5SoundHandleBase* handle);

    // Reads the shared groups of the sound group file (root "soundgroupcache"); nothing changes
    // when it cannot be opened. Ends with no pending sound and background caching on.
    void LoadSoundGroups(bool reload);
    // The "soundgroup" children of root: a known name with reload is cleared and loaded again in
    // place; without reload it raises VX5Exception "Sound group already defined: <name>". Other
    // names become new groups on the application's sound manager.
    void LoadSoundGroups(VX5ConfigNode& root, bool reload);
    // Appends a group and indexes it by name (a name indexed before keeps its first group).
    // Raises VX5Exception "Error adding sound group. Shared sound groups must have names."
    SoundGroupLink AddSharedGroup(std::unique_ptr<RMSoundGroup> group);
    // The group named by the node's attribute "name"; with reload, cleared and loaded from the
    // node first. Raises VX5Exception "Sound Group not found: <name>" and "Parsing Error: Error
    // re-loading sound group: <name>".
    SoundGroupLink FindSoundGroup(VX5ConfigNode& node, bool reload);
    void FindSoundGroup(SoundGroupLink& out, VX5ConfigNode& node, bool reload) { out = FindSoundGroup(node, reload); }
    // The group of exactly that name, or an empty link.
    SoundGroupLink FindSoundGroup(const std::string& name) const;
    const SoundGroupList& GetSoundGroups() const { return m_soundGroups; }
    // Writes every shared group over the sound group file, through a temporary file, so a failed
    // write leaves the old file whole; a failure is logged with the file's name.
    void SaveSoundGroupCache();

    // The definition loaders: 1, or 0 (and a line on the standard output) when the file cannot
    // be read.
    int32_t LoadObjectSounds(bool reload);
    int32_t LoadEnvironmentSounds(bool reload);
    int32_t LoadGUISounds(bool reload);
    void ClearObjectSounds();
    void ClearEnvironmentSounds();
    void ClearGUISounds();
    // The record of a GUI sound type, or null.
    const RMGUISound* GetGUISound(int32_t type) const;
    // The object sound of a type, or null for an empty slot or a type outside 0 to 54.
    RMObjectSound* GetObjectSound(int32_t type) const;
    // Sets the muted flag of every object sound layer whose name (by class: class) equals one of
    // the names exactly; of every layer when the list is empty.
    void MuteObjectLayers(const std::vector<std::string>& names, bool byClass, bool muted);
    // Mutes every object sound layer, then unmutes those named.
    void SoloObjectLayers(const std::vector<std::string>& names, bool byClass);

    // The debug texts (RMSoundDesignerDebug.cpp): the music intensity line; the object's sounds
    // with their requests, playbacks and actions; one type's sources (empty when it has none).
    std::string GetIntensityText() const;
    std::string DumpPlayingSounds(RMWorldObject& object) const;
    std::string DumpObjectSoundType(int32_t type) const;

    // Rebuilds the curve table from the curve file; a file that cannot be opened keeps the
    // table, one that cannot be read empties it. Raises VX5Exception for a value that is not a
    // finite number and "Rolloff curve '<name>': distances must rise."
    void LoadRolloffCurves();
    // The first curve named exactly name; raises VX5Exception "Unknown rolloff curve: <name>."
    int32_t CurveIndex(const std::string& name) const;
    // Decibels of the curve at the distance; raises VX5Exception "CurveIndex <index> exceeds
    // number of curves <count>."
    float EvaluateCurve(int32_t index, float distance) const;
    void ClearRolloffCurves();
    const std::vector<std::unique_ptr<RolloffCurve>>& GetRolloffCurves() const { return m_rolloffCurves; }
    // CurveIndex and EvaluateCurve of the process-wide designer; without one there are no curves.
    static int32_t CurveIndexOf(const std::string& name);
    static float EvaluateCurveOf(int32_t index, float distance);

    // Plays a sound of the GUI sound type's group as a one-shot 2-D sound. Type 17 and a sound
    // detail of 0 play nothing; raises VX5Exception "Error playing gui sound. Invalid sound type,
    // or sound type node defined." for another type outside 0 to 15 or without a record.
    // (Virtual so that tests can hear which GUI sounds a scene asks for.)
    virtual void PlayGUISound(int32_t type);

    // Switches the music to a mode (0 while a game loads, 2 while it is played): 0 silences the
    // atmosphere and object levels and has the composer play section "A" at High from 30 s into
    // its loop, 2 restores the levels and plays "A" at Calm. Each switch is also recorded, in order.
    void SetMusicMode(int32_t mode);
    int32_t GetMusicMode() const { return m_musicMode; }
    const std::vector<int32_t>& GetMusicModes() const { return m_musicModes; }
    // Whether the sound groups cache their sounds in the background; off while a game loads, so
    // that the loading steps cache them instead.
    void SetBackgroundCaching(bool enabled) { m_backgroundCaching = enabled; }
    bool IsBackgroundCaching() const { return m_backgroundCaching; }
    int32_t GetPendingSound() const { return m_pendingSound; }
    int32_t GetAppliedDetailLevel() const { return m_appliedDetailLevel; }
    float GetGUILevel() const { return m_guiLevel; }
    float GetAtmosLevel() const { return m_atmosLevel; }
    float GetObjectLevel() const { return m_objectLevel; }
    float GetMusicLevel() const { return m_musicLevel; }
    float GetMusicTarget() const { return m_musicTarget; }
    float GetPauseLevel() const { return m_pauseLevel; }
    float GetSecondaryLevel() const { return m_secondaryLevel; }
    float GetCutsceneLevel() const { return m_cutsceneLevel; }
    float GetIntensity() const { return m_intensity; }
    float GetListenerGroundHeight() const { return m_listenerGroundHeight; }
    // The music composer, or null before Init.
    RMMusicComposer* GetComposer() const { return m_composer.get(); }

    // The environment sounds in file order; the map reader inserts the game's regions into the
    // sound at their 8-bit index.
    const std::vector<std::unique_ptr<RMEnvSound>>& GetEnvSounds() const { return m_envSounds; }
    uint32_t GetEnvSoundCount() const { return static_cast<uint32_t>(m_envSounds.size()); }
    // The environment sound at the index, or null when there is none.
    RMEnvSound* GetEnvSound(uint32_t index) const
    {
        return index < m_envSounds.size() ? m_envSounds[index].get() : nullptr;
    }
    // The region tree of the environment sound at the index, or null when there is none.
    VX5LooseQuadTree* GetEnvSoundRegions(uint32_t index) const
    {
        return index < m_envSounds.size() ? &m_envSounds[index]->GetRegions() : nullptr;
    }
    // Appends an environment sound read elsewhere and answers its index.
    uint32_t AddEnvSound(std::unique_ptr<RMEnvSound> sound)
    {
        m_envSounds.push_back(std::move(sound));
        return static_cast<uint32_t>(m_envSounds.size() - 1);
    }

private:
    // Opens a definition file and reads it as a document whose root is named root (any root
    // when empty); false when it cannot be opened or read, the reason logged.
    bool ReadDefinitionFile(const wchar_t* file, const std::string& root, VX5ConfigNode& into, bool logMissing) const;
    // Reads every element of that name below the document's root of a definition file; 0, with
    // the missing line on the standard output, when the file cannot be read.
    int32_t LoadRecords(const wchar_t* file, const char* missing, const std::string& element,
                        const std::function<void(VX5ConfigNode&)>& read);
    // One step of the background caching: at most one group visited, one sound loading.
    void CacheNextGroupSound();
    // Music target of mode 2: -6 under a title scene or a running "cutscene" script, else from
    // the listener's height.
    float MusicTargetInGame() const;

    static RMSoundDesigner* s_instance;

    RMApp* m_application;
    std::unique_ptr<RMMusicComposer> m_composer;
    int32_t m_musicMode = 2;
    std::vector<int32_t> m_musicModes;
    // Mix levels (decibels) and the music state, moved by the frame update.
    float m_listenerGroundHeight = 0.0f;
    float m_musicLevel = 0.0f;
    float m_musicTarget = 0.0f;
    float m_atmosLevel = 0.0f;
    float m_objectLevel = 0.0f;
    float m_guiLevel = 0.0f;
    float m_cutsceneLevel = 0.0f;
    float m_pauseLevel = 0.0f;
    float m_secondaryLevel = 0.0f;
    float m_intensity = 0.0f;
    float m_intensityTime = 0.0f;
    float m_lastActivity = 0.0f;
    int32_t m_appliedDetailLevel = -1;
    std::vector<std::unique_ptr<RolloffCurve>> m_rolloffCurves;
    std::array<std::unique_ptr<RMObjectSound>, ObjectSoundSlots> m_objectSounds;
    std::vector<std::unique_ptr<RMEnvSound>> m_envSounds;
    std::array<std::unique_ptr<RMGUISound>, GUISoundSlots> m_guiSounds;
    SoundGroupList m_soundGroups;
    std::map<std::string, SoundGroupLink> m_groupIndex;
    bool m_backgroundCaching = false;
    SoundGroupList::iterator m_cachingCursor;
    int32_t m_pendingSound = -1;
};
