// VX5SoundStreamHandlerBase: refills a streamed handle's ring of two chunks as its cursors come round.
#pragma once

#include "platform/PlatformSoundTypes.h"

#include <cstdint>
#include <string>

class VX5SoundHandleBase;

// There is no thread: the handle's Think calls Think once per frame, which counts the bytes the
// play cursor passed and, when the write cursor has just passed the middle of the chunk written
// last, writes the next chunk into the half of the ring that has been played. At the end of a
// source that does not loop, silence follows the data to the end of the ring and the handle plays
// the ring out without looping. Made by its user, owned by its handle once the handle is made.
class VX5SoundStreamHandlerBase
{
public:
    explicit VX5SoundStreamHandlerBase(uint32_t chunkSize);
    VX5SoundStreamHandlerBase(const VX5SoundStreamHandlerBase&) = delete;
    VX5SoundStreamHandlerBase& operator=(const VX5SoundStreamHandlerBase&) = delete;
    virtual ~VX5SoundStreamHandlerBase() = default;

    // False without a handle or when a due chunk could not be written (the handle then stops).
    virtual bool Think();
    // Produces the chunk at the write offset; false when it could not.
    virtual bool WriteNextChunk() = 0;
    virtual void GetName(std::string& name) { name = "unknown"; }
    virtual bool IsFinished() = 0;
    virtual float GetDuration() = 0;
    virtual bool Seek(float seconds) = 0;
    // The position heard, given the buffer's play cursor.
    virtual bool GetPlayPosition(float& seconds, uint32_t playCursor) = 0;
    virtual uint32_t GetTotalBytes() = 0;

    void SetHandle(VX5SoundHandleBase* handle) { m_handle = handle; }
    VX5SoundHandleBase* GetHandle() const { return m_handle; }
    void SetLooping(bool looping) { m_looping = looping; }
    bool IsLooping() const { return m_looping; }
    bool IsEnded() const { return m_ended; }
    uint32_t GetBufferSize() const { return m_bufferSize; }
    uint32_t GetChunkSize() const { return m_chunkSize; }
    uint32_t GetBytesWritten() const { return m_bytesWritten; }
    uint32_t GetBytesPlayed() const { return m_bytesPlayed; }
    uint32_t GetWriteOffset() const { return m_writeOffset; }
    const PlatformWaveFormat& GetFormat() const { return m_format; }
    // Down to whole blocks (64-bit); with a block align of 0 the two lowest bits cleared.
    uint64_t AlignToBlock(uint64_t bytes) const;

protected:
    // The chunk size aligned to the format's blocks and the ring twice that.
    void SizeRing();
    // Locks the chunk at the write offset through the handle.
    bool LockChunk(uint8_t*& chunk);
    // Bookkeeping after a chunk of produced bytes, and the unlock.
    void FinishChunk(uint8_t* chunk, uint32_t produced);
    // Restarts the bookkeeping at a position of bytes into the source.
    void RestartAt(uint32_t bytes);
    // The ring still to be heard before the write offset, given the play cursor.
    uint32_t BytesAhead(uint32_t playCursor) const;

    VX5SoundHandleBase* m_handle = nullptr;
    uint32_t m_bytesWritten = 0;
    uint32_t m_bytesPlayed = 0;
    uint32_t m_playCursorLast = 0;
    uint32_t m_bufferSize;
    uint32_t m_chunkSize;
    uint32_t m_writeOffset = 0;
    uint32_t m_refillTrigger = 0;
    PlatformWaveFormat m_format;
    bool m_looping = true;
    bool m_ended = false;
};
