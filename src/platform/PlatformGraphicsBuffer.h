// PlatformGraphicsBuffer: what vertex and index buffers of the graphics device share: their bytes, written
// through locks.
#pragma once

#include "platform/PlatformGraphicsTypes.h"

#include <cstdint>

// With this lock flag the lock marks nothing as written: the program names the ranges it wrote
// with AddDirtyRange, so that a buffer much larger than what changed is not sent whole.
inline constexpr uint32_t PlatformLockNoDirtyUpdate = 0x8000;

// A range of a buffer, in bytes.
struct PlatformBufferRange
{
    uint32_t offset = 0;
    uint32_t size = 0;

    uint64_t End() const { return uint64_t{offset} + size; }
    bool operator==(const PlatformBufferRange&) const = default;
};

/*
 A buffer in the graphics device's memory that the program writes between Lock and Unlock: Lock
 hands out the bytes from the offset on (size 0: to the end); with the discard flag the whole
 buffer's old contents are given up and the memory handed out is undefined, without it what the
 buffer held stays. What a lock hands out counts as written, unless the lock has the no-dirty-update
 flag: then only the ranges given to AddDirtyRange (before Unlock) count. Unlock makes what was
 written what the device draws from. Locks do not nest. Shared: the buffer lives while the program
 or the device (a binding) holds it.
*/
class PlatformGraphicsBuffer
{
public:
    virtual ~PlatformGraphicsBuffer() = default;
    PlatformGraphicsBuffer(const PlatformGraphicsBuffer&) = delete;
    PlatformGraphicsBuffer& operator=(const PlatformGraphicsBuffer&) = delete;

    // Size in bytes and the usage flags it was made with.
    virtual uint32_t GetLength() const = 0;
    virtual uint32_t GetUsage() const = 0;

    // InvalidCall, data untouched, for a range past the end or a buffer locked already.
    virtual PlatformResult Lock(uint32_t offset, uint32_t size, void*& data, uint32_t flags) = 0;
    // InvalidCall when not locked.
    virtual PlatformResult Unlock() = 0;
    // Counts a range as written, for the next Unlock; InvalidCall for a range past the end.
    virtual PlatformResult AddDirtyRange(uint32_t offset, uint32_t size) = 0;

protected:
    PlatformGraphicsBuffer() = default;
};
