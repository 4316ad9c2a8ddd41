// PlatformGraphicsBufferBytes: the program's copy of a device buffer, its lock and the ranges written since
// the last upload.
#pragma once

#include "platform/PlatformGraphicsBuffer.h"

#include <cstdint>
#include <vector>

/*
 The memory side that every backend's buffers share: the bytes (zeros until written), the lock
 checks of PlatformGraphicsBuffer, and the written ranges, kept sorted by offset with touching and
 overlapping ranges joined. Unlock hands the ranges over (TakeWritten) for a backend that keeps
 the buffer on the graphics card to send there, and forgets them.
*/
class PlatformGraphicsBufferBytes
{
public:
    explicit PlatformGraphicsBufferBytes(uint32_t length) : m_bytes(length, 0) {}

    uint32_t GetLength() const { return static_cast<uint32_t>(m_bytes.size()); }
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    bool IsLocked() const { return m_locked; }
    // Whether the current (or last) lock gave up the old contents.
    bool IsDiscarded() const { return m_discarded; }

    PlatformResult Lock(uint32_t offset, uint32_t size, void*& data, uint32_t flags);
    // InvalidCall when not locked; else the lock ends and the ranges written are in written.
    PlatformResult Unlock(std::vector<PlatformBufferRange>& written);
    PlatformResult AddDirtyRange(uint32_t offset, uint32_t size);
    // The ranges counted as written since the last Unlock.
    const std::vector<PlatformBufferRange>& GetWritten() const { return m_written; }

private:
    bool Fits(uint32_t offset, uint32_t size) const;
    void MarkWritten(PlatformBufferRange range);

    std::vector<uint8_t> m_bytes;
    std::vector<PlatformBufferRange> m_written;
    bool m_locked = false;
    bool m_discarded = false;
};
