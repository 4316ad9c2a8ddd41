// PlatformGraphicsVertexBuffer: a buffer of vertices in the graphics device's memory, written through locks.
#pragma once

#include "platform/PlatformGraphicsBuffer.h"

#include <cstdint>

// Vertices for DrawPrimitive and DrawIndexedPrimitive, bound with SetStreamSource; written as
// every device buffer is (PlatformGraphicsBuffer).
class PlatformGraphicsVertexBuffer : public PlatformGraphicsBuffer
{
public:
    // The vertex format it was made for (0 for none).
    uint32_t GetFVF() const { return m_fvf; }

protected:
    explicit PlatformGraphicsVertexBuffer(uint32_t fvf) : m_fvf(fvf) {}

private:
    uint32_t m_fvf;
};
