// Tests of the group preview's meshes: the bracket band round a preview row (its sections, colours, the open middle
// and the cut-short band), the join marker at each side of a target (one-sided or straddling, the refusals) and the
// preview callback that draws a row's brackets and its members' outlines within its index budget.
#include "game/brigades/RMBrigade.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMUnitTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Kind = RMFormationManager::PosType;
using Dir = RMFormationManager::LinkDir;
constexpr uint32_t Preview = 1;

/*
 Brigades of their own types with a formation 4 wide and 2 deep in every slot. The preview is aimed
 at the map's origin facing (0, -1), so that group coordinates (forward F, lateral L, those of the
 group's leader) lie at map (L, -F).
*/
class RMBrigadeGroupPreviewTest : public RMUnitFixture
{
protected:
    RMBrigadeGroupPreviewTest()
    {
        m_lineDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
        m_line = std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);
    }
    ~RMBrigadeGroupPreviewTest() override { m_brigades.clear(); }

    // A brigade at the lateral offset (and depth) of its group, its formation in every slot.
    RMSelfTypedBrigade& Member(float lateral, float forward = 0.0f, bool dummy = false)
    {
        RMSelfTypedBrigade& brigade = Brigade(0);
        brigade.dummy = dummy;
        for (uint32_t kind = 0; kind < RMFormationManager::Slots; ++kind)
        {
            std::unique_ptr<RMEntityFormation> formation(m_line->CreateFormation(8));
            formation->SetMeasurements(Width, Depth, 1.0f, 1.0f);
            brigade.GetFormationManager().SetFormation(kind, std::move(formation));
            brigade.GetFormationManager().SetGroupOffset(kind, VX5Vector(lateral, forward));
        }
        return brigade;
    }
    static inline const VX5Vector Origin{0.0f, 0.0f};
    static inline const VX5Vector Facing{0.0f, -1.0f};
    static void Link(RMBrigade& from, Dir dir, RMBrigade& to)
    {
        from.GetFormationManager().Link(dir, Preview, to.GetAnchorLink());
    }
    // Writes with room for so many vertices and indices.
    RMBrigade::OutlineWriter& Writer(uint32_t vertexRoom, uint32_t indexRoom)
    {
        m_vertices.assign(vertexRoom, RMBrigade::OutlineVertex{});
        m_indices.assign(indexRoom, 0);
        m_writer = RMBrigade::OutlineWriter{m_vertices.data(), vertexRoom, m_indices.data(), indexRoom};
        return m_writer;
    }
    // The map point a written vertex stands at.
    VX5Vector At(uint32_t vertex) const { return VX5Vector(m_vertices[vertex].z, m_vertices[vertex].x); }

    static constexpr float Width = 4.0f;
    static constexpr float Depth = 2.0f;
    std::vector<RMBrigade::OutlineVertex> m_vertices;
    std::vector<uint16_t> m_indices;
    RMBrigade::OutlineWriter m_writer;

private:
    ParsedDefinition m_lineDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
};

struct BracketCase
{
    std::string name;
    uint32_t kind;
    uint32_t alpha;
    float rowV;
    uint32_t indices;
};

class RMBrigadeRowBrackets : public RMBrigadeGroupPreviewTest, public testing::WithParamInterface<BracketCase>
{
};

// A row of two, lateral -2 to 7 and 0 to -2 deep: sections at 0.2, 0, -0.5, -1, -1.5, -2 and -2.2,
// six pairs of three quads, or, left open, the front and back pairs whole and the four between with
// their outer quads only.
TEST_P(RMBrigadeRowBrackets, ShouldBandTheRowInTheColourAndRowsOfItsKind)
{
    const BracketCase& c = GetParam();
    RMSelfTypedBrigade& first = Member(0.0f);
    RMSelfTypedBrigade& second = Member(5.0f);
    Link(first, Dir::right, second);
    RMBrigade::OutlineWriter& out = Writer(100, 200);
    EXPECT_TRUE(first.BuildRowBrackets(out, c.kind, Preview, &Origin, &Facing));
    EXPECT_EQ(28u, out.vertexCount);
    EXPECT_EQ(c.indices, out.indexCount);
    EXPECT_EQ(c.alpha, m_vertices[0].colour >> 24);
    EXPECT_EQ(0xFFFFFFu, m_vertices[0].colour & 0xFFFFFFu);
    EXPECT_FLOAT_EQ(c.rowV, m_vertices[0].v);
    EXPECT_FLOAT_EQ(c.rowV + 0.125f, m_vertices[27].v) << "the back edge's row";
}

INSTANTIATE_TEST_SUITE_P(Kinds, RMBrigadeRowBrackets,
                         testing::Values(BracketCase{"Current", Kind::Current, 196, 0.75f, 108},
                                         BracketCase{"LocalTarget", Kind::LocalTarget, 255, 0.75f, 108},
                                         BracketCase{"GroupTarget", Kind::GroupTarget, 196, 0.875f, 84},
                                         BracketCase{"Preview", Kind::Preview, 255, 0.875f, 84}),
                         [](const testing::TestParamInfo<BracketCase>& info) { return info.param.name; });

TEST_F(RMBrigadeGroupPreviewTest, ShouldLayTheBandPointTwoOutsideTheRowsBounds)
{
    RMSelfTypedBrigade& first = Member(0.0f);
    RMSelfTypedBrigade& second = Member(5.0f);
    Link(first, Dir::right, second);
    RMBrigade::OutlineWriter& out = Writer(100, 200);
    ASSERT_TRUE(first.BuildRowBrackets(out, Kind::Preview, Preview, &Origin, &Facing));
    // The first section, 0.2 ahead of the front: from 0.2 left of the row to 0.2 right of it.
    const float across[4] = {-2.2f, -2.0f, 7.0f, 7.2f};
    for (uint32_t column = 0; column < 4; ++column)
    {
        EXPECT_NEAR(across[column], At(column).x, 1e-4f) << column;
        EXPECT_NEAR(-0.2f, At(column).y, 1e-4f) << column;
    }
    // The last, 0.2 behind the back.
    EXPECT_NEAR(2.2f, At(27).y, 1e-4f);
    EXPECT_NEAR(7.2f, At(27).x, 1e-4f);
}

TEST_F(RMBrigadeGroupPreviewTest, ShouldStopTheBandWhenTheRoomRunsOutKeepingWhatWasWritten)
{
    RMSelfTypedBrigade& first = Member(-2.5f);
    RMBrigade::OutlineWriter& out = Writer(10, 200);
    EXPECT_FALSE(first.BuildRowBrackets(out, Kind::Preview, Preview, &Origin, &Facing));
    EXPECT_EQ(8u, out.vertexCount) << "two whole sections fit, the third does not";
    EXPECT_EQ(18u, out.indexCount);
}

struct MarkerCase
{
    std::string name;
    uint32_t side;
    // A neighbour of the target on that side, and where it stands.
    bool neighbour;
    float neighbourLateral;
    float neighbourForward;
    uint32_t vertices;
    uint32_t indices;
};

class RMBrigadeJoinMarker : public RMBrigadeGroupPreviewTest, public testing::WithParamInterface<MarkerCase>
{
};

TEST_P(RMBrigadeJoinMarker, ShouldStraddleTheEdgeOnlyWhereSomethingStandsThere)
{
    const MarkerCase& c = GetParam();
    RMSelfTypedBrigade& target = Member(0.0f);
    if (c.neighbour)
        Link(target, static_cast<Dir>(c.side), Member(c.neighbourLateral, c.neighbourForward));
    RMSelfTypedBrigade& dragged = Member(0.0f);
    RMBrigade::OutlineWriter& out = Writer(100, 200);
    EXPECT_TRUE(dragged.BuildJoinMarker(out, &target, c.side, -1.0f, &Origin, &Facing));
    EXPECT_EQ(c.vertices, out.vertexCount);
    EXPECT_EQ(c.indices, out.indexCount);
    EXPECT_FLOAT_EQ(0.875f, m_vertices[0].v);
    EXPECT_FLOAT_EQ(1.0f, m_vertices[out.vertexCount - 1].v);
}

// The dragged brigade is 4 wide: at lateral -1 in front of a row of one at -1 its span -1 to 3 overlaps it, one at
// lateral 5 leaves it free.
INSTANTIATE_TEST_SUITE_P(
    Sides, RMBrigadeJoinMarker,
    testing::Values(MarkerCase{"RightAlone", Dir::right, false, 0.0f, 0.0f, 8, 18},
                    MarkerCase{"RightBesideANeighbour", Dir::right, true, 4.5f, 0.0f, 12, 36},
                    MarkerCase{"LeftAlone", Dir::left, false, 0.0f, 0.0f, 8, 18},
                    MarkerCase{"FrontAlone", Dir::front, false, 0.0f, 0.0f, 8, 18},
                    MarkerCase{"FrontOfARowInTheWay", Dir::front, true, -1.0f, 3.0f, 12, 36},
                    MarkerCase{"FrontOfARowWithRoom", Dir::front, true, 5.0f, 3.0f, 8, 18},
                    MarkerCase{"BehindAlone", Dir::behind, false, 0.0f, 0.0f, 8, 18}),
    [](const testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

TEST_F(RMBrigadeGroupPreviewTest, ShouldRunAFlankMarkerDownTheTargetsEdgeFromTheDragsDepth)
{
    RMSelfTypedBrigade& target = Member(0.0f);
    RMSelfTypedBrigade& dragged = Member(0.0f);
    RMBrigade::OutlineWriter& out = Writer(100, 200);
    ASSERT_TRUE(dragged.BuildJoinMarker(out, &target, Dir::right, -0.5f, &Origin, &Facing));
    // The right edge is at lateral 2: the line's vertex there, the other 0.25 further out.
    EXPECT_NEAR(2.0f, At(1).x, 1e-4f);
    EXPECT_FLOAT_EQ(0.1875f, m_vertices[1].u);
    EXPECT_NEAR(2.25f, At(0).x, 1e-4f);
    EXPECT_FLOAT_EQ(0.125f, m_vertices[0].u);
    // From the drag's depth back along the edge, as deep as the dragged brigade: forward -0.5 to -2.5.
    EXPECT_NEAR(0.5f, At(0).y, 1e-4f);
    EXPECT_NEAR(0.625f, At(2).y, 1e-4f);
    EXPECT_NEAR(2.5f, At(7).y, 1e-4f);
}

TEST_F(RMBrigadeGroupPreviewTest, ShouldRefuseAMarkerWithoutATargetOrRoom)
{
    RMSelfTypedBrigade& target = Member(0.0f);
    RMSelfTypedBrigade& dragged = Member(0.0f);
    EXPECT_FALSE(dragged.BuildJoinMarker(Writer(100, 200), nullptr, Dir::right, 0.0f, &Origin, &Facing));
    EXPECT_EQ(0u, m_writer.vertexCount);
    EXPECT_FALSE(dragged.BuildJoinMarker(Writer(7, 200), &target, Dir::right, 0.0f, &Origin, &Facing));
    EXPECT_EQ(0u, m_writer.vertexCount);
    // Room for the first gap's indices only: two sections and one quad are kept.
    RMBrigade::OutlineWriter& out = Writer(100, 8);
    EXPECT_FALSE(dragged.BuildJoinMarker(out, &target, Dir::right, 0.0f, &Origin, &Facing));
    EXPECT_EQ(4u, out.vertexCount);
    EXPECT_EQ(6u, out.indexCount);
}

TEST_F(RMBrigadeGroupPreviewTest, ShouldDrawTheRowsBracketsAndEachRealMembersOutlineWithinTheBudget)
{
    RMSelfTypedBrigade& leader = Member(0.0f, 0.0f, true);
    RMSelfTypedBrigade& first = Member(-2.5f);
    RMSelfTypedBrigade& second = Member(2.5f);
    Link(leader, Dir::behind, first);
    Link(first, Dir::right, second);
    RMBrigade::OutlineWriter& out = Writer(3000, 8000);
    EXPECT_TRUE(leader.DrawPreviewOutlines(out, &Origin, &Facing));
    const uint32_t drawn = out.indexCount;
    EXPECT_EQ(8000u, out.indexRoom) << "the writer's own room is given back";
    // The same pieces built one by one.
    RMBrigade::OutlineWriter& alone = Writer(3000, 8000);
    ASSERT_TRUE(first.BuildRowBrackets(alone, Kind::Preview, Preview, &Origin, &Facing));
    const uint32_t bracketIndices = alone.indexCount;
    ASSERT_TRUE(first.BuildFormationOutline(alone, Kind::Preview, Preview, 1, true, 0.0f, 0.0f, &Origin, &Facing));
    const uint32_t outlineIndices = alone.indexCount - bracketIndices;
    // The dummy draws nothing; the row's start draws its brackets, each member its outline with its slots.
    EXPECT_EQ(bracketIndices + 2 * outlineIndices, drawn);

    // With 100 of the 3,000 left the brackets fit and the outlines are cut short at the budget.
    RMBrigade::OutlineWriter& tight = Writer(3000, 8000);
    tight.indexCount = 2900;
    EXPECT_TRUE(leader.DrawPreviewOutlines(tight, &Origin, &Facing));
    EXPECT_GE(tight.indexCount, 2900 + bracketIndices);
    EXPECT_LE(tight.indexCount, 3000u) << "nothing past the preview's 3,000 indices";
}
} // namespace
