// TerrainPatchTestSupport: memory files for terrain records and small patch grids.
#pragma once

#include "vx5/3d/VX5TerrainPatchGrid.h"
#include "vx5/files/VX5Buffer.h"

#include <cstdint>
#include <memory>
#include <vector>

// A memory file holding exactly the bytes, positioned at the start.
std::unique_ptr<VX5Buffer> BufferOf(const std::vector<uint8_t>& bytes);
// An empty memory file to write into.
std::unique_ptr<VX5Buffer> EmptyBuffer();
// The bytes written into a buffer, up to its position.
std::vector<uint8_t> BytesWritten(VX5Buffer& buffer);
// A grid of W x H samples of that width, spacing 10 and height scale 0.5.
VX5TerrainPatchGrid SmallGrid(uint32_t width, uint32_t height, int32_t bitsPerSample = 16);
