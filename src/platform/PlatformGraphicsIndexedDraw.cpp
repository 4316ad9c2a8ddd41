// PlatformGraphicsIndexedDraw: checking an indexed draw against its index and vertex buffers.
#include "platform/PlatformGraphicsIndexedDraw.h"

#include "platform/PlatformGraphicsIndexBuffer.h"
#include "platform/PlatformGraphicsVertexBuffer.h"

namespace
{
// Whether vertices first .. first + count - 1 of stream 0 lie inside its buffer.
bool VerticesFit(const PlatformGraphicsStateBlock& state, int64_t first, uint32_t count)
{
    const uint32_t vertexSize = PlatformFVFVertexSize(state.GetFVF());
    const PlatformGraphicsStateBlock::Stream& stream = state.GetStream(0);
    if (vertexSize == 0 || !stream.buffer || count == 0 || first < 0)
        return false;
    const uint64_t stride = PlatformStreamStride(stream, state.GetFVF());
    const uint64_t end =
        uint64_t{stream.offset} + (static_cast<uint64_t>(first) + count - 1) * stride + vertexSize;
    return end <= stream.buffer->GetLength();
}
} // namespace

bool PlatformIndexBufferRequestValid(uint32_t length, uint32_t usage, uint32_t format)
{
    return length != 0 && length % 2 == 0 && (usage & ~(PlatformUsageDynamic | PlatformUsageWriteOnly)) == 0 &&
           format == PlatformFormatIndex16;
}

bool PlatformIndexedDrawFits(const PlatformGraphicsStateBlock& state, const std::vector<uint8_t>& indices,
                             const PlatformIndexedDraw& draw)
{
    const uint32_t count = PlatformPrimitiveVertexCount(draw.type, draw.primCount);
    if (!state.GetIndices() || count == 0 || uint64_t{draw.startIndex} + count > indices.size() / 2)
        return false;
    if (!VerticesFit(state, int64_t{draw.baseVertex} + draw.minIndex, draw.numVertices))
        return false;
    const uint64_t end = uint64_t{draw.minIndex} + draw.numVertices;
    const uint8_t* index = indices.data() + size_t{draw.startIndex} * 2;
    for (uint32_t i = 0; i < count; ++i, index += 2)
    {
        const uint32_t value = index[0] | (uint32_t{index[1]} << 8);
        if (value < draw.minIndex || value >= end)
            return false;
    }
    return true;
}
