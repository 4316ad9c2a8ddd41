// RMSoundGroup: a named group of sounds that triggers play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class VX5ConfigNode;

/*
 * Read from one "soundgroup" entry of the sound group file: its attribute "name", and the
 * children "probability" (one float, 1.0 when absent: the chance that the group plays when it is
 * asked to), "flags" and "notflags" (object sound condition names, RMObjectSound; one of the
 * flags must be present and none of the notflags for the group to play; 0 is no condition) and
 * every "sound" child, the file name of one of its sounds. The sound designer owns its groups;
 * triggers hold tracked links to them. Main thread only.
 */
class RMSoundGroup
{
public:
    // Raises VX5Exception "Sound group without a name." for an entry without "name", and what
    // the condition names raise.
    explicit RMSoundGroup(VX5ConfigNode& node);
    // Reads the entry again into the group (the name stays).
    void Load(VX5ConfigNode& node);

    const std::string& GetName() const { return m_name; }
    float GetProbability() const { return m_probability; }
    uint32_t GetFlags() const { return m_flags; }
    uint32_t GetNotFlags() const { return m_notFlags; }
    const std::vector<std::string>& GetSounds() const { return m_sounds; }

private:
    std::string m_name;
    float m_probability = 1.0f;
    uint32_t m_flags = 0;
    uint32_t m_notFlags = 0;
    std::vector<std::string> m_sounds;
};

// The bits of every condition name of the node's current child, combined; 0 without one.
// Raises what RMObjectSound::LayerTypeFromName raises.
uint32_t RMReadConditionBits(const VX5ConfigNode& node);
