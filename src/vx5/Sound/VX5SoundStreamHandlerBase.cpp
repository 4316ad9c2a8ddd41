// VX5SoundStreamHandlerBase: the refill check, the end of the data and the ring's bookkeeping.
#include "vx5/Sound/VX5SoundStreamHandlerBase.h"

#include "vx5/Sound/VX5SoundHandleBase.h"

#include <cstring>

// Keeps the books of a ring of two chunks that derived handlers fill. Think advances the played
// count from the play cursor, calls the derived WriteNextChunk when a refill is due, and closes a
// source that does not loop with silence. A WriteNextChunk brackets its work with LockChunk and
// FinishChunk, and the latter moves the write offset and the next trigger. The sizes set here are
// provisional until the derived constructor knows its format and calls SizeRing.
VX5SoundStreamHandlerBase::VX5SoundStreamHandlerBase(uint32_t chunkSize)
    : m_bufferSize(2 * chunkSize), m_chunkSize(chunkSize)
{
}

uint64_t VX5SoundStreamHandlerBase::AlignToBlock(uint64_t bytes) const
{
    // A block align of 0 must not reach the division. With blocks of 6 bytes, 1000 becomes 166 * 6
    // = 996.
    if (m_format.blockAlign != 0)
        return bytes / m_format.blockAlign * m_format.blockAlign;
    return bytes & ~uint64_t{3};
}

void VX5SoundStreamHandlerBase::SizeRing()
{
    m_chunkSize = static_cast<uint32_t>(AlignToBlock(m_chunkSize));
    m_bufferSize = 2 * m_chunkSize;
}

bool VX5SoundStreamHandlerBase::Think()
{
    if (m_handle == nullptr)
        return false;
    uint32_t play = 0;
    uint32_t write = 0;
    // Without cursors nothing is counted or refilled this time, but the stream carries on.
    if (!m_handle->GetCursors(play, write))
        return true;
    // A cursor behind the last one has wrapped: in a ring of 8000, going from 7000 to 500 counts
    // 1500 bytes. This holds only if less than a full turn passes between calls.
    m_bytesPlayed +=
        play >= m_playCursorLast ? play - m_playCursorLast : play + m_bufferSize - m_playCursorLast;
    m_playCursorLast = play;
    // With chunks of 4000, writing the one at 0 sets the trigger to 2000; a write cursor from 2001
    // to 3999 then fills 4000 to 7999 and moves the trigger to 6000, so one pass causes one
    // refill.
    if (write > m_refillTrigger && write - m_refillTrigger < m_chunkSize / 2 && !WriteNextChunk())
        return false;
    if (!m_ended && !m_looping)
    {
        const uint32_t total = GetTotalBytes();
        // The played count can run past the total once silence is playing, so the difference is
        // held at 0.
        const uint32_t rest = total > m_bytesPlayed ? total - m_bytesPlayed : 0;
        // True once the data is all written and what remains fits before the ring's end, so no
        // further turn is needed to hear it.
        if (m_bytesWritten >= total && rest <= m_bufferSize - play)
        {
            m_ended = true;
            // At offset 0 the last chunk already reached the ring's end and there is nothing to
            // silence.
            if (m_writeOffset != 0)
            {
                const uint32_t length = m_bufferSize - m_writeOffset;
                void* region = nullptr;
                if (m_handle->LockRegion(m_writeOffset, length, &region))
                {
                    std::memset(region, m_format.bitsPerSample == 8 ? 0x80 : 0, length);
                    m_handle->UnlockRegion(region, length);
                    m_bytesWritten += length;
                }
            }
        }
    }
    return true;
}

bool VX5SoundStreamHandlerBase::LockChunk(uint8_t*& chunk)
{
    // On success the region stays locked until the caller unlocks it, through FinishChunk or
    // directly on failure.
    void* region = nullptr;
    if (m_handle == nullptr || !m_handle->LockRegion(m_writeOffset, m_chunkSize, &region))
        return false;
    chunk = static_cast<uint8_t*>(region);
    return true;
}

void VX5SoundStreamHandlerBase::FinishChunk(uint8_t* chunk, uint32_t produced)
{
    m_bytesWritten += produced;
    // Taken from the old write offset, so it must precede the next line: for a chunk of 4000 at
    // 4000 the trigger is 6000 and the offset returns to 0.
    m_refillTrigger = (m_writeOffset + m_chunkSize / 2) % m_bufferSize;
    m_writeOffset = (m_writeOffset + m_chunkSize) % m_bufferSize;
    m_handle->UnlockRegion(chunk, m_chunkSize);
}

void VX5SoundStreamHandlerBase::RestartAt(uint32_t bytes)
{
    // The play cursor and played count are left alone; the Seek methods set them after the first
    // chunk is written.
    m_writeOffset = 0;
    m_refillTrigger = 0;
    m_bytesWritten = bytes;
}

uint32_t VX5SoundStreamHandlerBase::BytesAhead(uint32_t playCursor) const
{
    // The ring size is added before subtracting to keep the unsigned sum from going below zero:
    // ring 8000, offset 0 and cursor 5000 give 3000.
    return m_bufferSize == 0 ? 0 : (m_writeOffset + m_bufferSize - playCursor) % m_bufferSize;
}
