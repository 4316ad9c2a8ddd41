// VX5SoundStreamQueuedMemHandler: the queue and the mixer of queued sounds.
#include "vx5/Sound/VX5SoundStreamQueuedMemHandler.h"

#include "vx5/Sound/VX5Sound.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Mixes sounds queued by start time into one continuous 16-bit stream that never reports itself
// finished. Enqueue keeps the list sorted, and WriteNextChunk relies on that order to stop its
// scan early. Each chunk is matched to the sound clock, entries are given a byte position in the
// output, and the chunk is cut into segments within which the set of sounding entries does not
// change. MixSegment then fills one segment at a time, and m_streamPosition, which counts silence
// too, carries the place from chunk to chunk.
VX5SoundStreamQueuedMemHandler::VX5SoundStreamQueuedMemHandler(const PlatformWaveFormat& format,
                                                               uint32_t chunkSize)
    : VX5SoundStreamHandlerBase(chunkSize)
{
    m_format = format;
    // MixSegment reads and writes samples as pairs of bytes, so no other width can be mixed.
    if (m_format.bitsPerSample != 16)
        VX5_THROW(VX5Exception, "Queued Sounds Streams only support 16 bit sounds buffers.");
    SizeRing();
}

uint64_t VX5SoundStreamQueuedMemHandler::MillisecondsToBytes(uint64_t milliseconds) const
{
    // Multiplied before dividing to keep the fraction: 15 ms at 176400 bytes per second is 2646
    // bytes. The result is not rounded to a block.
    return milliseconds * m_format.avgBytesPerSec / 1000u;
}

uint64_t VX5SoundStreamQueuedMemHandler::BytesToMilliseconds(uint64_t bytes) const
{
    // Rounded down to whole milliseconds: 1000 bytes at 176400 per second give 5.
    return m_format.avgBytesPerSec == 0 ? 0 : bytes * 1000u / m_format.avgBytesPerSec;
}

bool VX5SoundStreamQueuedMemHandler::Enqueue(uint64_t startTime, VX5Sound* sound)
{
    if (sound == nullptr || !sound->Cache())
        return false;
    QueuedSoundEntry entry;
    entry.startTime = startTime;
    entry.duration = sound->GetDuration();
    entry.size = sound->GetDataSize();
    entry.sound = sound;
    // Inserting before the first strictly later entry keeps the list ascending and leaves equal
    // start times in the order they were queued.
    const auto later =
        std::find_if(m_queue.begin(), m_queue.end(),
                     [&](const QueuedSoundEntry& queued) { return queued.startTime > startTime; });
    m_queue.insert(later, entry);
    return true;
}

void VX5SoundStreamQueuedMemHandler::GetName(std::string& name)
{
    if (m_queue.empty())
        name = "queue empty";
    else
        name =
            VX5FormatString("%d, %s", static_cast<int32_t>(static_cast<uint32_t>(m_queue.front().startTime)),
                            m_queue.front().sound->GetName().c_str());
}

void VX5SoundStreamQueuedMemHandler::MixSegment(uint8_t* out, uint32_t segment,
                                                const std::vector<const QueuedSoundEntry*>& active) const
{
    // Zero is silence for 16-bit samples; whatever no entry covers keeps it.
    std::memset(out, 0, segment);
    if (active.empty())
        return;
    const auto position = static_cast<int64_t>(m_streamPosition);
    if (active.size() == 1)
    {
        const QueuedSoundEntry& entry = *active.front();
        // How far into its samples the entry already is. One placed 8820 bytes before the position
        // continues from byte 8820.
        const uint64_t offset = static_cast<uint64_t>(std::max<int64_t>(0, position - entry.streamStart));
        const uint8_t* data = entry.sound->GetData();
        // The copy is limited to the samples left, and the rest of the segment stays silent.
        if (data != nullptr && offset < entry.size)
            std::memcpy(out, data + offset,
                        static_cast<size_t>(std::min<uint64_t>(segment, entry.size - offset)));
        return;
    }
    // Summed in 32 bits and saturated: a sum of loud sounds clips instead of wrapping round.
    for (uint32_t at = 0; at + 1 < segment; at += 2)
    {
        int32_t sum = 0;
        for (const QueuedSoundEntry* entry : active)
        {
            const uint64_t offset =
                static_cast<uint64_t>(std::max<int64_t>(0, position - entry->streamStart)) + at;
            const uint8_t* data = entry->sound->GetData();
            // Both bytes of the sample must lie inside the sound; an entry that has run out adds
            // nothing to the sum.
            if (data != nullptr && offset + 1 < entry->size)
                sum += static_cast<int16_t>(static_cast<uint16_t>(data[offset] | (data[offset + 1] << 8)));
        }
        // Two samples of 30000 and 10000 sum to 40000 and are held at 32767, stored as 0xFF then
        // 0x7F.
        const int32_t clamped = std::clamp(sum, -32768, 32767);
        out[at] = static_cast<uint8_t>(clamped & 0xFF);
        out[at + 1] = static_cast<uint8_t>((static_cast<uint32_t>(clamped) >> 8) & 0xFF);
    }
}

bool VX5SoundStreamQueuedMemHandler::WriteNextChunk()
{
    const VX5SoundManager* manager = VX5SoundManager::GetInstance();
    if (m_handle == nullptr || manager == nullptr)
        return false;
    uint8_t* chunk = nullptr;
    if (!LockChunk(chunk))
        return false;
    // The bytes to be heard before this chunk, from the play cursor Think last saw: in a ring of
    // 8000, offset 0 and cursor 5000 give -5000, corrected to 3000.
    int64_t ahead = static_cast<int64_t>(m_writeOffset) - m_playCursorLast;
    if (ahead < 0)
        ahead += m_bufferSize;
    // The clock time at which the chunk's first byte is due: with 17640 bytes ahead at 176400 per
    // second, 100 ms from now.
    const uint64_t chunkStart = BytesToMilliseconds(static_cast<uint64_t>(ahead)) + manager->GetTime();
    const uint64_t chunkEnd = chunkStart + BytesToMilliseconds(m_chunkSize);
    const int64_t bytesPerSecond = m_format.avgBytesPerSec;

    uint32_t filled = 0;
    // Holds pointers into the queue. Erasing other entries of a std::list leaves them valid, and
    // the vector's storage is reused for each segment.
    std::vector<const QueuedSoundEntry*> active;
    active.reserve(5);
    // Take a chunk of 4000, A covering 0 to 3000 and B starting at 1000 and outlasting the chunk.
    // The passes mix 1000 bytes of A, 2000 of both, then 1000 of B.
    while (filled < m_chunkSize)
    {
        uint32_t segment = m_chunkSize - filled;
        const auto position = static_cast<int64_t>(m_streamPosition);
        active.clear();
        for (auto it = m_queue.begin(); it != m_queue.end();)
        {
            if (!it->started)
            {
                // Its time ran out before it was ever placed, so it is dropped unheard.
                if (it->startTime + it->duration <= chunkStart)
                {
                    it = m_queue.erase(it);
                    continue;
                }
                // Entries are sorted by start time, so those behind this one are not due either.
                if (it->startTime > chunkEnd)
                    break;
                // Signed, because an entry may be overdue: 50 ms late at 176400 bytes per second
                // is -8820, which puts its start before the position and lets it join part-way.
                const int64_t late = static_cast<int64_t>(it->startTime) - static_cast<int64_t>(chunkStart);
                const int64_t start = late * bytesPerSecond / 1000 + position;
                const int64_t block = m_format.blockAlign != 0 ? m_format.blockAlign : 4;
                // Whole blocks, so that an entry does not begin in the middle of a block of
                // samples.
                it->streamStart = start / block * block;
                // From here on its place is fixed, and its size in bytes, not its duration,
                // decides when it leaves the queue.
                it->started = true;
            }
            const int64_t end = it->streamStart + static_cast<int64_t>(it->size);
            if (end <= position)
            {
                it = m_queue.erase(it);
                continue;
            }
            if (position + segment <= it->streamStart)
                break;
            if (it->streamStart <= position)
            {
                // Ends the segment with the entry, so the next pass can drop it and mix the others
                // without it.
                if (end < position + segment)
                    segment = static_cast<uint32_t>(end - position);
                active.push_back(&*it);
            }
            else
                segment = static_cast<uint32_t>(it->streamStart - position);
            ++it;
        }
        MixSegment(chunk + filled, segment, active);
        m_streamPosition += segment;
        filled += segment;
    }
    FinishChunk(chunk, m_chunkSize);
    return true;
}
