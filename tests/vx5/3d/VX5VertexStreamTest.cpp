// Tests of vertex elements and streams: the words of an element, key bytes, key words and strides.
#include "vx5/3d/VX5VertexStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct ElementCase
{
    const char* name;
    const char* usage;
    const char* type;
    uint32_t id;
    uint32_t usageValue;
    uint32_t usageIndex;
    uint32_t typeValue;
    uint32_t floatCount;
};

class VX5VertexElementWords : public testing::TestWithParam<ElementCase>
{
};

TEST_P(VX5VertexElementWords, ShouldReadTheWordsOfTheEntry)
{
    const ElementCase& c = GetParam();
    const VX5VertexElement element(c.name, c.usage, c.type);
    EXPECT_EQ(c.name, element.name);
    EXPECT_EQ(c.id, element.id);
    EXPECT_EQ(c.usageValue, element.usage);
    EXPECT_EQ(c.usageIndex, element.usageIndex);
    EXPECT_EQ(c.typeValue, element.type);
    EXPECT_EQ(c.floatCount, element.floatCount);
}

// The last digit of the usage word is its index, so "texcoord12" gives 2, while "texcoord2" as a
// name has an id of its own, 16. An empty type counts as float3 and an empty usage as usage 5.
INSTANTIATE_TEST_SUITE_P(Entries, VX5VertexElementWords,
                         testing::Values(ElementCase{"normal", "normal", "", 4, 3, 0, 2, 3},
                                         ElementCase{"position", "texcoord", "float3", 1, 5, 0, 2, 3},
                                         ElementCase{"texcoord", "texcoord12", "float2", 6, 5, 2, 1, 2},
                                         ElementCase{"texcoord2", "texcoord1", "float2", 16, 5, 1, 1, 2},
                                         ElementCase{"color", "color", "colour", 11, 10, 0, 4, 1},
                                         ElementCase{"", "", "", 1, 5, 0, 2, 3},
                                         ElementCase{"tangent", "tangent7", "float4", 7, 6, 7, 3, 4}));

// The byte is the id plus 32 for each float: 6 + 2 * 32 = 70 and 6 + 4 * 32 = 134.
TEST(VX5VertexStream, ShouldGiveEachElementItsKeyByte)
{
    EXPECT_EQ(70u, VX5VertexElement("texcoord", "texcoord", "float2").GetKeyByte());
    EXPECT_EQ(134u, VX5VertexElement("texcoord", "texcoord", "float4").GetKeyByte());
}

TEST(VX5VertexStream, ShouldPackFourKeyBytesToAWordLowestFirst)
{
    VX5VertexStream stream;
    const char* names[] = {"position", "normal", "texcoord", "color", "tangent"};
    const char* types[] = {"float3", "float3", "float2", "color", "float4"};
    for (int k = 0; k < 5; ++k)
        stream.AddElement(VX5VertexElement(names[k], names[k], types[k]));
    // position 1 + 96, normal 4 + 96, texcoord 6 + 64, color 11 + 32, tangent 7 + 128.
    ASSERT_EQ(2u, stream.GetKeys().size());
    // The first element takes the lowest byte: position 97 is 0x61, normal 100 is 0x64, texcoord
    // 70 is 0x46 and color 43 is 0x2B. The fifth element opens a second word.
    EXPECT_EQ(0x2B466461u, stream.GetKeys()[0]);
    EXPECT_EQ(135u, stream.GetKeys()[1]);
    EXPECT_EQ(13u, stream.GetFloatCount());
    // 3 + 3 + 2 + 1 + 4 floats make 13, at four bytes each.
    EXPECT_EQ(52u, stream.GetStride());
}

// The key byte holds id and float count but not the usage, so b equals a in spite of its other
// usage words. Swapping the two elements in c moves their bytes within the word and changes the
// key.
TEST(VX5VertexStream, ShouldGiveEqualKeysOnlyToTheSameElementsInTheSameOrder)
{
    VX5VertexStream a;
    VX5VertexStream b;
    VX5VertexStream c;
    a.AddElement(VX5VertexElement("position", "position", "float3"));
    a.AddElement(VX5VertexElement("normal", "normal", "float3"));
    b.AddElement(VX5VertexElement("position", "texcoord", "float3"));
    b.AddElement(VX5VertexElement("normal", "position1", "float3"));
    c.AddElement(VX5VertexElement("normal", "normal", "float3"));
    c.AddElement(VX5VertexElement("position", "position", "float3"));
    EXPECT_EQ(a.GetKeys(), b.GetKeys());
    EXPECT_NE(a.GetKeys(), c.GetKeys());
}

TEST(VX5VertexStream, ShouldStartWithNoElementsAndNoKeys)
{
    const VX5VertexStream stream;
    EXPECT_FALSE(stream.IsMorph());
    EXPECT_TRUE(stream.GetKeys().empty());
    EXPECT_EQ(0u, stream.GetStride());
}
} // namespace
