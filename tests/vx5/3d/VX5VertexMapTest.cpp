// Tests of vertex maps: reading them from definitions, matching them to elements, and the searches.
#include "vx5/3d/VX5VertexMap.h"

#include "vx5/3d/VX5VertexElement.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// A tree holding one "vertexmap" element with the cursor on it.
std::unique_ptr<VX5ConfigNode> MapNode(const std::string& element)
{
    auto node = VX5ConfigNode::FromXMLText(nullptr, element);
    node->FirstChild("vertexmap");
    return node;
}

// The lookup follows the lowering: "Normal" becomes "normal", whose id is 4. Without value
// attributes the map has a name and an id but no data.
TEST(VX5VertexMap, ShouldLowerTheNameAndTakeItsIdWhenNoneIsGiven)
{
    auto node = MapNode(R"(<vertexmap name="Normal"/>)");
    const VX5VertexMap map(*node);
    EXPECT_EQ("normal", map.GetName());
    EXPECT_EQ(4u, map.GetId());
    EXPECT_FALSE(map.HasData());
}

// "uv" has no id of its own, so the map gets 1, the id that "position" has.
TEST(VX5VertexMap, ShouldGiveANameOutsideTheTableThePositionId)
{
    auto node = MapNode(R"(<vertexmap name="uv"/>)");
    EXPECT_EQ(1u, VX5VertexMap(*node).GetId());
}

TEST(VX5VertexMap, ShouldKeepAGivenId)
{
    auto node = MapNode(R"(<vertexmap id="16" name="normal"/>)");
    EXPECT_EQ(16u, VX5VertexMap(*node).GetId());
}

// Ten values at three per vertex make 10 / 3 = 3 whole vertices, so nine values stay and the tenth
// is dropped. GetFloat(2, 2) reaches value 2 * 3 + 2 = 8 counted from zero, which is 9.0.
TEST(VX5VertexMap, ShouldReadWholeVerticesAndDropTheRest)
{
    auto node =
        MapNode(R"(<vertexmap name="position" dimensions="3" usage="position" numvals="10" type="float">)"
                R"(1, 2, 3, 4, 5, 6, 7, 8, 9, 10</vertexmap>)");
    const VX5VertexMap map(*node);
    EXPECT_EQ(3u, map.GetVertexCount());
    EXPECT_EQ(9u, map.GetData().size());
    EXPECT_EQ(0u, map.GetUsage());
    EXPECT_FLOAT_EQ(9.0f, map.GetFloat(2, 2));
    EXPECT_TRUE(map.HasVertexCount(3));
    EXPECT_FALSE(map.HasVertexCount(4));
}

// The first value is 0xFF0000FF, too large for a signed 32-bit integer and too fine for a float,
// so it comes through exactly only when the colour usage is read as unsigned integers.
TEST(VX5VertexMap, ShouldReadPackedColoursForTheColourUsage)
{
    auto node = MapNode(R"(<vertexmap name="color" dimensions="1" usage="color" numvals="2" type="uint">)"
                        R"(4278190335, 16777215</vertexmap>)");
    const VX5VertexMap map(*node);
    ASSERT_EQ(2u, map.GetVertexCount());
    EXPECT_EQ(10u, map.GetUsage());
    EXPECT_EQ(4278190335u, map.GetData()[0]);
    EXPECT_EQ(16777215u, map.GetData()[1]);
}

// The word "surface" is no known usage and falls back to 5, the usage of "texcoord", and the
// values are read as floats rather than packed colours.
TEST(VX5VertexMap, ShouldReadFloatsWithTheTextureUsageForAnUnknownUsage)
{
    auto node = MapNode(R"(<vertexmap name="uv" dimensions="2" usage="surface" numvals="2" type="float">)"
                        R"(0.5, 0.25</vertexmap>)");
    const VX5VertexMap map(*node);
    EXPECT_EQ(5u, map.GetUsage());
    EXPECT_FLOAT_EQ(0.25f, map.GetFloat(0, 1));
}

struct MissingCase
{
    const char* what;
    const char* element;
};

class VX5VertexMapMissing : public testing::TestWithParam<MissingCase>
{
};

TEST_P(VX5VertexMapMissing, ShouldKeepNoDataWithoutTheAttribute)
{
    auto node = MapNode(GetParam().element);
    const VX5VertexMap map(*node);
    EXPECT_FALSE(map.HasData()) << GetParam().what;
    EXPECT_EQ(0u, map.GetVertexCount()) << GetParam().what;
}

// The last two cases have their attributes but still come to no vertices: zero dimensions give
// nothing to divide by, and 2 values at 3 per vertex make 2 / 3 = 0.
INSTANTIATE_TEST_SUITE_P(
    Attributes, VX5VertexMapMissing,
    testing::Values(
        MissingCase{"dimensions",
                    R"(<vertexmap name="n" usage="normal" numvals="3" type="float">1, 2, 3</vertexmap>)"},
        MissingCase{"usage",
                    R"(<vertexmap name="n" dimensions="3" numvals="3" type="float">1, 2, 3</vertexmap>)"},
        MissingCase{"numvals", R"(<vertexmap name="n" dimensions="3" usage="normal">1, 2, 3</vertexmap>)"},
        MissingCase{
            "a dimension",
            R"(<vertexmap name="n" dimensions="0" usage="normal" numvals="3" type="float">1, 2, 3</vertexmap>)"},
        MissingCase{
            "a whole vertex",
            R"(<vertexmap name="n" dimensions="3" usage="normal" numvals="2" type="float">1, 2</vertexmap>)"}));

struct ShortCase
{
    const char* element;
    const char* message;
};

class VX5VertexMapShort : public testing::TestWithParam<ShortCase>
{
};

// Load is called on a finished map instead of through the reading constructor, because a
// constructor that throws leaves no object whose state could be checked afterwards.
TEST_P(VX5VertexMapShort, ShouldRefuseAValueShorterThanItsCount)
{
    auto node = MapNode(GetParam().element);
    VX5VertexMap map("unread", 0, 0, 1, 0);
    try
    {
        map.Load(*node);
        FAIL() << "no exception";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(GetParam().message, error.what());
    }
    EXPECT_FALSE(map.HasData());
    EXPECT_EQ(0u, map.GetVertexCount());
}

// The second case promises 4000000000 values, about 16 GB at four bytes each, and has one. The
// expected error is a VX5Exception, so a std::bad_alloc from reserving that room first would pass
// the handler by and fail the test.
INSTANTIATE_TEST_SUITE_P(
    Values, VX5VertexMapShort,
    testing::Values(
        ShortCase{R"(<vertexmap name="p" dimensions="3" usage="position" numvals="6"/>)",
                  "Error loading vertex map data."},
        ShortCase{R"(<vertexmap name="p" dimensions="1" usage="normal" numvals="4000000000">1</vertexmap>)",
                  "Error loading vertex map data."},
        ShortCase{R"(<vertexmap name="c" dimensions="1" usage="color" numvals="4">1</vertexmap>)",
                  "Error loading color vertex map data."}));

// Four vertices of two values make 8, and SetFloat(3, 1) writes the last of them, index 3 * 2 + 1
// = 7. With zero vertices there is no data.
TEST(VX5VertexMap, ShouldMakeRoomForTheValuesOfAMapMadeInCode)
{
    VX5VertexMap map("texcoord", 6, 5, 2, 4);
    EXPECT_EQ(8u, map.GetData().size());
    map.SetFloat(3, 1, 0.75f);
    EXPECT_FLOAT_EQ(0.75f, map.GetFloat(3, 1));
    EXPECT_FALSE(VX5VertexMap("empty", 6, 5, 2, 0).HasData());
}

struct MatchCase
{
    uint32_t mapId;
    uint32_t mapUsage;
    const char* mapName;
    uint32_t elementId;
    uint32_t elementUsage;
    const char* elementName;
    bool matches;
};

class VX5VertexMapMatch : public testing::TestWithParam<MatchCase>
{
};

TEST_P(VX5VertexMapMatch, ShouldMatchByIdElseByUsageOrName)
{
    const MatchCase& c = GetParam();
    const VX5VertexMap map(c.mapName, c.mapId, c.mapUsage, 1, 0);
    // The fields are written one by one to get an id of 0; the constructor from words gives even
    // an empty name the id 1.
    VX5VertexElement element;
    element.id = c.elementId;
    element.usage = c.elementUsage;
    element.name = c.elementName;
    EXPECT_EQ(c.matches, map.MatchesElement(element));
}

// Ids decide as soon as either side has one: 4 against 6 fails although usage and name agree, and
// so does 0 against 4. Only when both ids are 0 does an equal usage or an equal name suffice.
INSTANTIATE_TEST_SUITE_P(Rules, VX5VertexMapMatch,
                         testing::Values(MatchCase{4, 3, "normal", 4, 0, "other", true},
                                         MatchCase{4, 3, "normal", 6, 3, "normal", false},
                                         MatchCase{0, 3, "normal", 4, 3, "normal", false},
                                         MatchCase{4, 3, "normal", 0, 3, "normal", false},
                                         MatchCase{0, 3, "a", 0, 3, "b", true},
                                         MatchCase{0, 3, "same", 0, 5, "same", true},
                                         MatchCase{0, 3, "a", 0, 5, "b", false}));

// Two maps share id 4, and both searches must answer the earlier one, so the order of the list
// matters. A search without a hit answers null.
TEST(VX5VertexMap, ShouldFindTheFirstMatchingMapInOrder)
{
    VX5VertexMapList maps;
    maps.push_back(std::make_unique<VX5VertexMap>("position", 1, 0, 3, 1));
    maps.push_back(std::make_unique<VX5VertexMap>("normal", 4, 3, 3, 1));
    maps.push_back(std::make_unique<VX5VertexMap>("normal2", 4, 3, 3, 1));
    const VX5VertexElement normal("normal", "normal", "float3");
    EXPECT_EQ(maps[1].get(), VX5FindVertexMapForElement(maps, normal));
    EXPECT_EQ(maps[1].get(), VX5FindVertexMapById(maps, 4));
    EXPECT_EQ(nullptr, VX5FindVertexMapById(maps, 6));
    EXPECT_EQ(nullptr, VX5FindVertexMapForElement(maps, VX5VertexElement("texcoord", "texcoord", "float2")));
}
} // namespace
