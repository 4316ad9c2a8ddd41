// VX5TerrainPatchGrid: the sample layout every terrain patch of a map shares.
#pragma once

#include <cstddef>
#include <cstdint>

/*
 W samples along u (world z) and H along v (world x) per patch, neighbouring patches sharing their
 border samples; 8-bit unsigned or 16-bit signed height samples; the world distance between
 samples and the factor that turns a sample into a world height; the texture slots one mesh layer
 blends. The terrain engine holds the map's values and hands them to the patch types.
*/
struct VX5TerrainPatchGrid
{
    uint32_t width = 65;
    uint32_t height = 65;
    int32_t bitsPerSample = 16;
    float spacing = 30.0f;
    float heightScale = 1.0f;
    uint32_t slotsPerLayer = 3;

    // Bytes per height sample: 1 for 8-bit samples, else 2.
    uint32_t BytesPerSample() const { return bitsPerSample == 8 ? 1u : 2u; }
    // W x H.
    size_t SampleCount() const { return static_cast<size_t>(width) * height; }
    // The most indices a patch mesh may hold: W x H x 12.
    size_t IndexCapacity() const { return SampleCount() * 12; }
    // Whether every layer range a mesh of this grid may hold (its first index and its triangle
    // count) fits the 16 bits the map file gives it.
    bool FitsLayerRanges() const { return IndexCapacity() <= 0xFFFF; }

    bool operator==(const VX5TerrainPatchGrid&) const = default;
};
