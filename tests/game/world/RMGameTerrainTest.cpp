// Tests of the game's terrain, grid and region queries, its patch refresh queues and the upward light direction.
#include "game/world/RMGame.h"

#include "game/RMPatchWorldSupport.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMDirectionToAngles.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainPatchGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
class RMGameTerrainTest : public RMPatchWorldFixture
{
protected:
    // A rectangle region (x0, z0)-(x1, z1); edges 0 bottom (z0), 1 right (x1), 2 top (z1), 3 left (x0).
    RMPathRegion* AddRegion(uint32_t id, uint32_t flags, float x0, float z0, float x1, float z1,
                            RMWorldPatch* patch = nullptr)
    {
        auto region = std::make_unique<RMPathRegion>(nullptr, id);
        region->SetFlags(flags);
        region->SetOutline({VX5Vector(x0, z0), VX5Vector(x1, z0), VX5Vector(x1, z1), VX5Vector(x0, z1)});
        RMPathRegion* added = Game().AddPathRegion(std::move(region));
        if (patch != nullptr)
            patch->GetPathRegions().push_back(added);
        return added;
    }
};

TEST_F(RMGameTerrainTest, ShouldFindPatchesByGridPositionAndPosition)
{
    EXPECT_EQ(Patch(2, 1), Game().GetCellAt(VX5Vector(2 * PatchSize + 1.0f, PatchSize + 1.0f)));
    EXPECT_EQ(nullptr, Game().GetCellAt(VX5Vector(3 * PatchSize + 1.0f, 1.0f)));
    EXPECT_EQ(nullptr, Game().FindGridCell(3, 0));
    EXPECT_EQ(&m_type, Game().GetTerrainPatch(1, 1));
    EXPECT_EQ(nullptr, Game().GetTerrainPatch(0, 3));
}

TEST_F(RMGameTerrainTest, ShouldKeepCellIndexesInsideThePatchEverywhere)
{
    const float positions[] = {-50.0f, -0.001f, 0.0f, 11.5199f, 11.52f, 34.5599f, 34.56f, 34.57f, 1000.0f, 1.0e9f};
    for (const uint32_t n : {8u, 16u})
        for (const float x : positions)
            for (const float z : positions)
            {
                uint32_t column = 0;
                uint32_t row = 0;
                uint32_t cell = 0;
                Game().GetTerrainCell(x, z, column, row, cell, n);
                EXPECT_LT(cell, n * n) << x << ", " << z;
            }
}

TEST_F(RMGameTerrainTest, ShouldGiveTheSampleAtASamplePointWithOrWithoutCornerOnly)
{
    Engine().SetHeightScale(2.0f);
    // Sample (0, 0) of patch (1, 1) is 0; sample (3, 4) of every patch is 7.
    EXPECT_FLOAT_EQ(0.0f, Game().GetTerrainHeight(PatchSize, PatchSize, true));
    EXPECT_FLOAT_EQ(0.0f, Game().GetTerrainHeight(PatchSize, PatchSize, false));
    const float x = PatchSize + 3 * Spacing + 0.0001f;
    const float z = 4 * Spacing + 0.0001f;
    EXPECT_FLOAT_EQ(14.0f, Game().GetTerrainHeight(x, z, true));
    EXPECT_NEAR(14.0f, Game().GetTerrainHeight(x, z, false), 0.01f);
}

TEST_F(RMGameTerrainTest, ShouldBlendTheFourSamplesOfTheCell)
{
    std::vector<int32_t> heights(Samples * Samples, 10);
    for (uint32_t j = 0; j < Samples; ++j)
        heights[j * Samples + 1] = 20;
    m_type.SetHeights(heights, Samples, Samples);
    EXPECT_FLOAT_EQ(15.0f, Game().GetTerrainHeight(0.18f, 0.0f, false));
    EXPECT_FLOAT_EQ(10.0f, Game().GetTerrainHeight(0.18f, 0.0f, true));
    EXPECT_FLOAT_EQ(15.0f, Game().SampleTerrainAt(0.18f, 0.0f));
}

TEST_F(RMGameTerrainTest, ShouldFollowAPlaneOfSamplesBetweenThem)
{
    // Samples i + j: the height is x / s + z / s within the patch.
    const float x = 2 * PatchSize + 5.3f;
    const float z = PatchSize + 2.9f;
    EXPECT_NEAR(5.3f / Spacing + 2.9f / Spacing, Game().GetTerrainHeight(x, z, false), 0.001f);
}

TEST_F(RMGameTerrainTest, ShouldGiveZeroOutsideThePatchMap)
{
    EXPECT_EQ(0.0f, Game().GetTerrainHeight(3 * PatchSize + 2.0f, 1.0f, false));
    EXPECT_EQ(0.0f, Game().GetTerrainHeight(1.0f, 100.0f, true));
    EXPECT_EQ(0.0f, Game().SampleTerrainAt(1000.0f, 1000.0f));
}

// The terrain engine holds a patch at (0, 0) with a mesh of its own over a ground that rises along
// world x, which is map y: 10 a sample, so 320 across the patch, the height at map y being
// y / 0.36 x 10.
class RMGameTerrainMeshTest : public RMGameTerrainTest
{
protected:
    RMGameTerrainMeshTest() : m_meshType(nullptr, nullptr)
    {
        m_meshType.SetGrid(VX5TerrainPatchGrid{.width = Samples, .height = Samples, .spacing = Spacing});
        std::vector<int32_t> heights(Samples * Samples);
        for (uint32_t j = 0; j < Samples; ++j)
            for (uint32_t i = 0; i < Samples; ++i)
                heights[j * Samples + i] = static_cast<int32_t>(10 * j);
        m_meshType.SetHeights(std::move(heights), Samples, Samples);
        m_meshType.SetSplat(std::vector<uint8_t>(Samples * Samples, 0));
    }
    // The patches go before their type does.
    ~RMGameTerrainMeshTest() override { Game().SetTerrainEngine(std::make_unique<VX5TerrainEngine>()); }

    // Keys of the corners (i, j) = (0, 0), (32, 0), (0, 32), (32, 32) at two bytes a sample; the
    // first triangle covers the half nearer the origin, the second the rest.
    void AddMeshPatch(std::vector<uint16_t> indices)
    {
        auto* patch = new VX5EntityTerrainPatch(&m_meshType);
        patch->SetMesh({}, std::move(indices), {0, 32, 32 * 66, 32 * 66 + 32});
        Engine().AddPatch(0, 0, patch, false);
        patch->BuildVertexStreams();
    }

    VX5EntityTerrainPatchType m_meshType;
};

TEST_F(RMGameTerrainMeshTest, ShouldTakeTheHeightOfThePatchMeshUnderTheWorldPosition)
{
    AddMeshPatch({0, 2, 1, 1, 2, 3});
    const struct
    {
        float x;
        float y;
    } positions[] = {{5.0f, 2.88f}, {11.0f, 0.36f}, {0.5f, 11.0f}, {7.2f, 7.2f}};
    for (const auto& [x, y] : positions)
        EXPECT_NEAR(y / Spacing * 10.0f, Game().SampleTerrainAt(x, y), 0.01f) << x << ", " << y;
    // The blended ground height of the game's own patch data there is another one.
    EXPECT_GT(std::fabs(Game().GetTerrainHeight(11.0f, 0.5f, false) - Game().SampleTerrainAt(11.0f, 0.5f)), 1.0f);
}

TEST_F(RMGameTerrainMeshTest, ShouldGiveZeroWhereThePatchMeshHasNoTriangle)
{
    AddMeshPatch({0, 2, 1});
    EXPECT_NEAR(2.0f / Spacing * 10.0f, Game().SampleTerrainAt(2.0f, 2.0f), 0.01f);
    EXPECT_EQ(0.0f, Game().SampleTerrainAt(10.0f, 10.0f));
}

TEST_F(RMGameTerrainMeshTest, ShouldBlendTheGroundWhereTheEnginePatchHasNoMesh)
{
    Engine().AddPatch(0, 0, new VX5EntityTerrainPatch(&m_meshType), false);
    EXPECT_EQ(Game().GetTerrainHeight(5.0f, 3.0f, false), Game().SampleTerrainAt(5.0f, 3.0f));
}

TEST_F(RMGameTerrainTest, ShouldReuseTheCachedTerrainDataWhileInThePatch)
{
    uint32_t column = 0;
    uint32_t row = 0;
    const VX5EntityTerrainPatchType* data = nullptr;
    const float z = 4 * Spacing + 0.0001f;
    EXPECT_FLOAT_EQ(7.0f, Game().GetTerrainHeightCached(PatchSize + 3 * Spacing + 0.0001f, z, column, row, data));
    EXPECT_EQ(1u, column);
    EXPECT_EQ(0u, row);
    EXPECT_EQ(&m_type, data);

    // The cached data answers while the position stays in patch (1, 0), even another type's.
    VX5EntityTerrainPatchType other(nullptr, nullptr);
    std::vector<int32_t> flat(Samples * Samples, 3);
    other.SetHeights(flat, Samples, Samples);
    data = &other;
    EXPECT_FLOAT_EQ(3.0f, Game().GetTerrainHeightCached(PatchSize + 1.0f, 1.0f, column, row, data));
    // Another patch is looked up.
    EXPECT_FLOAT_EQ(7.0f, Game().GetTerrainHeightCached(3 * Spacing + 0.0001f, z, column, row, data));
    EXPECT_EQ(0u, column);
    EXPECT_EQ(&m_type, data);

    // No patch: 0.0, the cache keeps null and its old position.
    EXPECT_EQ(0.0f, Game().GetTerrainHeightCached(100.0f, 1.0f, column, row, data));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0u, column);
    EXPECT_EQ(0u, row);
}

TEST_F(RMGameTerrainTest, ShouldFindRegionsByIdAndTheFirstHoldingAPoint)
{
    RMPathRegion* big = AddRegion(4, 0x03, 0.0f, 0.0f, 11.0f, 11.0f, Patch(0, 0));
    RMPathRegion* small = AddRegion(9, 0x03, 1.0f, 1.0f, 3.0f, 3.0f, Patch(0, 0));
    EXPECT_EQ(small, Game().FindPathRegionById(9));
    EXPECT_EQ(nullptr, Game().FindPathRegionById(5));
    // List order, not the smallest.
    EXPECT_EQ(big, Game().FindPathRegionAt(VX5Vector(2.0f, 2.0f)));
    EXPECT_EQ(nullptr, Game().FindPathRegionAt(VX5Vector(11.2f, 11.2f)));
    EXPECT_EQ(nullptr, Game().FindPathRegionAt(VX5Vector(100.0f, 2.0f)));
    // Regions of another patch are not searched.
    EXPECT_EQ(nullptr, Game().FindPathRegionAt(VX5Vector(PatchSize + 2.0f, 2.0f)));
}

TEST_F(RMGameTerrainTest, ShouldFindTheRegionOfAPointOnAPatchBorder)
{
    // Four regions, one a patch, meeting at (PatchSize, PatchSize).
    RMPathRegion* lowerLeft = AddRegion(1, 0x01, 0.0f, 0.0f, PatchSize, PatchSize, Patch(0, 0));
    RMPathRegion* lowerRight = AddRegion(2, 0x01, PatchSize, 0.0f, 2 * PatchSize, PatchSize, Patch(1, 0));
    RMPathRegion* upperLeft = AddRegion(3, 0x01, 0.0f, PatchSize, PatchSize, 2 * PatchSize, Patch(0, 1));
    AddRegion(4, 0x01, PatchSize, PatchSize, 2 * PatchSize, 2 * PatchSize, Patch(1, 1));
    // On the lower edge of the upper regions, the left edge of the right ones, and their corner.
    EXPECT_EQ(lowerLeft, Game().FindPathRegionAt(VX5Vector(5.0f, PatchSize)));
    EXPECT_EQ(lowerRight, Game().FindPathRegionAt(VX5Vector(PatchSize + 5.0f, PatchSize)));
    EXPECT_EQ(lowerLeft, Game().FindPathRegionAt(VX5Vector(PatchSize, 5.0f)));
    EXPECT_EQ(upperLeft, Game().FindPathRegionAt(VX5Vector(PatchSize, PatchSize + 5.0f)));
    EXPECT_EQ(lowerLeft, Game().FindPathRegionAt(VX5Vector(PatchSize, PatchSize)));
    // Off the regions' outlines nothing is found across the border.
    EXPECT_EQ(nullptr, Game().FindPathRegionAt(VX5Vector(-0.0005f, 5.0f)));
}

struct BlockCase
{
    uint32_t flags;
    uint32_t mode;
    bool blocked;
};

class RMGamePositionBlocked : public RMGameTerrainTest, public testing::WithParamInterface<BlockCase>
{
};

TEST_P(RMGamePositionBlocked, ShouldApplyTheMediumAndBarrierRules)
{
    AddRegion(1, GetParam().flags, 0.0f, 0.0f, 11.0f, 11.0f, Patch(0, 0));
    EXPECT_EQ(GetParam().blocked, Game().IsPositionBlocked(VX5Vector(5.0f, 5.0f), nullptr, GetParam().mode));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, RMGamePositionBlocked,
    testing::Values(BlockCase{0x01, 0x01, true}, BlockCase{0x01, 0x02, false}, BlockCase{0x02, 0x02, true},
                    BlockCase{0x02, 0x01, false}, BlockCase{0x03, 0x01, false}, BlockCase{0x03, 0x02, false},
                    BlockCase{0x03, 0x03, false}, BlockCase{0x00, 0x00, true}, BlockCase{0x83, 0x00, true},
                    BlockCase{0x07, 0x04, true}, BlockCase{0x07, 0x00, false}, BlockCase{0x43, 0x10, true},
                    BlockCase{0x43, 0x04, false}, BlockCase{0x11, 0x02, true}, BlockCase{0x11, 0x0A, false},
                    BlockCase{0x13, 0x08, false}, BlockCase{0x13, 0x00, true}));

TEST_F(RMGameTerrainTest, ShouldTakeTheHintOnlyWhenItHoldsThePosition)
{
    AddRegion(1, 0x03, 0.0f, 0.0f, 11.0f, 11.0f, Patch(0, 0));
    RMPathRegion* closed = AddRegion(2, 0x80, 2.0f, 2.0f, 4.0f, 4.0f);
    EXPECT_TRUE(Game().IsPositionBlocked(VX5Vector(3.0f, 3.0f), closed, 0));
    EXPECT_FALSE(Game().IsPositionBlocked(VX5Vector(6.0f, 6.0f), closed, 0));
    EXPECT_TRUE(Game().IsPositionBlocked(VX5Vector(11.3f, 6.0f), nullptr, 0));
}

// The region the test hands on is the one a unit placed there takes: the hint while it holds the
// point, else the grid's first region holding it; null where none does.
TEST_F(RMGameTerrainTest, ShouldHandOnTheRegionHoldingThePosition)
{
    RMPathRegion* open = AddRegion(1, 0x03, 0.0f, 0.0f, 11.0f, 11.0f, Patch(0, 0));
    RMPathRegion* closed = AddRegion(2, 0x80, 2.0f, 2.0f, 4.0f, 4.0f);
    struct Case
    {
        VX5Vector point;
        RMPathRegion* hint;
        RMPathRegion* holding;
        bool blocked;
    };
    const Case cases[] = {{VX5Vector(3.0f, 3.0f), closed, closed, true},
                          {VX5Vector(3.0f, 3.0f), nullptr, open, false},
                          {VX5Vector(6.0f, 6.0f), closed, open, false},
                          {VX5Vector(6.0f, 6.0f), open, open, false},
                          {VX5Vector(11.3f, 6.0f), open, nullptr, true}};
    for (const Case& c : cases)
    {
        RMPathRegion* holding = closed;
        EXPECT_EQ(c.blocked, Game().IsPositionBlocked(c.point, c.hint, 0, holding));
        EXPECT_EQ(c.holding, holding);
        EXPECT_EQ(c.blocked, Game().IsPositionBlocked(c.point, c.hint, 0));
        const RMPathRegion* looked = c.hint != nullptr && c.hint->ContainsPoint(c.point)
                                         ? c.hint
                                         : Game().FindPathRegionAt(c.point);
        EXPECT_EQ(looked, holding);
    }
}

class RMGameLineBlocked : public RMGameTerrainTest
{
protected:
    RMGameLineBlocked()
    {
        m_a = AddRegion(1, 0x03, 1.0f, 1.0f, 5.0f, 5.0f, Patch(0, 0));
        m_b = AddRegion(2, 0x07, 5.0f, 1.0f, 9.0f, 5.0f, Patch(0, 0));
        m_c = AddRegion(3, 0x01, 1.0f, 5.0f, 5.0f, 9.0f, Patch(0, 0));
        RMPathRegion::LinkEdges(*m_a, 1, *m_b, 3);
        RMPathRegion::LinkEdges(*m_a, 2, *m_c, 0);
        // Below A: an edge whose record names no region.
        m_a->SetEdge(0, nullptr);
    }

    RMPathRegion* m_a;
    RMPathRegion* m_b;
    RMPathRegion* m_c;
};

TEST_F(RMGameLineBlocked, ShouldAnswerFalseInsideTheStartRegionWithStopAtFrom)
{
    VX5Vector stop(99.0f, 99.0f);
    EXPECT_FALSE(Game().IsLineBlocked(VX5Vector(2.0f, 2.0f), VX5Vector(4.0f, 3.0f), nullptr, 0x02, &stop, nullptr));
    EXPECT_FLOAT_EQ(2.0f, stop.x);
    EXPECT_FLOAT_EQ(2.0f, stop.y);
}

TEST_F(RMGameLineBlocked, ShouldBlockAModeOfBothMediaEvenOnOpenGround)
{
    EXPECT_TRUE(Game().IsLineBlocked(VX5Vector(2.0f, 2.0f), VX5Vector(4.0f, 3.0f), nullptr, 0x03, nullptr, nullptr));
}

TEST_F(RMGameLineBlocked, ShouldCrossIntoTheNeighbourAndReportItsFlags)
{
    VX5Vector stop;
    uint32_t flags = 0;
    EXPECT_FALSE(Game().IsLineBlocked(VX5Vector(2.0f, 3.0f), VX5Vector(8.0f, 3.0f), nullptr, 0x02, &stop, &flags));
    EXPECT_FLOAT_EQ(5.0f, stop.x);
    EXPECT_FLOAT_EQ(3.0f, stop.y);
    EXPECT_EQ(0x07u, flags);
}

TEST_F(RMGameLineBlocked, ShouldStopAtTheCrossingWhenTheNeighbourRefusesTheMode)
{
    VX5Vector stop;
    uint32_t flags = 0;
    // B has 0x04 and refuses a mode with 0x04.
    EXPECT_TRUE(Game().IsLineBlocked(VX5Vector(2.0f, 3.0f), VX5Vector(8.0f, 3.0f), nullptr, 0x06, &stop, &flags));
    EXPECT_FLOAT_EQ(5.0f, stop.x);
    EXPECT_EQ(0x07u, flags);
    // C is of the first medium only and refuses a mode that has it.
    EXPECT_TRUE(Game().IsLineBlocked(VX5Vector(3.0f, 2.0f), VX5Vector(3.0f, 8.0f), nullptr, 0x01, &stop, &flags));
    EXPECT_FLOAT_EQ(5.0f, stop.y);
    EXPECT_EQ(0x01u, flags);
    EXPECT_FALSE(Game().IsLineBlocked(VX5Vector(3.0f, 2.0f), VX5Vector(3.0f, 8.0f), nullptr, 0x02, &stop, &flags));
}

TEST_F(RMGameLineBlocked, ShouldStopAtTheCrossingWhenLeavingThroughAnEdgeWithoutNeighbour)
{
    // Every edge has its record; B's right edge names no region.
    VX5Vector stop;
    uint32_t flags = 99;
    EXPECT_TRUE(Game().IsLineBlocked(VX5Vector(6.0f, 3.0f), VX5Vector(10.0f, 3.0f), nullptr, 0x02, &stop, &flags));
    EXPECT_FLOAT_EQ(9.0f, stop.x);
    EXPECT_FLOAT_EQ(3.0f, stop.y);
    EXPECT_EQ(0u, flags);
}

TEST_F(RMGameLineBlocked, ShouldCrossOneSidedLinksWithoutAnEdgeBack)
{
    // B's link back to A is dropped: A still leads into B, and the walk in B has no entry edge.
    m_b->SetEdge(3, nullptr);
    VX5Vector stop;
    uint32_t flags = 0;
    EXPECT_FALSE(Game().IsLineBlocked(VX5Vector(2.0f, 3.0f), VX5Vector(8.0f, 3.0f), nullptr, 0x02, &stop, &flags));
    EXPECT_FLOAT_EQ(5.0f, stop.x);
    EXPECT_EQ(0x07u, flags);
    // From B towards A nothing leads across.
    EXPECT_TRUE(Game().IsLineBlocked(VX5Vector(8.0f, 3.0f), VX5Vector(2.0f, 3.0f), nullptr, 0x02, &stop, &flags));
    EXPECT_FLOAT_EQ(5.0f, stop.x);
    EXPECT_EQ(0u, flags);
}

TEST_F(RMGameLineBlocked, ShouldBlockThroughAnEdgeThatNamesNoRegion)
{
    VX5Vector stop;
    uint32_t flags = 99;
    EXPECT_TRUE(Game().IsLineBlocked(VX5Vector(3.0f, 3.0f), VX5Vector(3.5f, 0.0f), nullptr, 0x02, &stop, &flags));
    EXPECT_FLOAT_EQ(1.0f, stop.y);
    EXPECT_EQ(0u, flags);
}

TEST_F(RMGameLineBlocked, ShouldBlockFromAPositionInNoRegion)
{
    VX5Vector stop;
    EXPECT_TRUE(Game().IsLineBlocked(VX5Vector(10.0f, 10.0f), VX5Vector(3.0f, 3.0f), nullptr, 0x02, &stop, nullptr));
    EXPECT_FLOAT_EQ(10.0f, stop.x);
}

// Walks that start on the outline of their hint region: inside it, on an edge it shares, on a
// corner it shares with two others, and on an edge that leads nowhere.
struct OutlineStartCase
{
    const char* name;
    char hint; // 'A', 'B' or 0 for none
    VX5Vector from;
    VX5Vector to;
    bool blocked;
};

class RMGameLineBlockedFromOutline : public RMGameLineBlocked,
                                     public testing::WithParamInterface<OutlineStartCase>
{
};

TEST_P(RMGameLineBlockedFromOutline, ShouldStartInTheHintAndLeaveOnlyWhereTheLineHeadsOut)
{
    const OutlineStartCase& c = GetParam();
    RMPathRegion* hint = c.hint == 'A' ? m_a : c.hint == 'B' ? m_b : nullptr;
    std::vector<const RMPathRegion*> walked;
    EXPECT_EQ(c.blocked, Game().IsLineBlocked(c.from, c.to, hint, 0x02, nullptr, nullptr, &walked));
    if (!c.blocked)
    {
        ASSERT_FALSE(walked.empty());
        // The last region walked holds the end, on its outline too.
        EXPECT_TRUE(walked.back()->ContainsPoint(c.to) || walked.back()->DistanceTo(c.to) < 1e-4f);
        if (hint != nullptr)
            EXPECT_EQ(walked.front(), hint);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMGameLineBlockedFromOutline,
    testing::Values(
        OutlineStartCase{"InsideIntoItself", 'A', {2.0f, 2.0f}, {4.0f, 3.0f}, false},
        OutlineStartCase{"InsideIntoTheNeighbour", 'A', {2.0f, 3.0f}, {8.0f, 3.0f}, false},
        // A's right edge is B's left: the inside test alone gives the point to A, the left edge to B.
        OutlineStartCase{"SharedEdgeBackIntoTheHint", 'A', {5.0f, 3.0f}, {3.0f, 3.0f}, false},
        OutlineStartCase{"SharedEdgeIntoTheNeighbour", 'A', {5.0f, 3.0f}, {8.0f, 3.0f}, false},
        OutlineStartCase{"SharedEdgeIntoTheHintFromTheOtherSide", 'B', {5.0f, 3.0f}, {8.0f, 3.0f}, false},
        OutlineStartCase{"SharedEdgeAcrossIntoTheOtherRegion", 'B', {5.0f, 3.0f}, {3.0f, 3.0f}, false},
        OutlineStartCase{"TopEdgeBackIntoTheHint", 'A', {3.0f, 5.0f}, {3.0f, 2.0f}, false},
        OutlineStartCase{"SharedCornerIntoTheHint", 'A', {5.0f, 5.0f}, {3.0f, 3.0f}, false},
        OutlineStartCase{"SharedCornerIntoTheRightNeighbour", 'A', {5.0f, 5.0f}, {7.0f, 3.0f}, false},
        OutlineStartCase{"SharedCornerIntoTheUpperNeighbour", 'A', {5.0f, 5.0f}, {3.0f, 8.0f}, false},
        // A's bottom edge leads nowhere: a line from it into A is open, one out of A is not.
        OutlineStartCase{"DeadEdgeIntoTheHint", 'A', {3.0f, 1.0f}, {3.0f, 3.0f}, false},
        OutlineStartCase{"DeadEdgeOutOfTheHint", 'A', {3.0f, 1.0f}, {3.0f, 0.0f}, true},
        // Along an edge the inside test leaves out, to a point on it: the line crosses no edge, yet it
        // has arrived within A.
        OutlineStartCase{"AlongTheDeadEdgeToAPointOnIt", 'A', {2.0f, 1.0f}, {4.0f, 1.0f}, false},
        OutlineStartCase{"AlongTheLeftEdgeToAPointOnIt", 'A', {1.0f, 2.0f}, {1.0f, 4.0f}, false},
        OutlineStartCase{"SharedEdgeWithoutHint", 0, {5.0f, 3.0f}, {3.0f, 3.0f}, false}),
    [](const testing::TestParamInfo<OutlineStartCase>& info) { return info.param.name; });

TEST_F(RMGameTerrainTest, ShouldGiveUpAfterFiftyRegions)
{
    // A row of 60 linked strips 0.15 wide.
    std::vector<RMPathRegion*> strips;
    for (uint32_t k = 0; k < 60; ++k)
    {
        const float x0 = 0.5f + 0.15f * static_cast<float>(k);
        strips.push_back(AddRegion(100 + k, 0x03, x0, 1.0f, x0 + 0.15f, 2.0f, Patch(0, 0)));
        if (k > 0)
            RMPathRegion::LinkEdges(*strips[k - 1], 1, *strips[k], 3);
    }
    const VX5Vector from(0.55f, 1.5f);
    const auto middle = [&](uint32_t k) { return VX5Vector(0.5f + 0.15f * (static_cast<float>(k) + 0.5f), 1.5f); };
    // The 50th region is the last one visited.
    EXPECT_FALSE(Game().IsLineBlocked(from, middle(49), nullptr, 0, nullptr, nullptr));
    VX5Vector stop;
    EXPECT_TRUE(Game().IsLineBlocked(from, middle(50), nullptr, 0, &stop, nullptr));
    EXPECT_NEAR(0.5f + 0.15f * 50.0f, stop.x, 0.001f);
    EXPECT_TRUE(Game().IsLineBlocked(from, middle(59), nullptr, 0, nullptr, nullptr));
}

class RMGameClearWidth : public RMGameTerrainTest
{
protected:
    // An open region (1, bottom)-(10, top) with closed regions beyond its bottom and top edges;
    // its side edges have no record.
    void Build(float bottom, float top)
    {
        m_open = AddRegion(1, 0x03, 1.0f, bottom, 10.0f, top, Patch(0, 0));
        RMPathRegion* below = AddRegion(2, 0x80, 1.0f, bottom - 1.0f, 10.0f, bottom);
        RMPathRegion* above = AddRegion(3, 0x80, 1.0f, top, 10.0f, top + 1.0f);
        RMPathRegion::LinkEdges(*m_open, 0, *below, 2);
        RMPathRegion::LinkEdges(*m_open, 2, *above, 0);
    }

    float Measure(float width) const
    {
        // Facing +x, the left is +z.
        return Game().MeasureClearWidth(VX5Vector(5.0f, 6.0f), nullptr, VX5Vector(1.0f, 0.0f), width, 0x02);
    }

    RMPathRegion* m_open = nullptr;
};

TEST_F(RMGameClearWidth, ShouldAnswerTheWholeWidthInOpenGround)
{
    Build(1.0f, 11.0f);
    EXPECT_FLOAT_EQ(4.0f, Measure(4.0f));
}

TEST_F(RMGameClearWidth, ShouldAnswerTwiceTheNearerWallWhenTheLeftIsBlocked)
{
    // Wall 2 to the left and 5 to the right.
    Build(1.0f, 8.0f);
    EXPECT_FLOAT_EQ(4.0f, Measure(20.0f));
}

TEST_F(RMGameClearWidth, ShouldAnswerTwiceTheNearerOfBothWalls)
{
    Build(4.5f, 8.0f);
    EXPECT_FLOAT_EQ(3.0f, Measure(20.0f));
}

TEST_F(RMGameClearWidth, ShouldAnswerTwiceTheRightWallWhenOnlyTheRightIsBlocked)
{
    Build(1.0f, 11.0f);
    EXPECT_FLOAT_EQ(10.0f, Measure(20.0f));
    EXPECT_FLOAT_EQ(8.0f, Measure(8.0f));
}

TEST_F(RMGameTerrainTest, ShouldTellWhetherASegmentMissesTheRegionsOfItsPatches)
{
    AddRegion(1, 0x03, 2.0f, 2.0f, 4.0f, 4.0f, Patch(0, 0));
    AddRegion(2, 0x03, PatchSize + 2.0f, 2.0f, PatchSize + 4.0f, 4.0f, Patch(1, 0));
    EXPECT_TRUE(Game().SegmentMissesPatchRegions(VX5Vector(5.0f, 5.0f), VX5Vector(8.0f, 6.0f)));
    EXPECT_FALSE(Game().SegmentMissesPatchRegions(VX5Vector(1.0f, 3.0f), VX5Vector(8.0f, 3.0f)));
    EXPECT_FALSE(Game().SegmentMissesPatchRegions(VX5Vector(8.0f, 3.0f), VX5Vector(PatchSize + 3.0f, 3.0f)));
    EXPECT_TRUE(Game().SegmentMissesPatchRegions(VX5Vector(8.0f, 8.0f), VX5Vector(PatchSize + 8.0f, 8.0f)));
    EXPECT_TRUE(Game().SegmentMissesPatchRegions(VX5Vector(50.0f, 8.0f), VX5Vector(60.0f, 8.0f)));
}

TEST_F(RMGameTerrainTest, ShouldCollectTheRegionsWhoseCentresThePointReachesDirectly)
{
    RMPathRegion* a = AddRegion(1, 0x03, 1.0f, 1.0f, 5.0f, 5.0f, Patch(0, 0));
    RMPathRegion* b = AddRegion(2, 0x03, 5.0f, 1.0f, 9.0f, 5.0f, Patch(0, 0));
    RMPathRegion* closed = AddRegion(3, 0x80, 1.0f, 5.0f, 5.0f, 9.0f, Patch(0, 0));
    RMPathRegion::LinkEdges(*a, 1, *b, 3);
    RMPathRegion::LinkEdges(*a, 2, *closed, 0);
    const VX5Vector point(4.0f, 3.0f);
    EXPECT_FALSE(Game().IsRegionCentreObstructed(point, a, 0x02));
    // B's centre is reached, but the segment touches A's outline.
    EXPECT_TRUE(Game().IsRegionCentreObstructed(point, b, 0x02));
    EXPECT_TRUE(Game().IsRegionCentreObstructed(point, closed, 0x02));
    EXPECT_TRUE(Game().IsRegionCentreObstructed(point, nullptr, 0x02));

    std::vector<RMPathRegion*> open{b};
    Game().CollectOpenRegionsAt(point, open, 0x02);
    EXPECT_EQ((std::vector<RMPathRegion*>{b, a}), open);
    Game().CollectOpenRegionsAt(point, open, 0x02);
    EXPECT_EQ(2u, open.size());
    Game().CollectOpenRegionsAt(VX5Vector(100.0f, 100.0f), open, 0x02);
    EXPECT_EQ(2u, open.size());
}

TEST_F(RMGameTerrainTest, ShouldGrowTheRefreshRectanglesAndQueueEveryTime)
{
    const RMGame::PatchQueue& refresh = Game().GetPatchRefreshQueue();
    EXPECT_EQ(1023, refresh.minimum[0]);
    EXPECT_EQ(0, refresh.maximum[1]);
    Game().QueuePatchRefresh(Patch(1, 2));
    EXPECT_EQ(8 - 108, refresh.minimum[0]);
    EXPECT_EQ(16 - 56, refresh.minimum[1]);
    EXPECT_EQ(0, refresh.maximum[0]);
    EXPECT_EQ(0, refresh.maximum[1]);
    Game().QueuePatchRefresh(Patch(1, 2));
    EXPECT_EQ(2u, refresh.patches.size());

    // Large enough grid positions to pass the starting maximum.
    RMWorldPatch far(&m_type, 20, 10);
    Game().QueuePatchRefresh(&far);
    EXPECT_EQ(-100, refresh.minimum[0]);
    EXPECT_EQ(-40, refresh.minimum[1]);
    EXPECT_EQ(160 - 100, refresh.maximum[0]);
    EXPECT_EQ(80 - 48, refresh.maximum[1]);

    const RMGame::PatchQueue& dirty = Game().GetDirtyPatchQueue();
    Game().MarkPatchDirty(&far);
    Game().MarkPatchDirty(&far);
    EXPECT_TRUE(far.IsDirty());
    EXPECT_EQ(2u, dirty.patches.size());
    EXPECT_EQ(160 - 110, dirty.minimum[0]);
    EXPECT_EQ(80 - 58, dirty.minimum[1]);
    EXPECT_EQ(160 - 99, dirty.maximum[0]);
    EXPECT_EQ(80 - 47, dirty.maximum[1]);
    EXPECT_TRUE(refresh.patches.size() == 3u);
    Game().GetDirtyPatchQueue().patches.clear();
    Game().GetPatchRefreshQueue().patches.clear();
}

TEST_F(RMGameTerrainTest, ShouldKeepEachQueuedPatchOnceInMapOrderAndTheRectangle)
{
    RMWorldPatch far(&m_type, 20, 10);
    RMWorldPatch* queued[] = {&far, Patch(1, 2), Patch(0, 0), Patch(1, 2), &far, Patch(1, 2)};
    for (RMWorldPatch* patch : queued)
        Game().QueuePatchRefresh(patch);
    RMGame::PatchQueue& refresh = Game().GetPatchRefreshQueue();
    const RMGame::PatchQueue before = refresh;

    refresh.KeepDistinct();
    std::vector<RMWorldPatch*> expected{Patch(0, 0), Patch(1, 2), &far};
    std::sort(expected.begin(), expected.end(),
              [](const RMWorldPatch* a, const RMWorldPatch* b) { return a->GetKey() < b->GetKey(); });
    EXPECT_EQ(expected, refresh.patches);
    EXPECT_EQ(before.minimum[0], refresh.minimum[0]);
    EXPECT_EQ(before.minimum[1], refresh.minimum[1]);
    EXPECT_EQ(before.maximum[0], refresh.maximum[0]);
    EXPECT_EQ(before.maximum[1], refresh.maximum[1]);

    refresh.KeepDistinct();
    EXPECT_EQ(expected, refresh.patches) << "a queue of distinct patches stays as it is";
    refresh.patches.clear();
}

struct AngleCase
{
    VX5Vector3D direction;
    VX5Vector3D expected;
};

class RMDirectionToAnglesTest : public testing::TestWithParam<AngleCase>
{
};

TEST_P(RMDirectionToAnglesTest, ShouldKeepTheHeadingAndRaiseThePitch)
{
    const VX5Vector3D v = DirectionToAngles(GetParam().direction);
    EXPECT_NEAR(GetParam().expected.x, v.x, 0.0005f);
    EXPECT_NEAR(GetParam().expected.y, v.y, 0.0005f);
    EXPECT_NEAR(GetParam().expected.z, v.z, 0.0005f);
    EXPECT_NEAR(1.0f, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, RMDirectionToAnglesTest,
    testing::Values(AngleCase{{1.0f, 0.0f, 0.0f}, {0.8674f, 0.4975f, 0.0f}},
                    AngleCase{{0.0f, 0.0f, 1.0f}, {0.0f, 0.4975f, 0.8674f}},
                    AngleCase{{1.0f, 0.4f, 0.0f}, {0.7272f, 0.6864f, 0.0f}},
                    AngleCase{{1.0f, -1.0f, 0.0f}, {0.8674f, 0.4975f, 0.0f}},
                    // Steeper than 45 degrees: held to 85 upwards, 35 downwards; no length: 35.
                    AngleCase{{0.0f, 1.0f, 0.0f}, {0.7087f, 0.7055f, 0.0f}},
                    AngleCase{{0.0f, -1.0f, 0.0f}, {0.8674f, 0.4975f, 0.0f}},
                    AngleCase{{0.0f, 0.0f, 0.0f}, {0.8674f, 0.4975f, 0.0f}},
                    AngleCase{{-1.0f, 2.0f, 0.0f}, {-0.7087f, 0.7055f, 0.0f}}));
} // namespace
