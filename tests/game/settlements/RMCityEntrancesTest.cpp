// Tests of the city's wall geometry and gate entrances, and of the exits brigades leave by.
#include "game/settlements/RMCityFixture.h"
#include "platform/PlatformDebugOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// Builds cities on hand-made path regions and checks what CacheEntrances derives from a wall
// outline and which way out FindExit and its relatives choose. The wall tests set up a city
// through Walled, cache it, then read the corner arrays, the entrances and the debug messages
// caught in m_debug. The exit tests write the entrances by hand, so their results rest on the
// choice and not on the wall geometry. Wall strength picks the route: at 1.0 the land exits are
// the gates, without walls they are the linked region edges. The last two tests reserve and check
// exits with a brigade's link.
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Tolerance = 1e-5f;
} // namespace

/*
 Beside the fixture's open region on patch (0, 0): on patch (1, 0) a city region [11.52, 17.28] x
 [0, 11.52] (id 10) whose east edge (edge 1, northwards) leads to an open region [17.28, 23.04] x
 [0, 11.52] (id 11); on patch (2, 0) a city region up to the world's east end (id 20), with no
 region beyond it.
*/
class RMCityEntrancesTest : public RMCityFixture
{
protected:
    // Region 20 gets no linked edge at all, which is what makes a gate there open onto nothing.
    // The debug sink is replaced last, after the regions exist, so m_debug starts with nothing
    // from their setup.
    RMCityEntrancesTest()
    {
        m_cityRegion = Region(10, {{11.52f, 0.0f}, {17.28f, 0.0f}, {17.28f, 11.52f}, {11.52f, 11.52f}},
                              RMPathRegion::FlagLand | RMPathRegion::FlagCity, 1, 0);
        m_outside = Region(11, {{17.28f, 0.0f}, {23.04f, 0.0f}, {23.04f, 11.52f}, {17.28f, 11.52f}},
                           RMPathRegion::FlagLand, 1, 0);
        // Edge k runs from corner k to the next one. Edge 1 of the city region goes from (17.28,
        // 0) to (17.28, 11.52) and edge 3 of its neighbour covers the same stretch southwards, so
        // the two numbers must follow the corner order of the outlines above.
        RMPathRegion::LinkEdges(*m_cityRegion, 1, *m_outside, 3);
        m_edgeRegion = Region(20, {{23.04f, 0.0f}, {34.56f, 0.0f}, {34.56f, 11.52f}, {23.04f, 11.52f}},
                              RMPathRegion::FlagLand | RMPathRegion::FlagCity, 2, 0);
        m_previousSink = PlatformSetDebugSink([this](const std::string& text) { m_debug.push_back(text); });
    }
    // The sink's lambda holds this fixture's address, so the earlier sink must be back before
    // m_debug is destroyed.
    ~RMCityEntrancesTest() override { PlatformSetDebugSink(m_previousSink); }

    // The game takes ownership of the region; the pointer kept here and in the patch's list only
    // refers to it. Column and row must name the patch that the outline lies on, since nothing
    // here derives them from the corners.
    RMPathRegion* Region(uint32_t id, std::vector<VX5Vector> outline, uint32_t flags, uint32_t column, uint32_t row)
    {
        auto region = std::make_unique<RMPathRegion>(nullptr, id);
        region->SetOutline(std::move(outline));
        region->SetFlags(flags);
        RMPathRegion* added = Game().AddPathRegion(std::move(region));
        Patch(column, row)->GetPathRegions().push_back(added);
        return added;
    }
    // A city named Korthen at the anchor with the wall points (x, y offset, gate), in the region.
    RMCity& Walled(const VX5Vector& anchor, const std::vector<RMCity::WallPoint>& points, RMPathRegion* region)
    {
        RMCity& city = City(anchor);
        // The name turns up in the debug messages and errors that the tests compare word for word.
        city.SetName(L"Korthen");
        city.wallPoints = points;
        city.SetRegion(region);
        // City() has already computed the radius without any wall points, so it is computed again
        // once the new ones are set.
        city.ComputeRadius();
        return city;
    }

    RMPathRegion* m_cityRegion = nullptr;
    RMPathRegion* m_outside = nullptr;
    RMPathRegion* m_edgeRegion = nullptr;
    // Messages are kept in the order they arrive, one element per call of the sink.
    std::vector<std::string> m_debug;

private:
    PlatformDebugSink m_previousSink;
};

TEST_F(RMCityEntrancesTest, ShouldTurnASquareWithOneGateIntoTowersAndAnEntranceBeyondTheRegionEdge)
{
    // The points run counterclockwise, starting with the gate at (17, 7.76). Its two edges face
    // north and east, so its normal is the diagonal between them. The region edge lies 0.28
    // further east, and on a diagonal that also means 0.28 further north: 7.76 + 0.28 = 8.04.
    RMCity& city = Walled(VX5Vector(15.0f, 5.76f),
                          {{2.0f, 2.0f, 0.5f, true}, {-2.0f, 2.0f, 0.0f, false}, {-2.0f, -2.0f, 0.0f, false},
                           {2.0f, -2.0f, 0.0f, false}},
                          m_cityRegion);
    city.CacheEntrances();

    // The four arrays run parallel to the wall points: index i in each belongs to wall point i,
    // gate or not.
    ASSERT_EQ(4u, city.towerTransforms.size());
    ASSERT_EQ(4u, city.towerInverseRotations.size());
    ASSERT_EQ(4u, city.cornerAngles.size());
    ASSERT_EQ(4u, city.outwardNormals.size());
    const float diagonal = std::sqrt(0.5f);
    EXPECT_NEAR(diagonal, city.outwardNormals[0].x, Tolerance) << "the corner faces away from the anchor";
    EXPECT_NEAR(diagonal, city.outwardNormals[0].y, Tolerance);
    EXPECT_NEAR(-diagonal, city.outwardNormals[2].x, Tolerance);
    EXPECT_NEAR(0.75f * Pi + 0.17453294f, city.cornerAngles[0], Tolerance);
    // The inward normal's angle is -3π/4: the tower turns by π/4 and stands at (y, height, x).
    const VX5Matrix turned = VX5Matrix::RotationY(Pi / 4.0f);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_NEAR(turned.m[r][c], city.towerTransforms[0].m[r][c], Tolerance) << r << "," << c;
            EXPECT_NEAR(VX5Matrix::RotationY(-Pi / 4.0f).m[r][c], city.towerInverseRotations[0].m[r][c], Tolerance);
        }
    // Row 3 holds the translation with the map's axes swapped: map y = 5.76 + 2 comes first, then
    // the wall point's height 0.5, then map x = 15 + 2.
    EXPECT_FLOAT_EQ(7.76f, city.towerTransforms[0].m[3][0]);
    EXPECT_FLOAT_EQ(0.5f, city.towerTransforms[0].m[3][1]);
    EXPECT_FLOAT_EQ(17.0f, city.towerTransforms[0].m[3][2]);
    // The inverse holds the rotation alone, without the tower's position.
    EXPECT_FLOAT_EQ(0.0f, city.towerInverseRotations[0].m[3][0]);

    // The way out from (17, 7.76) crosses x = 17.28 at y = 8.04; the entrance is 0.2 beyond.
    ASSERT_EQ(1u, city.entrances.size());
    EXPECT_NEAR(17.28f + 0.2f * diagonal, city.entrances[0].position.x, 1e-4f);
    EXPECT_NEAR(8.04f + 0.2f * diagonal, city.entrances[0].position.y, 1e-4f);
    // The facing is the normal of the crossed edge, (1, 0), and not the diagonal along which the
    // gate looks out.
    EXPECT_NEAR(1.0f, city.entrances[0].facing.x, Tolerance) << "across the crossed edge, out of the city";
    EXPECT_NEAR(0.0f, city.entrances[0].facing.y, Tolerance);
    EXPECT_FALSE(city.entrances[0].occupant.IsValid());
    EXPECT_TRUE(m_debug.empty());

    city.CacheEntrances();
    EXPECT_EQ(4u, city.towerTransforms.size()) << "caching again starts afresh";
    EXPECT_EQ(1u, city.entrances.size());
}

TEST_F(RMCityEntrancesTest, ShouldMakeNoEntranceForAGateWithNoRegionOutside)
{
    // The gate stands at 32 + 2.4 = 34.4, only 0.16 short of the region's east edge at 34.56. The
    // way out does cross an edge, but that edge is linked to no region.
    RMCity& city =
        Walled(VX5Vector(32.0f, 5.76f), {{2.4f, 0.0f, 0.0f, true}, {-2.0f, 2.0f, 0.0f, false}, {-2.0f, -2.0f, 0.0f, false}},
               m_edgeRegion);
    city.CacheEntrances();
    // The missing entrance costs only the entrance: the gate's own tower is still cached with the
    // other two.
    EXPECT_EQ(3u, city.towerTransforms.size());
    EXPECT_TRUE(city.entrances.empty());
    EXPECT_EQ(std::vector<std::string>{"Could not find adjacent region to city gate (Korthen)\n"}, m_debug);
}

// The gates' diagnostics: the entrance is still made, outside the wall when no edge is crossed.
TEST_F(RMCityEntrancesTest, ShouldReportAGateThatOpensIntoTheCityRegion)
{
    // The gate stands at 14 + 1 = 15 and faces east, 2.28 short of the edge at 17.28. A point 1.5
    // outside it, at 16.5, is therefore still in the city region and no edge has been crossed.
    RMCity& city = Walled(VX5Vector(14.0f, 5.76f),
                          {{1.0f, 0.0f, 0.0f, true}, {-1.0f, 1.0f, 0.0f, false}, {-1.0f, -1.0f, 0.0f, false}},
                          m_cityRegion);
    city.CacheEntrances();
    ASSERT_EQ(1u, city.entrances.size());
    EXPECT_NEAR(16.5f, city.entrances[0].position.x, Tolerance) << "1.5 outside the gate";
    EXPECT_NEAR(5.76f, city.entrances[0].position.y, Tolerance);
    EXPECT_NEAR(1.0f, city.entrances[0].facing.x, Tolerance);
    // Both messages are reported, in this order, and only the second ends with a line break.
    EXPECT_EQ((std::vector<std::string>{"Error caching city (Korthen) entrances. Entrance is inside city region.",
                                        "City (Korthen) entrance does not intersect region edge\n"}),
              m_debug);
}

TEST_F(RMCityEntrancesTest, ShouldCacheEveryNodeOfAnOutlineWithoutGatesAndNothingWithoutNodes)
{
    RMCity& city = Walled(VX5Vector(15.0f, 5.76f),
                          {{1.0f, 0.0f, 0.0f, false}, {-1.0f, 1.0f, 0.0f, false}, {-1.0f, -1.0f, 0.0f, false}},
                          m_cityRegion);
    city.CacheEntrances();
    EXPECT_EQ(3u, city.towerTransforms.size());
    EXPECT_EQ(3u, city.towerInverseRotations.size());
    EXPECT_EQ(3u, city.cornerAngles.size());
    EXPECT_EQ(3u, city.outwardNormals.size());
    EXPECT_TRUE(city.entrances.empty());

    // An empty outline has no corner to take a normal from, so caching must cope with zero nodes
    // and leave the arrays empty.
    RMCity& bare = Walled(VX5Vector(15.0f, 5.76f), {}, m_cityRegion);
    bare.CacheEntrances();
    EXPECT_TRUE(bare.towerTransforms.empty());
    EXPECT_TRUE(bare.outwardNormals.empty());
}

// A zero-length edge leaves the normal to the other edge; an outline folding back on itself faces
// the anchor, and a lone node at the anchor faces +x.
TEST_F(RMCityEntrancesTest, ShouldGiveDegenerateCornersADefinedNormal)
{
    struct Case
    {
        const char* what;
        std::vector<RMCity::WallPoint> points;
        // Expected normal of node 0, pointing out of the city. It is the opposite of the direction
        // the corner faces, so facing the anchor from (0, 2) reads (0, 1) here, and facing +x
        // reads (-1, 0).
        VX5Vector outward;
    };
    const std::vector<Case> cases = {
        {"two nodes at one place",
         {{2.0f, 2.0f, 0.0f, false}, {2.0f, 2.0f, 0.0f, false}, {-2.0f, 2.0f, 0.0f, false},
          {-2.0f, -2.0f, 0.0f, false}, {2.0f, -2.0f, 0.0f, false}},
         VX5Vector(1.0f, 0.0f)},
        {"an outline folding back", {{0.0f, 2.0f, 0.0f, false}, {0.0f, -2.0f, 0.0f, false}}, VX5Vector(0.0f, 1.0f)},
        {"a lone node at the anchor", {{0.0f, 0.0f, 0.0f, false}}, VX5Vector(-1.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RMCity& city = Walled(VX5Vector(15.0f, 5.76f), c.points, m_cityRegion);
        city.CacheEntrances();
        ASSERT_EQ(c.points.size(), city.outwardNormals.size());
        EXPECT_NEAR(c.outward.x, city.outwardNormals[0].x, Tolerance);
        EXPECT_NEAR(c.outward.y, city.outwardNormals[0].y, Tolerance);
        // A zero-length normal that was divided by its length would show up here as a NaN in the
        // angle and the tower's rotation.
        EXPECT_TRUE(std::isfinite(city.cornerAngles[0]));
        EXPECT_TRUE(std::isfinite(city.towerTransforms[0].m[0][0]));
    }
}

TEST_F(RMCityEntrancesTest, ShouldLeaveThroughTheNearestGateOfCompleteWalls)
{
    RMCity& city = Walled(VX5Vector(15.0f, 5.76f), {}, m_cityRegion);
    city.SetWalls(1.0f);
    // Gates 0 and 2 lie one unit either side of y = 6 on the same x, which sets up the tie tested
    // below; gate 1 is alone in the north.
    city.entrances = {{VX5Vector(18.0f, 5.0f), VX5Vector(1.0f, 0.0f), {}},
                      {VX5Vector(15.0f, 12.0f), VX5Vector(0.0f, 1.0f), {}},
                      {VX5Vector(18.0f, 7.0f), VX5Vector(1.0f, 0.0f), {}}};
    VX5Vector position;
    VX5Vector direction;
    // 99 is no valid gate here, so an index that FindExit left unwritten would not pass for a
    // result.
    uint32_t index = 99;
    ASSERT_EQ(1u, city.FindExit(VX5Vector(15.0f, 13.0f), position, direction, index, false, false));
    EXPECT_EQ(1u, index);
    EXPECT_FLOAT_EQ(12.0f, position.y);
    EXPECT_FLOAT_EQ(1.0f, direction.y);
    // From (20, 6) gates 0 and 2 are both the square root of 5 away. The lower index wins, so the
    // choice does not change from call to call.
    ASSERT_EQ(1u, city.FindExit(VX5Vector(20.0f, 6.0f), position, direction, index, false, false));
    EXPECT_EQ(0u, index) << "of two gates equally near, the first";

    float speed = 0.0f;
    uint32_t gate = 99;
    // From (20, 8) gate 2 is about 2.24 away, gate 0 about 3.61 and gate 1 about 6.40.
    ASSERT_TRUE(city.GetExitPosition(VX5Vector(20.0f, 8.0f), false, position, direction, speed, gate));
    EXPECT_EQ(2u, gate);
    EXPECT_FLOAT_EQ(1.25f, speed);
    // The offset is measured from the anchor: the nearest gate to (20, 4) is gate 0 at x = 18, and
    // 18 - 15 = 3.
    EXPECT_NEAR(3.0f, city.GetExitOffset(VX5Vector(20.0f, 4.0f), false).x, Tolerance);

    city.entrances.clear();
    EXPECT_EQ(0u, city.FindExit(VX5Vector(20.0f, 6.0f), position, direction, index, false, false))
        << "complete walls without gates have no land exit";
    // FindExit reports a missing exit by returning 0, whereas GetExitPosition raises an error that
    // names the city and the target.
    EXPECT_EQ(L"Could not find exit for city Korthen and target (1.00, 2.00)",
              ErrorOf([&] { city.GetExitPosition(VX5Vector(1.0f, 2.0f), false, position, direction, speed, gate); }));
}

TEST_F(RMCityEntrancesTest, ShouldLeaveAcrossTheRegionEdgeWithoutWallsOrByWater)
{
    RMCity& city = Walled(VX5Vector(15.0f, 5.76f), {}, m_cityRegion);
    VX5Vector position;
    VX5Vector direction;
    uint32_t index = 99;
    // The exit keeps the target's y = 5, the point of the edge nearest to the target, and moves
    // 0.5 beyond it: 17.28 + 0.5 = 17.78. The index is 0 although no gate is meant.
    ASSERT_EQ(1u, city.FindExit(VX5Vector(20.0f, 5.0f), position, direction, index, false, false));
    EXPECT_NEAR(17.78f, position.x, Tolerance) << "half a unit outside the edge";
    EXPECT_NEAR(5.0f, position.y, Tolerance);
    EXPECT_NEAR(1.0f, direction.x, Tolerance);
    EXPECT_EQ(0u, index);
    EXPECT_EQ(0u, city.FindExit(VX5Vector(20.0f, 5.0f), position, direction, index, true, false))
        << "no edge leads to water";

    city.SetWalls(1.0f);
    city.entrances = {{VX5Vector(15.0f, 12.0f), VX5Vector(0.0f, 1.0f), {}}};
    // The flags are replaced, not added to, so land is named again. The neighbour now counts for
    // both kinds of exit, and the edge that was refused by water above is accepted.
    m_outside->SetFlags(RMPathRegion::FlagLand | RMPathRegion::FlagWater);
    ASSERT_EQ(1u, city.FindExit(VX5Vector(20.0f, 3.0f), position, direction, index, true, false));
    EXPECT_NEAR(17.78f, position.x, Tolerance) << "by water the region edges, not the gates";
    EXPECT_NEAR(3.0f, position.y, Tolerance);
    // The last argument passes over the gates even for a land exit through complete walls;
    // otherwise the gate at (15, 12) would be the answer.
    ASSERT_EQ(1u, city.FindExit(VX5Vector(20.0f, 3.0f), position, direction, index, false, true));
    EXPECT_NEAR(17.78f, position.x, Tolerance) << "asked for the region only";
}

TEST_F(RMCityEntrancesTest, ShouldPutTheExitOfAShortEdgeBetweenBoundaryCornersAtItsMiddle)
{
    // Edge 1 is only 0.8 long, from (16, 12) to (16, 12.8), and it is the region's only linked
    // edge.
    RMPathRegion* small = Region(30, {{12.0f, 12.0f}, {16.0f, 12.0f}, {16.0f, 12.8f}, {12.0f, 16.0f}},
                                 RMPathRegion::FlagLand | RMPathRegion::FlagCity, 1, 1);
    RMPathRegion* beyond =
        Region(31, {{16.0f, 12.0f}, {20.0f, 12.0f}, {20.0f, 12.8f}, {16.0f, 12.8f}}, RMPathRegion::FlagLand, 1, 1);
    RMPathRegion::LinkEdges(*small, 1, *beyond, 3);
    RMCity& city = Walled(VX5Vector(14.0f, 13.0f), {}, small);
    VX5Vector position;
    VX5Vector direction;
    uint32_t index = 99;
    // The target's y = 11 lies below the edge's start at 12, so the exit cannot simply take it
    // over. It ends at 12 + 0.5 x 0.8 = 12.4, half a unit east of x = 16.
    ASSERT_EQ(1u, city.FindExit(VX5Vector(18.0f, 11.0f), position, direction, index, false, false));
    EXPECT_NEAR(16.5f, position.x, Tolerance);
    EXPECT_NEAR(12.4f, position.y, Tolerance) << "t = 0.5 x length after both end tests";
}

TEST_F(RMCityEntrancesTest, ShouldTellWhileTheReservedBrigadeIsLeavingAndThenForgetIt)
{
    RMCity& city = Walled(VX5Vector(15.0f, 5.76f), {}, m_cityRegion);
    city.entrances = {{VX5Vector(18.0f, 5.0f), VX5Vector(1.0f, 0.0f), {}}};
    RMBrigade& brigade = Brigade(BrigadeType("spearmen"));
    // The city refers to brigades through list links, so the brigade needs a live entry in some
    // list before an exit can be reserved for it.
    VX5PtrList<RMBrigade, VX5PtrListLinkTypes::TrackedLink<RMBrigade>> brigades(nullptr);
    const RMCity::BrigadeLink link(brigades.push_back(&brigade));
    // The container link is what marks the brigade as still inside the city. Emptying it later
    // stands for having left.
    brigade.containerLink = city.GetGameListLink();

    EXPECT_FALSE(city.CheckExitStatus(0)) << "without walls";
    city.SetWalls(0.5f);
    EXPECT_TRUE(city.ReserveExit(0, link).IsValid());
    EXPECT_TRUE(city.CheckExitStatus(0));
    brigade.containerLink = RMCmdObject::Link();
    // The check also changes state: finding the occupant gone, it clears the reservation, and the
    // gate is free for the next brigade.
    EXPECT_FALSE(city.CheckExitStatus(0)) << "the brigade has left";
    EXPECT_FALSE(city.entrances[0].occupant.IsValid());
    EXPECT_FALSE(city.CheckExitStatus(0));

    // The message gives the index and then the number of entrances, so index 1 of one gate reads 1
    // / 1. Checking and reserving share the wording.
    const std::wstring error = L"Error check exit status. Index exceeds number of entrances. Korthen, 1 / 1";
    EXPECT_EQ(error, ErrorOf([&] { city.CheckExitStatus(1); }));
    EXPECT_EQ(error, ErrorOf([&] { city.ReserveExit(1, link); }));
    // The list is emptied while the brigade still exists; the fixture deletes the brigade only
    // after the test body.
    brigades.clear();
}

TEST_F(RMCityEntrancesTest, ShouldLetABrigadeLeaveOverTheRegionOfACityWithoutGatesBelowCompleteWalls)
{
    // A garrison leaving a half-walled city that has no gates goes over its region's edges, with index 0: that
    // names no gate, so nothing is checked or reserved, where the gate check would stop the game.
    RMCity& city = Walled(VX5Vector(15.0f, 5.76f), {}, m_cityRegion);
    RMBrigade& brigade = Brigade(BrigadeType("spearmen"));
    VX5PtrList<RMBrigade, VX5PtrListLinkTypes::TrackedLink<RMBrigade>> brigades(nullptr);
    const RMCity::BrigadeLink link(brigades.push_back(&brigade));
    brigade.containerLink = city.GetGameListLink();
    // Partial walls over an empty gate list are the special case: index 0 is accepted here, while
    // at 1.0 the same call is an error.
    city.SetWalls(0.5f);
    ASSERT_TRUE(city.entrances.empty());
    EXPECT_TRUE(city.ExitsOverRegionWithoutGates());
    EXPECT_FALSE(city.CheckExitStatus(0));
    city.GetExit(0, link);
    EXPECT_FALSE(city.CheckExitStatus(0));
    // With complete walls the exits are the gates, and a gate the city lacks is still an error.
    city.SetWalls(1.0f);
    EXPECT_FALSE(city.ExitsOverRegionWithoutGates());
    EXPECT_EQ(L"Error check exit status. Index exceeds number of entrances. Korthen, 0 / 0",
              ErrorOf([&] { city.CheckExitStatus(0); }));
    brigades.clear();
}
