// PlatformGraphicsIndexBuffer: a buffer of vertex indices in the graphics device's memory, written through
// locks.
#pragma once

#include "platform/PlatformGraphicsBuffer.h"

#include <cstdint>

// The index formats by the numbers that texts show; indices are 16-bit.
inline constexpr uint32_t PlatformFormatIndex16 = 101;

// Indices for DrawIndexedPrimitive, bound with SetIndices; written as every device buffer is
// (PlatformGraphicsBuffer). Each index is two bytes, little-endian.
class PlatformGraphicsIndexBuffer : public PlatformGraphicsBuffer
{
public:
    // The index format (PlatformFormatIndex16).
    uint32_t GetFormat() const { return m_format; }

protected:
    explicit PlatformGraphicsIndexBuffer(uint32_t format) : m_format(format) {}

private:
    uint32_t m_format;
};
