// VX5Sound: one sound file the sound manager knows: its path, wave format, data length and, when kept, its
// samples.
#pragma once

#include "platform/PlatformSoundTypes.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// States of a sound's caching.
enum VX5SoundState : uint32_t
{
    VX5SoundStateNone = 0,
    VX5SoundStateCaching = 1,
    VX5SoundStateCached = 2,
};

// Caching reads the sound's WAV file through the sound manager's loader, on the calling thread or
// on a worker thread of the manager's (CacheSoundAsync). The only hand-over between the threads is
// the state word: the worker fills the format, the length and the samples and only then stores
// the cached state (release order); readers load the state (acquire order) and trust the other
// members only once it reads cached. While a sound reads caching, nothing but the worker may
// touch it.
//
// A header-only sound (keepSamples false) knows its format, length and duration but holds no
// samples; asking for the samples once (SetInMemory) makes the next caching read them. A sound
// never goes back to header-only. A caching that fails, by a false answer or an error of the
// loader, leaves the state at none and records what went wrong.
class VX5Sound
{
public:
    VX5Sound() = default;
    VX5Sound(const VX5Sound&) = delete;
    VX5Sound& operator=(const VX5Sound&) = delete;

    void Init(const std::string& path, const std::string& name, uint32_t index);

    // Loads the sound on the calling thread: true at once when cached; raises "Error. Cannot cache
    // sound twice. (%s)" while it caches; the loader's errors pass on (after the state went back).
    bool Cache();
    // Caches the sound from samples its caller decoded instead of its file: true at once (the
    // samples unused) when cached already; raises as Cache does while it caches. A header-only
    // sound keeps the format and the length alone.
    bool CacheFrom(const PlatformWaveFormat& format, std::vector<uint8_t> samples);
    // Frees the samples and clears the plain part of the format; raises "Error. Cannot flush sound
    // while it's still caching (%s)." while it caches. The state stays.
    bool Flush();
    // keep true on a header-only sound: waits for a running caching, flushes, state none, samples
    // kept from now on. Nothing otherwise.
    void SetInMemory(bool keep);
    // Waits (spinning) while the sound caches.
    void WaitWhileCaching() const;

    bool IsCaching() const { return GetState() == VX5SoundStateCaching; }
    bool IsCached() const { return GetState() == VX5SoundStateCached; }
    uint32_t GetState() const { return m_state.load(std::memory_order_acquire); }
    // What the last failed caching said (its error text, or that the loader answered false); empty
    // after a caching that worked.
    std::string GetCacheError() const;

    uint32_t GetIndex() const { return m_index; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetPath() const { return m_path; }
    const PlatformWaveFormat& GetFormat() const { return m_format; }
    uint16_t GetChannels() const { return m_format.channels; }
    bool KeepsSamples() const { return m_keepSamples; }
    // The samples, or null when none are kept.
    const uint8_t* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    // The data length when samples are kept, else 0.
    uint32_t GetDataSize() const { return m_keepSamples ? m_dataSize : 0; }
    // The data length in milliseconds (64-bit product); 0 without an average rate.
    uint32_t GetDuration() const;
    float BytesToSeconds(uint32_t bytes) const;
    float GetDurationSeconds() const { return BytesToSeconds(m_dataSize); }
    // Whole bytes for seconds, rounded up, not block aligned.
    uint32_t SecondsToBytes(float seconds) const;

private:
    // False when the sound is cached already; raises while it caches; else marks it caching.
    bool BeginCaching();
    void SetState(uint32_t state) { m_state.store(state, std::memory_order_release); }

    uint32_t m_index = 0;
    std::string m_name;
    std::string m_path;
    std::atomic<uint32_t> m_state{VX5SoundStateNone};
    std::vector<uint8_t> m_data;
    uint32_t m_dataSize = 0;
    PlatformWaveFormat m_format;
    bool m_keepSamples = false;
    std::string m_cacheError;
};
