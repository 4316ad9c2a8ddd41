// TerrainPatchTestSupport: the memory files and grids.
#include "support/TerrainPatchTestSupport.h"

#include <algorithm>

// Makes in-memory buffers and a grid description with fixed spacing and height scale. BufferOf
// allocates the exact byte count and copies through GetData; BytesWritten goes the other way and
// copies out what precedes the buffer's position.
std::unique_ptr<VX5Buffer> BufferOf(const std::vector<uint8_t>& bytes)
{
    auto buffer = std::make_unique<VX5Buffer>(nullptr);
    buffer->Allocate(static_cast<uint32_t>(bytes.size()), 0);
    std::copy(bytes.begin(), bytes.end(), buffer->GetData());
    return buffer;
}

std::unique_ptr<VX5Buffer> EmptyBuffer()
{
    auto buffer = std::make_unique<VX5Buffer>(nullptr);
    buffer->Allocate(0, 0);
    return buffer;
}

std::vector<uint8_t> BytesWritten(VX5Buffer& buffer)
{
    // Tell marks the end of the result, so moving the position back before this call shortens it.
    const uint8_t* data = buffer.GetData();
    return data == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(data, data + buffer.Tell());
}

VX5TerrainPatchGrid SmallGrid(uint32_t width, uint32_t height, int32_t bitsPerSample)
{
    VX5TerrainPatchGrid grid;
    grid.width = width;
    grid.height = height;
    grid.bitsPerSample = bitsPerSample;
    grid.spacing = 10.0f;
    grid.heightScale = 0.5f;
    return grid;
}
