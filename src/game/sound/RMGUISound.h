// RMGUISound: the record of one interface sound type: its sound group and volume.
#pragma once

#include "vx5/types/VX5PtrList.h"

#include <cstdint>
#include <string_view>

class RMApp;
class RMSoundGroup;
class VX5ConfigNode;

/*
 One "guisound" record of the GUI sound file: which type it serves ("soundtype"), the shared
 sound group it plays from ("soundgroup", found through the sound designer) and a volume added
 when it plays ("volumedb"). The sound designer owns the records, one per type.
*/
class RMGUISound
{
public:
    // The type of a record that has not loaded, and of a name that is no type.
    static constexpr int32_t NoType = 17;

    explicit RMGUISound(RMApp* owner) : m_owner(owner) {}

    // Reads the type, then the group, then the volume; false only without a node. Raises
    // VX5Exception "Error initializing gui sound. Soundtype not recognized." for a missing or
    // unknown type, one naming the key for a volume that is not a finite number, and what the
    // designer's group look-up raises.
    bool Load(VX5ConfigNode* node);
    // The type of the first name equal to text ignoring case; NoType when none is.
    static int32_t TypeFromName(std::string_view text);

    int32_t GetType() const { return m_type; }
    // The record's group, or null when it names none.
    RMSoundGroup* GetSoundGroup() const { return m_soundGroup.Get(); }
    float GetVolume() const { return m_volume; }

private:
    RMApp* m_owner;
    int32_t m_type = NoType;
    VX5PtrListIterTypes::tracked_iterator<RMSoundGroup> m_soundGroup;
    float m_volume = 0.0f;
};
