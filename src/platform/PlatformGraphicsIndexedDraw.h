// PlatformGraphicsIndexedDraw: the checks that an indexed draw reads nothing outside its buffers, shared by
// every backend.
#pragma once

#include "platform/PlatformGraphicsStateBlock.h"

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

// Whether the draw finds everything it reads: a vertex format with a position, stream 0 and an
// index buffer bound (indices: the index buffer's bytes), at least one primitive of a known type,
// all its indices inside the index buffer and inside the range the draw names, and that range of
// vertices (from baseVertex + minIndex on, numVertices of them, not 0) inside stream 0's buffer.
bool PlatformIndexedDrawFits(const PlatformGraphicsStateBlock& state, const std::vector<uint8_t>& indices,
                             const PlatformIndexedDraw& draw);
