// PlatformGraphicsIndexedDraw: checking an indexed draw against its index buffer and the range of vertices it
// names.
#include "platform/PlatformGraphicsIndexedDraw.h"

#include "platform/PlatformGraphicsIndexBuffer.h"
#include "platform/PlatformGraphicsStateBlock.h"

#include <cstddef>

// Checks the request for an index buffer, then for a draw reads every index it would use and hands
// back the first vertex of its range.
bool PlatformIndexBufferRequestValid(uint32_t length, uint32_t usage, uint32_t format)
{
    return length != 0 && length % 2 == 0 &&
           (usage & ~(PlatformUsageDynamic | PlatformUsageWriteOnly)) == 0 && format == PlatformFormatIndex16;
}

bool PlatformIndexedDrawFits(const std::vector<uint8_t>& indices, const PlatformIndexedDraw& draw,
                             uint32_t& firstVertex)
{
    const uint32_t count = PlatformPrimitiveVertexCount(draw.type, draw.primCount);
    // Signed 64 bits, as baseVertex may be negative: -10 with minIndex 12 starts at vertex 2, with
    // minIndex 4 at -6, which is refused.
    const int64_t first = int64_t{draw.baseVertex} + draw.minIndex;
    if (count == 0 || draw.numVertices == 0 || first < 0 || first > UINT32_MAX ||
        uint64_t{draw.startIndex} + count > indices.size() / 2)
        return false;
    // The end is exclusive and summed in 64 bits, so it cannot wrap.
    const uint64_t end = uint64_t{draw.minIndex} + draw.numVertices;
    const uint8_t* index = indices.data() + size_t{draw.startIndex} * 2;
    for (uint32_t i = 0; i < count; ++i, index += 2)
    {
        const uint32_t value = index[0] | (uint32_t{index[1]} << 8);
        if (value < draw.minIndex || value >= end)
            return false;
    }
    firstVertex = static_cast<uint32_t>(first);
    return true;
}
