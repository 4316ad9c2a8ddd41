// VX5SoundStreamMemHandler: chunks copied from a sound's samples.
#include "vx5/Sound/VX5SoundStreamMemHandler.h"

#include "vx5/Sound/VX5Sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Streams from a sound's samples in memory, with m_readOffset as the position in them.
// Construction asks for the samples, takes the format if caching worked, and then sizes the ring.
// Each WriteNextChunk copies from the read offset, wrapping round for a looping sound and padding
// with silence otherwise. Seek sets the read offset and the base class's bookkeeping together,
// since GetPlayPosition subtracts the ring's backlog from that offset.
VX5SoundStreamMemHandler::VX5SoundStreamMemHandler(VX5Sound* sound, uint32_t chunkSize)
    : VX5SoundStreamHandlerBase(chunkSize), m_sound(sound)
{
    if (m_sound != nullptr)
    {
        // A stream from memory needs the samples, not only the header.
        m_sound->SetInMemory(true);
        if (m_sound->Cache())
            m_format = m_sound->GetFormat();
    }
    SizeRing();
}

bool VX5SoundStreamMemHandler::WriteNextChunk()
{
    // Caching is asked for again before each chunk, and the size and pointer are fetched afresh
    // below instead of being kept.
    if (m_sound == nullptr || !m_sound->Cache() || m_handle == nullptr)
        return false;
    uint8_t* chunk = nullptr;
    if (!LockChunk(chunk))
        return false;
    const uint32_t size = m_sound->GetDataSize();
    const uint8_t* data = m_sound->GetData();
    uint32_t filled = 0;
    while (filled < m_chunkSize)
    {
        // The test for a size of 0 also protects the modulo below. During padding the read offset
        // stays at the end of the samples.
        if ((m_readOffset >= size && !m_looping) || size == 0 || data == nullptr)
        {
            // Samples of 8 bits are unsigned with their midpoint at 0x80; wider ones are silent at
            // 0.
            std::memset(chunk + filled, m_format.bitsPerSample == 8 ? 0x80 : 0, m_chunkSize - filled);
            break;
        }
        // For a looping sound of 5000 bytes and chunks of 4000, the second chunk takes 1000, wraps
        // to 0 and takes 3000 more.
        const uint32_t count = std::min(size - m_readOffset, m_chunkSize - filled);
        std::memcpy(chunk + filled, data + m_readOffset, count);
        filled += count;
        m_readOffset += count;
        // Also handles a looping sound sought to exactly its end: the count is 0, the offset wraps
        // to 0 and the next pass copies from the start.
        if (m_looping)
            m_readOffset %= size;
    }
    FinishChunk(chunk, m_chunkSize);
    return true;
}

void VX5SoundStreamMemHandler::GetName(std::string& name)
{
    name = m_sound != nullptr ? m_sound->GetName() : "unknown";
}

bool VX5SoundStreamMemHandler::IsFinished()
{
    // Without a sound, a stream that does not loop counts as finished at once.
    return !m_looping && (m_sound == nullptr || m_bytesPlayed >= m_sound->GetDataSize());
}

float VX5SoundStreamMemHandler::GetDuration()
{
    return m_sound != nullptr ? m_sound->GetDurationSeconds() : 0.0f;
}

uint32_t VX5SoundStreamMemHandler::GetTotalBytes()
{
    return m_sound != nullptr ? m_sound->GetDataSize() : 0;
}

bool VX5SoundStreamMemHandler::Seek(float seconds)
{
    if (m_sound == nullptr)
        return false;
    const auto bytes = static_cast<uint32_t>(AlignToBlock(
        static_cast<uint64_t>(std::ceil(static_cast<double>(m_format.avgBytesPerSec) * seconds))));
    // Checked before any state changes, so a refused seek leaves the stream where it was.
    if (bytes > m_sound->GetDataSize())
        return false;
    m_readOffset = bytes;
    // The ring restarts at offset 0 while the written count starts at the source position, which
    // keeps it comparable with GetTotalBytes in Think.
    RestartAt(bytes);
    if (!WriteNextChunk())
        return false;
    // Counting resumes from ring offset 0, where the new chunk was just written.
    m_playCursorLast = 0;
    m_bytesPlayed = bytes;
    return true;
}

bool VX5SoundStreamMemHandler::GetPlayPosition(float& seconds, uint32_t playCursor)
{
    if (m_format.avgBytesPerSec == 0)
        return false;
    const float average = static_cast<float>(m_format.avgBytesPerSec);
    seconds =
        static_cast<float>(m_readOffset) / average - static_cast<float>(BytesAhead(playCursor)) / average;
    return true;
}
