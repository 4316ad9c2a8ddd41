// PlatformGraphicsIndexedDraw: the checks that an indexed draw reads nothing outside its buffers, shared by
// every backend.
#pragma once

#include "platform/PlatformGraphicsStates.h"

#include <cstdint>
#include <vector>

// The arguments of DrawIndexedPrimitive: primCount primitives of the type from the indices from
// startIndex on; each index i names the vertex baseVertex + i of stream 0, and every index lies in
// minIndex .. minIndex + numVertices - 1.
struct PlatformIndexedDraw
{
    PlatformPrimitiveType type = PlatformPrimitiveType::TriangleList;
    int32_t baseVertex = 0;
    uint32_t minIndex = 0;
    uint32_t numVertices = 0;
    uint32_t startIndex = 0;
    uint32_t primCount = 0;
};

// Whether an index buffer can be made of length bytes (not 0, even), with usage
// PlatformUsageDynamic and PlatformUsageWriteOnly only and format PlatformFormatIndex16.
bool PlatformIndexBufferRequestValid(uint32_t length, uint32_t usage, uint32_t format);

// Whether the draw's indices lie inside the index buffer (indices: its bytes) and inside the range
// the draw names: at least one primitive of a known type, numVertices not 0, and the range's first
// vertex (baseVertex + minIndex, in firstVertex) not before stream 0's first. The vertices of that
// range are the backend's to check against the streams, as a draw of numVertices points from
// firstVertex on, so that vertex formats and declarations are checked alike.
bool PlatformIndexedDrawFits(const std::vector<uint8_t>& indices, const PlatformIndexedDraw& draw,
                             uint32_t& firstVertex);
