// VX5TerrainPatchLayer: one texture layer of a terrain patch's mesh.
#pragma once

#include <cstdint>
#include <vector>

// The texture slots the layer blends (slot k > 0 counts only when not 0), the mask of bit 0 plus
// bit (n + 1) for each slot number n, and the run of triangles of the patch's indices drawn with
// it: primitiveCount triangles from index startIndex on.
struct VX5TerrainPatchLayer
{
    std::vector<uint8_t> slots;
    uint32_t slotMask = 1;
    uint32_t startIndex = 0;
    uint32_t primitiveCount = 0;

    bool operator==(const VX5TerrainPatchLayer&) const = default;
};
