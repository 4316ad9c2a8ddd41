// VX5SoundStreamQueuedMemHandler: a stream mixing a time-ordered queue of cached sounds.
#pragma once

#include "vx5/Sound/VX5SoundStreamHandlerBase.h"

#include <list>
#include <vector>

class VX5Sound;

// One sound waiting in the queue, or sounding.
struct QueuedSoundEntry
{
    uint64_t startTime = 0;
    uint64_t duration = 0;
    bool started = false;
    // Where its first sample lands in the mixed output (before the output's start when it joined
    // part-way through).
    int64_t streamStart = 0;
    uint64_t size = 0;
    VX5Sound* sound = nullptr;
};

// Each chunk covers a span of the sound clock (what still waits in the ring before it, from now);
// entries due in it start at their place, entries already over are dropped, entries due before
// it join part-way. Overlapping entries are summed sample by sample in 32 bits and saturated to
// 16 bits. The sounds must be cached with samples and have the stream's format; nothing converts.
class VX5SoundStreamQueuedMemHandler : public VX5SoundStreamHandlerBase
{
public:
    // Raises "Queued Sounds Streams only support 16 bit sounds buffers." for another sample width.
    VX5SoundStreamQueuedMemHandler(const PlatformWaveFormat& format, uint32_t chunkSize);

    // False without a sound or when it cannot be cached; among equal start times it goes last.
    bool Enqueue(uint64_t startTime, VX5Sound* sound);

    bool WriteNextChunk() override;
    // "queue empty", or "%d, %s" of the first entry's start time and sound name.
    void GetName(std::string& name) override;
    bool IsFinished() override { return false; }
    float GetDuration() override { return 0.0f; }
    bool Seek(float) override { return false; }
    bool GetPlayPosition(float&, uint32_t) override { return false; }
    uint32_t GetTotalBytes() override { return 0; }

    uint64_t MillisecondsToBytes(uint64_t milliseconds) const;
    uint64_t BytesToMilliseconds(uint64_t bytes) const;
    const std::list<QueuedSoundEntry>& GetQueue() const { return m_queue; }
    uint64_t GetStreamPosition() const { return m_streamPosition; }

private:
    // Fills out with segment bytes of the mixed output at the stream position.
    void MixSegment(uint8_t* out, uint32_t segment, const std::vector<const QueuedSoundEntry*>& active) const;

    std::list<QueuedSoundEntry> m_queue;
    uint64_t m_streamPosition = 0;
};
