// PlatformGraphicsVertexBuffer: a buffer of vertices in the graphics device's memory, written through locks.
#pragma once

#include "platform/PlatformGraphicsTypes.h"

#include <cstdint>

/*
 Vertices for DrawPrimitive, bound with SetStreamSource. The program writes them between Lock and
 Unlock: Lock hands out the bytes from the offset on (size 0: to the end); with the discard flag
 the whole buffer's old contents are given up and the memory handed out is undefined, without it
 what the buffer held stays. Locks do not nest. Shared like surfaces: the buffer lives while the
 program or the device (a bound stream) holds it.
*/
class PlatformGraphicsVertexBuffer
{
public:
    virtual ~PlatformGraphicsVertexBuffer() = default;
    PlatformGraphicsVertexBuffer(const PlatformGraphicsVertexBuffer&) = delete;
    PlatformGraphicsVertexBuffer& operator=(const PlatformGraphicsVertexBuffer&) = delete;

    // Size in bytes, the usage flags and the vertex format it was made with.
    virtual uint32_t GetLength() const = 0;
    virtual uint32_t GetUsage() const = 0;
    virtual uint32_t GetFVF() const = 0;

    // InvalidCall, data untouched, for a range past the end or a buffer locked already.
    virtual PlatformResult Lock(uint32_t offset, uint32_t size, void*& data, uint32_t flags) = 0;
    // InvalidCall when not locked.
    virtual PlatformResult Unlock() = 0;

protected:
    PlatformGraphicsVertexBuffer() = default;
};
