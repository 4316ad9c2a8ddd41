// Tests of vertex declarations: which element lists make one, and the bytes each stream holds.
#include "platform/PlatformGraphicsVertexDeclaration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Elements = std::vector<PlatformVertexElement>;
using Type = PlatformDeclType;
using Usage = PlatformDeclUsage;

// The reason is compared word for word, including the position of the element and the number that
// was refused, so a change to the wording of Check has to be made here as well.
struct RefusedList
{
    const char* name;
    Elements elements;
    std::string reason;
};

class PlatformGraphicsVertexDeclarationRefusalTest : public testing::TestWithParam<RefusedList>
{
};

// Builds a list whose sole possible fault is its length. Each element gets its own pair of usage
// and usage index, so none counts as given twice, and the end marker is there. The count must not
// go above 80, because five usages of sixteen indices are all the table holds.
Elements Many(uint32_t count)
{
    // Sixteen indices of each of five usages.
    static constexpr Usage usages[] = {Usage::TexCoord, Usage::Colour, Usage::BlendWeight, Usage::Tangent,
                                       Usage::Binormal};
    Elements elements;
    // Element 17, for example, goes to stream 1 at offset 4 with the usage Colour and index 1.
    // Element 64, the first one too many, starts stream 4 at offset 0.
    for (uint32_t index = 0; index < count; ++index)
        elements.push_back({static_cast<uint16_t>(index / 16), static_cast<uint16_t>(index % 16 * 4),
                            Type::Float1, 0, usages[index / 16], static_cast<uint8_t>(index % 16)});
    elements.push_back(PlatformVertexElementEnd);
    return elements;
}
} // namespace

TEST_P(PlatformGraphicsVertexDeclarationRefusalTest, ShouldRefuseTheListWithItsReason)
{
    // Check answers with text and needs no declaration object, so a list can be tested before one
    // is made from it.
    EXPECT_EQ(GetParam().reason, PlatformGraphicsVertexDeclaration::Check(GetParam().elements));
}

// An element is given as stream, offset, type, method, usage and usage index. Each list has one
// fault, so the reason does not depend on the order in which Check looks for them. The Twice case
// puts its two elements in different streams: a pair of usage and index must be unique over the
// whole declaration, not just within a stream.
INSTANTIATE_TEST_SUITE_P(
    Lists, PlatformGraphicsVertexDeclarationRefusalTest,
    testing::Values(RefusedList{"NoEnd", {{0, 0, Type::Float3, 0, Usage::Position, 0}}, "no end marker"},
                    RefusedList{"Stream",
                                {{16, 0, Type::Float3, 0, Usage::Position, 0}, PlatformVertexElementEnd},
                                "element 0: stream 16 out of range"},
                    RefusedList{"Type",
                                {{0, 0, Type::Float3, 0, Usage::Position, 0},
                                 {0, 12, Type::Unused, 0, Usage::Normal, 0},
                                 PlatformVertexElementEnd},
                                "element 1: type 17 out of range"},
                    RefusedList{"Method",
                                {{0, 0, Type::Float3, 7, Usage::Position, 0}, PlatformVertexElementEnd},
                                "element 0: method 7 out of range"},
                    RefusedList{
                        "Usage",
                        {{0, 0, Type::Float3, 0, static_cast<Usage>(14), 0}, PlatformVertexElementEnd},
                        "element 0: usage 14 out of range"},
                    RefusedList{"UsageIndex",
                                {{0, 0, Type::Float3, 0, Usage::TexCoord, 16}, PlatformVertexElementEnd},
                                "element 0: usage index 16 out of range"},
                    RefusedList{"Offset",
                                {{0, 2, Type::Float3, 0, Usage::Position, 0}, PlatformVertexElementEnd},
                                "element 0: offset 2 is not a multiple of 4"},
                    RefusedList{"Twice",
                                {{0, 0, Type::Float3, 0, Usage::TexCoord, 1},
                                 {1, 0, Type::Float2, 0, Usage::TexCoord, 1},
                                 PlatformVertexElementEnd},
                                "element 1: usage 5 index 1 given twice"},
                    RefusedList{"TooMany", Many(65), "more than 64 elements"}),
    [](const testing::TestParamInfo<RefusedList>& info) { return std::string(info.param.name); });

TEST(PlatformGraphicsVertexDeclarationTest, ShouldKeepTheElementsBeforeTheEndMarker)
{
    // The element after the end marker is well formed and alone in stream 3, so reading past the
    // marker would show up in the number of elements and in the size of that stream.
    const Elements elements = {{0, 0, Type::Float3, 0, Usage::Position, 0},
                               {0, 12, Type::Colour, 0, Usage::Colour, 0},
                               {1, 8, Type::Float2, 0, Usage::TexCoord, 0},
                               PlatformVertexElementEnd,
                               {3, 0, Type::Float4, 0, Usage::Normal, 0}};
    ASSERT_EQ("", PlatformGraphicsVertexDeclaration::Check(elements));
    // Exactly 64 elements are allowed. The list has 65 entries, so the end marker is not counted
    // towards the limit.
    EXPECT_EQ("", PlatformGraphicsVertexDeclaration::Check(Many(64)));
    const PlatformGraphicsVertexDeclaration declaration(nullptr, elements);
    ASSERT_EQ(3u, declaration.GetElements().size());
    // The size runs from the start of the stream to the end of its furthest element. Stream 0 ends
    // at 12 + 4 = 16. Stream 1 has a single element of 8 bytes at offset 8, so it is 16 as well:
    // the unused bytes before an element count.
    EXPECT_EQ(16u, declaration.GetStreamSize(0));
    EXPECT_EQ(16u, declaration.GetStreamSize(1));
    // A stream that no element uses has size 0.
    EXPECT_EQ(0u, declaration.GetStreamSize(3));
    // Types and usages are written as numbers, so the text changes if the enumerators are
    // renumbered. The end marker and what follows it are left out.
    EXPECT_EQ(
        "stream 0 offset 0 type 2 method 0 usage 0 index 0; stream 0 offset 12 type 4 method 0 usage 10 "
        "index 0; stream 1 offset 8 type 1 method 0 usage 5 index 0",
        declaration.Describe());
}

TEST(PlatformGraphicsVertexDeclarationTest, ShouldGiveEveryTypeItsSize)
{
    // Size follows the packing and not the number of components: UDec3 and Dec3N keep three values
    // in 4 bytes, and Float16x4 takes half of what Float4 does. Unused has size 0, so it adds
    // nothing to a stream.
    const std::vector<std::pair<Type, uint32_t>> sizes = {
        {Type::Float1, 4},    {Type::Float2, 8},  {Type::Float3, 12}, {Type::Float4, 16},
        {Type::Colour, 4},    {Type::UByte4, 4},  {Type::Short2, 4},  {Type::Short4, 8},
        {Type::UByte4N, 4},   {Type::Short2N, 4}, {Type::Short4N, 8}, {Type::UShort2N, 4},
        {Type::UShort4N, 8},  {Type::UDec3, 4},   {Type::Dec3N, 4},   {Type::Float16x2, 4},
        {Type::Float16x4, 8}, {Type::Unused, 0}};
    // The type is printed as a number on failure, because a scoped enumeration does not convert to
    // one by itself.
    for (const auto& [type, size] : sizes)
        EXPECT_EQ(size, PlatformDeclTypeSize(type)) << static_cast<uint32_t>(type);
}
