// VX5SharedFreeBlock: one free range of a shared vertex or index buffer.
#pragma once

#include <cstdint>

// Offset and size of a free range: bytes in a shared vertex buffer, indices in a shared index buffer.
struct VX5SharedFreeBlock
{
    uint32_t offset = 0;
    uint32_t size = 0;

    uint64_t End() const { return uint64_t{offset} + size; }
    bool operator==(const VX5SharedFreeBlock&) const = default;
};
