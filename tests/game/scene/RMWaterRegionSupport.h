// RMWaterRegionSupport: path regions with water triangles, read from their map records as the map reader reads them.
#pragma once

#include "game/RMMapRecordBytes.h"
#include "game/scene/RMWaterSurface.h"
#include "game/units/RMPathRegion.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// A water region over the map square (x1, y1)-(x2, y2) whose water is the given vertices (three a
// triangle), read from a record of the newest map version.
inline std::unique_ptr<RMPathRegion> RMMakeWaterRegion(uint32_t id, float x1, float y1, float x2, float y2,
                                                       const std::vector<RMWaterVertex>& water)
{
    RMMapBytes bytes;
    bytes.U32(id).U32(RMPathRegion::FlagWater).U8(4);
    bytes.Point(x1, y1).Point(x2, y1).Point(x2, y2).Point(x1, y2);
    bytes.Point(0.5f * (x1 + x2), 0.5f * (y1 + y2)).F32(0.5f * std::max(x2 - x1, y2 - y1));
    bytes.U32(static_cast<uint32_t>(water.size()));
    for (const RMWaterVertex& vertex : water)
        bytes.F32(vertex.x).F32(vertex.y).F32(vertex.z).U32(vertex.colour);
    RMMapStream stream(bytes.Bytes());
    auto region = std::make_unique<RMPathRegion>(nullptr, 0);
    region->Read(stream.Reader(), RMPathRegion::LastMapVersion);
    return region;
}

// The two triangles of the map square (x1, y1)-(x2, y2) in one colour, at world (y, 0, x).
inline std::vector<RMWaterVertex> RMWaterSquare(float x1, float y1, float x2, float y2, uint32_t colour)
{
    std::vector<RMWaterVertex> water;
    for (const auto& [x, y] : {std::pair{x1, y1}, {x2, y1}, {x1, y2}, {x2, y1}, {x2, y2}, {x1, y2}})
        water.push_back({y, 0.0f, x, colour});
    return water;
}
