// RMMapWriterSupport: what the tests' maps of their own making share: the side of a world patch of the map
// writer's grid and a square region over one patch.
#pragma once

#include "tools/RMMapWriter.h"

#include <cstdint>

// The side of a world patch of the map writer's grid: 32 cells of 0.36.
constexpr float RMMapPatchSide = 32 * 0.36f;

// A square region over patch (column, row) of the given flags.
inline RMMapWriter::Region RMSquareRegion(uint32_t id, uint32_t column, uint32_t row, uint32_t flags)
{
    const float x0 = static_cast<float>(column) * RMMapPatchSide;
    const float y0 = static_cast<float>(row) * RMMapPatchSide;
    RMMapWriter::Region region;
    region.id = id;
    region.flags = flags;
    region.points = {{x0, y0},
                     {x0 + RMMapPatchSide, y0},
                     {x0 + RMMapPatchSide, y0 + RMMapPatchSide},
                     {x0, y0 + RMMapPatchSide}};
    region.centre = VX5Vector(x0 + RMMapPatchSide / 2, y0 + RMMapPatchSide / 2);
    region.radius = RMMapPatchSide;
    return region;
}
