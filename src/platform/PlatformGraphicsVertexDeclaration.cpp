/*
 * Checks lists of vertex elements, keeps the accepted ones and decides whether a range of vertices
 * lies inside the buffers a state block has bound. A device runs Check and builds the declaration
 * from the same list, which the constructor cuts at the end marker. GetStreamSize reduces the kept
 * elements to the bytes one vertex needs from a stream. The two fit functions rest on that size:
 * the draw form turns primitives into a vertex count and passes it to the range form, which
 * compares the end of the last vertex with the buffer's length.
 */
#include "platform/PlatformGraphicsVertexDeclaration.h"

#include "platform/PlatformGraphicsStateBlock.h"
#include "platform/PlatformGraphicsVertexBuffer.h"

#include <algorithm>
#include <set>
#include <utility>

uint32_t PlatformDeclTypeSize(PlatformDeclType type)
{
    switch (type)
    {
    case PlatformDeclType::Float1:
    case PlatformDeclType::Colour:
    case PlatformDeclType::UByte4:
    case PlatformDeclType::Short2:
    case PlatformDeclType::UByte4N:
    case PlatformDeclType::Short2N:
    case PlatformDeclType::UShort2N:
    case PlatformDeclType::UDec3:
    case PlatformDeclType::Dec3N:
    case PlatformDeclType::Float16x2:
        return 4;
    case PlatformDeclType::Float2:
    case PlatformDeclType::Short4:
    case PlatformDeclType::Short4N:
    case PlatformDeclType::UShort4N:
    case PlatformDeclType::Float16x4:
        return 8;
    case PlatformDeclType::Float3:
        return 12;
    case PlatformDeclType::Float4:
        return 16;
    case PlatformDeclType::Unused:
        return 0;
    }
    // A number outside the enumeration, possible through a cast, ends up here and counts as no
    // bytes.
    return 0;
}

std::string PlatformGraphicsVertexDeclaration::Check(const std::vector<PlatformVertexElement>& elements)
{
    // Spans the streams: usage 0 index 0 in stream 0 and again in stream 1 is a duplicate.
    std::set<std::pair<uint8_t, uint8_t>> usages;
    for (size_t index = 0; index < elements.size(); ++index)
    {
        const PlatformVertexElement& element = elements[index];
        // Tested before the count, so a list of exactly PlatformMaxVertexElements elements
        // followed by the marker passes. A marker at the front passes too and gives an empty
        // declaration, which no draw fits.
        if (element == PlatformVertexElementEnd)
            return std::string();
        const std::string which = "element " + std::to_string(index) + ": ";
        if (index >= PlatformMaxVertexElements)
            return "more than " + std::to_string(PlatformMaxVertexElements) + " elements";
        if (element.stream >= PlatformGraphicsStateBlock::MaxStreams)
            return which + "stream " + std::to_string(element.stream) + " out of range";
        // Unused is refused as well as the numbers above it.
        if (static_cast<uint32_t>(element.type) >= static_cast<uint32_t>(PlatformDeclType::Unused))
            return which + "type " + std::to_string(static_cast<uint32_t>(element.type)) + " out of range";
        if (element.method >= PlatformDeclMethodLimit)
            return which + "method " + std::to_string(element.method) + " out of range";
        if (static_cast<uint8_t>(element.usage) >= PlatformDeclUsageLimit)
            return which + "usage " + std::to_string(static_cast<uint32_t>(element.usage)) + " out of range";
        if (element.usageIndex >= PlatformDeclUsageIndexLimit)
            return which + "usage index " + std::to_string(element.usageIndex) + " out of range";
        if (element.offset % 4 != 0)
            return which + "offset " + std::to_string(element.offset) + " is not a multiple of 4";
        // emplace answers false in second when the pair is already in the set.
        if (!usages.emplace(static_cast<uint8_t>(element.usage), element.usageIndex).second)
            return which + "usage " + std::to_string(static_cast<uint32_t>(element.usage)) + " index " +
                   std::to_string(element.usageIndex) + " given twice";
    }
    return "no end marker";
}

PlatformGraphicsVertexDeclaration::PlatformGraphicsVertexDeclaration(
    const void* owner, const std::vector<PlatformVertexElement>& elements)
    : m_owner(owner)
{
    for (const PlatformVertexElement& element : elements)
    {
        if (element == PlatformVertexElementEnd)
            break;
        m_elements.push_back(element);
    }
}

uint32_t PlatformGraphicsVertexDeclaration::GetStreamSize(uint32_t stream) const
{
    uint32_t size = 0;
    // The furthest end counts, not the sum, as elements may come in any order or leave gaps:
    // Float3 at offset 0 and Colour at 12 give max(12, 16) = 16.
    for (const PlatformVertexElement& element : m_elements)
        if (element.stream == stream)
            size = std::max(size, static_cast<uint32_t>(element.offset) + PlatformDeclTypeSize(element.type));
    return size;
}

std::string PlatformGraphicsVertexDeclaration::Describe() const
{
    std::string text;
    for (const PlatformVertexElement& element : m_elements)
    {
        if (!text.empty())
            text += "; ";
        text += "stream " + std::to_string(element.stream) + " offset " + std::to_string(element.offset) +
                " type " + std::to_string(static_cast<uint32_t>(element.type)) + " method " +
                std::to_string(element.method) + " usage " +
                std::to_string(static_cast<uint32_t>(element.usage)) + " index " +
                std::to_string(element.usageIndex);
    }
    return text;
}

bool PlatformDeclarationDrawFits(const PlatformGraphicsVertexDeclaration& declaration,
                                 const PlatformGraphicsStateBlock& state, PlatformPrimitiveType type,
                                 uint32_t startVertex, uint32_t primCount)
{
    return PlatformDeclarationVerticesFit(declaration, state, startVertex,
                                          PlatformPrimitiveVertexCount(type, primCount));
}

bool PlatformDeclarationVerticesFit(const PlatformGraphicsVertexDeclaration& declaration,
                                    const PlatformGraphicsStateBlock& state, int64_t first, uint32_t count)
{
    if (count == 0 || first < 0 || declaration.GetElements().empty())
        return false;
    for (uint32_t index = 0; index < PlatformGraphicsStateBlock::MaxStreams; ++index)
    {
        const uint32_t size = declaration.GetStreamSize(index);
        if (size == 0)
            continue;
        const PlatformGraphicsStateBlock::Stream& stream = state.GetStream(index);
        if (!stream.buffer)
            return false;
        const uint64_t stride = stream.stride == 0 ? size : stream.stride;
        // The last vertex needs just its own bytes, not a whole stride. With offset 0, first 2,
        // count 3, stride 16 and size 12 the end is 0 + 4 * 16 + 12 = 76, and a buffer of 76 bytes
        // still fits. Vertex number times stride can pass 32 bits, hence the 64-bit terms.
        const uint64_t end =
            uint64_t{stream.offset} + (static_cast<uint64_t>(first) + count - 1) * stride + size;
        if (end > stream.buffer->GetLength())
            return false;
    }
    return true;
}
