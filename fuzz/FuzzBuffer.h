// FuzzBuffer: a fuzz input copied into a memory buffer, for the targets that read binary records.
#pragma once

#include "vx5/files/VX5Buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

// A buffer holding a copy of the bytes (none for an empty input).
inline std::unique_ptr<VX5Buffer> BufferOf(const uint8_t* data, size_t size)
{
    auto buffer = std::make_unique<VX5Buffer>(nullptr);
    buffer->Allocate(static_cast<uint32_t>(size), 0);
    if (size > 0)
        std::memcpy(buffer->GetData(), data, size);
    return buffer;
}
