// RMSoundGroup: a named, weighted set of sound files with its volume, rolloff and caching policy.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class VX5ConfigNode;
class VX5SoundManager;

// One file of a group.
struct SoundGroupEntry
{
    // Index of the sound in the sound manager's table.
    uint32_t soundId = 0;
    // The game path of the file ("Resources\Sounds\wind01.wav"), which the sound manager finds
    // in the mounted file systems or in the sound cache folder.
    std::string file;
    // Selection threshold; after Normalize the cumulative share of the playable entries.
    float weight = 0.0f;
    // Speaker mask (VX5SoundManager::SpeakerMaskFromName); 0 for none.
    uint32_t channels = 0;
    // The sound is known to be loaded; only such entries are picked unless the group streams.
    bool cached = false;
};

/*
 Every sound the game designs is chosen from a group: a random playable entry (PickSound), at the
 group's volume for a distance (VolumeAt). The sound designer creates, owns and indexes the
 groups; layers, types and GUI sounds only refer to them. Groups load from a "soundgroup" node
 and save themselves in the sound group cache format, which reads back as the same group. The
 caching operations only move the entries' cached marks; the sounds belong to the sound manager
 and stay registered. Main thread only.
*/
class RMSoundGroup
{
public:
    using Point = std::pair<float, float>;

    explicit RMSoundGroup(VX5SoundManager* soundManager);
    RMSoundGroup(const RMSoundGroup&) = delete;
    RMSoundGroup& operator=(const RMSoundGroup&) = delete;

    // Fills an empty group from its node; answers 1. Raises VX5Exception "Error initializing
    // sound group. Sound group already has sounds." on a group with entries, "Error initializing
    // sound group: <name>. Min sounds to cache exceeds number of defined soudns." when fewer
    // entries than "mintocache" were defined, an error naming the group and the key for a value
    // that is not a finite number, and what the layer names and the curve look-up raise.
    uint32_t Load(VX5ConfigNode& node);
    // Removes the entries and resets sizes, probability, flags, lod and own rolloff points and
    // the cached count; name, minimum to cache, stream-only, curve, volume and play count stay.
    // Answers 1.
    uint32_t Clear();
    // Appends the group in the sound group cache format; names and paths are escaped for XML.
    void Save(std::string& out) const;

    std::string GetName() const { return m_name; }
    // The sound of a random playable entry, or -1 when none qualifies.
    int32_t PickSound() const;
    // The same choice as PickSound: the entry, or null.
    const SoundGroupEntry* PickEntry() const;
    // Decibels at the distance: the group's own curve, else the shared one, plus the volume;
    // never above 0.
    float VolumeAt(float distance) const;

    // The sound of the first entry not marked cached, or -1; with skipFailed, passing over
    // sounds whose last caching failed.
    int32_t NextUncachedSound(bool skipFailed = false) const;
    // Marks the entry of the sound cached and normalizes. Raises what FindEntry raises.
    void MarkCached(uint32_t soundId);
    // Clears cached marks from the last entry back until no more than the play count stay;
    // normalizes.
    void ReleaseSurplus();
    // Weights: the k-th entry k / n, n being the playable entries.
    void Normalize();
    // The play count from the "SoundVariations" setting and the lod points.
    void UpdatePlayCount();
    // The first entry of the sound; raises VX5Exception "Sound id not found in sound group."
    SoundGroupEntry& FindEntry(uint32_t soundId);
    // Loads every entry's sound synchronously, keeping its samples; 0 at the first that is not
    // registered or fails to load (the failure logged), and without a sound manager. The cached
    // marks stay.
    uint32_t CacheAll();

    const std::vector<SoundGroupEntry>& GetSounds() const { return m_sounds; }
    uint32_t GetCachedCount() const { return m_cachedCount; }
    uint32_t GetPlayCount() const { return m_playCount; }
    uint32_t GetMinToCache() const { return m_minToCache; }
    bool IsStreamOnly() const { return m_streamOnly; }
    const std::vector<Point>& GetLodPoints() const { return m_lodPoints; }
    float GetMinSize() const { return m_minSize; }
    float GetMaxSize() const { return m_maxSize; }
    const std::vector<Point>& GetCustomRolloff() const { return m_customRolloff; }
    int32_t GetRolloffCurve() const { return m_rolloffCurve; }
    float GetVolume() const { return m_volume; }
    float GetProbability() const { return m_probability; }
    uint32_t GetFlags() const { return m_flags; }
    uint32_t GetNotFlags() const { return m_notFlags; }

private:
    bool IsPlayable(const SoundGroupEntry& entry) const { return m_streamOnly || entry.cached; }
    // Reads the group's single-valued and repeated keys (all but "sound").
    void LoadKeys(VX5ConfigNode& node);
    // Appends the entries of one "sound" child.
    void LoadSound(VX5ConfigNode& sound);
    // The game paths matching a wildcard: the mounted file systems' and the sound cache
    // folder's, sorted by name ignoring case, each once.
    std::vector<std::string> ListMatches(const std::string& pattern) const;
    void AddEntry(const std::string& path, float weight, uint32_t channels);
    // The current child's float values; raises naming the group and key when one is not finite.
    void ReadFinite(const VX5ConfigNode& node, const char* key, float* out, uint32_t count) const;

    VX5SoundManager* m_soundManager;
    std::string m_name;
    std::vector<SoundGroupEntry> m_sounds;
    uint32_t m_cachedCount = 0;
    uint32_t m_playCount = 0;
    uint32_t m_minToCache = 1;
    bool m_streamOnly = false;
    std::vector<Point> m_lodPoints;
    float m_minSize = 1.0f;
    float m_maxSize = 1.0f;
    std::vector<Point> m_customRolloff;
    int32_t m_rolloffCurve = 0;
    float m_volume = 0.0f;
    float m_probability = 1.0f;
    uint32_t m_flags = 0;
    uint32_t m_notFlags = 0;
};

// The bits of every layer name of the node's current child, combined; 0 without one. Raises
// what RMObjectSound::LayerTypeFromName raises.
uint32_t RMReadConditionBits(const VX5ConfigNode& node);
