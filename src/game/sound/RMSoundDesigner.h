// RMSoundDesigner: the game's sound design, as far as the application needs it: an object it owns.
#pragma once

#include "game/sound/RMSoundGroup.h"
#include "vx5/types/VX5LooseQuadTree.h"
#include "vx5/types/VX5PtrList.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class VX5App;
class VX5ConfigNode;

// Created by a loading step of a game start and owned and deleted by the application. It holds the
// named sound groups that unit and object definitions link to; its music composer comes with the
// game's sound design. Of its environment sounds it holds,
// by 8-bit index, the quad tree of each sound's regions over (0, 0)-(2000, 2000), into which the
// map reader inserts the regions (owned by the game) at their centres; the sounds are added as
// the atmosphere file names them (AddEnvSound), which is not read yet.
class RMSoundDesigner
{
public:
    RMSoundDesigner() = default;
    RMSoundDesigner(const RMSoundDesigner&) = delete;
    RMSoundDesigner& operator=(const RMSoundDesigner&) = delete;
    virtual ~RMSoundDesigner() = default;

    // The per-frame sound-design update (frame milliseconds); nothing to update yet.
    virtual void Think(float) {}
    // Plays the GUI sound of that type (the sound keys' order); nothing to play yet.
    virtual void PlayGUISound(uint32_t) {}

    using SoundGroupList = VX5PtrList<RMSoundGroup, VX5PtrListLinkTypes::TrackedLink<RMSoundGroup>>;
    using SoundGroupLink = VX5PtrListIterTypes::tracked_iterator<RMSoundGroup>;

    // Reads every "soundgroup" child of root into a group (RMSoundGroup); a name read before is
    // read again into its group, so links to it stay. Raises what the groups raise; the groups
    // read before the failing one stay.
    void LoadSoundGroups(VX5ConfigNode& root);
    // Reads the groups of the sound group file (SoundGroupFile, root "soundgroups") of the
    // application's files; false, reading nothing, when there is no such file.
    bool LoadSoundGroupFile(VX5App& application);
    static constexpr const wchar_t* SoundGroupFile = L"resources\\sounds\\soundsgroups.xnt";
    // Links out to the group named by the node's attribute "name"; with reload, reads the node
    // into the group first. Raises VX5Exception "Sound Group not found: <name>" when there is none.
    void FindSoundGroup(SoundGroupLink& out, VX5ConfigNode& node, bool reload);
    // The group of that name (compared without case), or an empty link.
    SoundGroupLink FindSoundGroup(std::string_view name) const;
    const SoundGroupList& GetSoundGroups() const { return m_soundGroups; }

    // Adds the next environment sound; answers its index.
    uint32_t AddEnvSound()
    {
        m_envSoundRegions.push_back(std::make_unique<VX5LooseQuadTree>(0.0f, 0.0f, 2000.0f, 2000.0f));
        return static_cast<uint32_t>(m_envSoundRegions.size() - 1);
    }
    uint32_t GetEnvSoundCount() const { return static_cast<uint32_t>(m_envSoundRegions.size()); }
    // The region tree of the environment sound at the index, or null when there is none.
    VX5LooseQuadTree* GetEnvSoundRegions(uint32_t index) const
    {
        return index < m_envSoundRegions.size() ? m_envSoundRegions[index].get() : nullptr;
    }

    // Switches the music to a mode of the composer (0 while a game loads, 2 while it is played);
    // there is no music yet, so each switch is only recorded, in order.
    void SetMusicMode(int32_t mode) { m_musicModes.push_back(mode); }
    const std::vector<int32_t>& GetMusicModes() const { return m_musicModes; }
    // Whether the sound groups cache their sounds in the background; off while a game loads, so
    // that the loading steps cache them instead.
    void SetBackgroundCaching(bool enabled) { m_backgroundCaching = enabled; }
    bool IsBackgroundCaching() const { return m_backgroundCaching; }

private:
    SoundGroupList m_soundGroups;
    std::vector<std::unique_ptr<VX5LooseQuadTree>> m_envSoundRegions;
    std::vector<int32_t> m_musicModes;
    bool m_backgroundCaching = true;
};
