// Tests of the line-and-arc chain of a request: straight crossings, rounded and sharp corners, passed-over gates, the degenerate ends, and whole requests a mover walks.
#include "game/units/RMPathFinder.h"

#include "game/units/RMMoverTestSupport.h"
#include "game/units/RMPathChainChecks.h"
#include "game/units/RMPathEdge.h"
#include "game/units/RMPathRequest.h"
#include "vx5/2d/VX5ArcSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr auto Line = VX5PathSegment::VX5PathSegmentType::Line;
constexpr auto Arc = VX5PathSegment::VX5PathSegmentType::Arc;
constexpr uint32_t Land = RMPathRegion::FlagLand;

/*
 The maps of the cases, all land (box edges: 0 bottom, 1 right, 2 top, 3 left):
   Row:          A [0, 10] x [0, 10] left of B [10, 20] x [0, 10]
   LShape:       Row, and C [10, 20] x [10, 20] above B
   Wide:         W [0, 30] x [0, 10] below N [0, 30] x [10, 30], their border a gate 30 wide
   Thin:         A, then T [10, 10.05] x [0, 10], then E [10.05, 20] x [0, 10]
*/
enum class Layout
{
    Row,
    LShape,
    Wide,
    Thin
};

struct SegmentCase
{
    const char* name;
    Layout layout;
    VX5Vector start;
    VX5Vector end;
    // The crossing fraction of each route edge in order (along the edge of the region entered);
    // the search must find that many.
    std::vector<float> crossings;
    std::vector<VX5PathSegment::VX5PathSegmentType> types;
    // The end point of each segment.
    std::vector<VX5Vector> ends;
    // The radius of each arc in order.
    std::vector<float> radii;
};

class RMPathFinderSegments : public RMPathGraphFixture, public testing::WithParamInterface<SegmentCase>
{
protected:
    void Lay(Layout layout)
    {
        switch (layout)
        {
        case Layout::Row:
        case Layout::LShape:
        {
            RMPathRegion* a = Box(1, Land, 0, 0, 10, 10);
            RMPathRegion* b = Box(2, Land, 10, 0, 20, 10);
            LinkRight(*a, *b);
            if (layout == Layout::LShape)
                LinkUp(*b, *Box(3, Land, 10, 10, 20, 20));
            break;
        }
        case Layout::Wide:
            LinkUp(*Box(1, Land, 0, 0, 30, 10), *Box(2, Land, 0, 10, 30, 30));
            break;
        case Layout::Thin:
        {
            RMPathRegion* a = Box(1, Land, 0, 0, 10, 10);
            RMPathRegion* t = Box(2, Land, 10, 0, 10.05f, 10);
            RMPathRegion* e = Box(3, Land, 10.05f, 0, 20, 10);
            LinkRight(*a, *t);
            LinkRight(*t, *e);
            break;
        }
        }
    }
};

TEST_P(RMPathFinderSegments, ShouldRunStraightBetweenCrossingsAndRoundTheCornersWithinTheirGates)
{
    const SegmentCase& c = GetParam();
    Lay(c.layout);
    RMPathRequest* request = m_finder.CreatePath(c.start, c.end, false, 1.0f, false, true, false, "test");
    ASSERT_TRUE(request->SearchRegions());
    ASSERT_TRUE(request->HasReachedEnd());
    ASSERT_EQ(c.crossings.size(), request->GetRoute().size());
    for (size_t k = 0; k < c.crossings.size(); ++k)
        request->GetRoute()[k]->SetCrossing(c.crossings[k]);

    const std::unique_ptr<VX5PathSegment> chain = m_finder.BuildSegments(*request);
    std::vector<VX5PathSegment::VX5PathSegmentType> types;
    std::vector<float> radii;
    size_t index = 0;
    for (const VX5PathSegment* segment = chain.get(); segment != nullptr; segment = segment->next, ++index)
    {
        types.push_back(segment->GetType());
        if (segment->GetType() == Arc)
            radii.push_back(static_cast<const VX5ArcSegment*>(segment)->radius);
        if (index < c.ends.size())
        {
            EXPECT_NEAR(c.ends[index].x, segment->end.x, 1e-3f) << "segment " << index;
            EXPECT_NEAR(c.ends[index].y, segment->end.y, 1e-3f) << "segment " << index;
        }
    }
    EXPECT_EQ(c.types, types);
    EXPECT_EQ(c.ends.size(), types.size());
    ASSERT_EQ(c.radii.size(), radii.size());
    for (size_t k = 0; k < radii.size(); ++k)
        EXPECT_NEAR(c.radii[k], radii[k], 1e-3f) << "arc " << k;
    if (!c.types.empty())
        ExpectWalkableChain(chain.get(), c.start, c.end);
}

// T1 and T2 of a corner at p, a tangent distance r along the legs towards a and b.
VX5Vector Toward(const VX5Vector& p, const VX5Vector& a, float r)
{
    return p + (a - p).Normalized() * r;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMPathFinderSegments,
    testing::Values(
        // One crossing on the straight line: no arc, the line to T2 and the closing line.
        SegmentCase{"CollinearCrossing", Layout::Row, {1, 5}, {19, 5}, {0.5f}, {Line, Line}, {{15, 5}, {19, 5}}, {}},
        // Legs at a right angle in a gate 30 wide: r = the gate half-width 10, and so the radius.
        SegmentCase{"RightAngleInAWideGate",
                    Layout::Wide,
                    {1, 1},
                    {1, 19},
                    {1.0f / 3.0f},
                    {Line, Arc, Line},
                    {Toward({10, 10}, {1, 1}, 10), Toward({10, 10}, {1, 19}, 10), {1, 19}},
                    {10.0f}},
        // A crossing 1 from its edge's end keeps the arc within 1 of the crossing along both legs.
        SegmentCase{"NarrowGate",
                    Layout::Row,
                    {1, 1},
                    {19, 1},
                    {0.1f},
                    {Line, Arc, Line},
                    {Toward({10, 9}, {1, 1}, 1), Toward({10, 9}, {19, 1}, 1), {19, 1}},
                    {9.0f / 8.0f}},
        // A gate at t = 0 before the last corner: a sharp turn with an arc of radius 0 at the corner.
        SegmentCase{"SharpGateBeforeTheLastCorner",
                    Layout::LShape,
                    {2, 8},
                    {15, 18},
                    {1.0f, 0.5f},
                    {Line, Arc, Line, Arc, Line},
                    {{10, 0}, {10, 0}, Toward({15, 10}, {10, 0}, 5), {15, 15}, {15, 18}},
                    {0.0f, static_cast<float>(5.0 * std::tan(std::acos(-8.0 / std::sqrt(80.0)) / 2.0))}},
        // At the last corner a gate at t = 0 makes no arc.
        SegmentCase{"SharpGateAtTheLastCorner", Layout::Row, {2, 8}, {18, 8}, {1.0f}, {Line, Line}, {{10, 0}, {18, 8}}, {}},
        // The second of two crossings 0.05 apart is passed over: one corner, symmetric about x = 10.
        SegmentCase{"CrossingsCloserThanATenth",
                    Layout::Thin,
                    {2, 2},
                    {18, 2},
                    {0.5f, 0.5f},
                    {Line, Arc, Line},
                    {Toward({10, 5}, {2, 2}, 5), Toward({10, 5}, {18, 2}, 5), {18, 2}},
                    {5.0f * 8.0f / 3.0f}},
        // A last crossing on the end point makes no leg of length 0 and no arc of undefined turn.
        // The border point is A's, so the way from B ends on the crossing of A's edge.
        SegmentCase{"LastCrossingOnTheEndPoint", Layout::Row, {18, 5}, {10, 8}, {0.8f}, {Line}, {{10, 8}}, {}},
        SegmentCase{"EmptyRoute", Layout::Row, {1, 1}, {8, 3}, {}, {Line}, {{8, 3}}, {}},
        SegmentCase{"StartEqualToEnd", Layout::Row, {2, 2}, {2, 2}, {}, {}, {}, {}}),
    [](const testing::TestParamInfo<SegmentCase>& info) { return info.param.name; });

// Whether every point along the chain, every quarter unit, lies in a region of the map.
bool StaysOnTheMap(const RMGame& game, const VX5PathSegment& chain)
{
    const float length = chain.GetChainLength();
    for (float distance = 0.0f; distance <= length; distance += 0.25f)
    {
        VX5Vector point;
        chain.PointAtDistance(distance, point);
        if (game.FindPathRegionAt(point) == nullptr)
            return false;
    }
    return true;
}

class RMPathFinderChains : public RMCorridorFixture
{
};

TEST_F(RMPathFinderChains, ShouldAnswerARequestThroughTheCorridorWithAChainThatStaysOnTheMap)
{
    // The straight way leaves the map; the chain turns into the corridor and out of it again.
    const VX5Vector start(2, 9);
    const VX5Vector end(24, 1);
    RMPathRequest* request = Finder().CreatePath(start, end, false, 0.3f, true, true, true, "Mobile Obj");
    Finder().UpdateRequests(10.0f);
    ASSERT_TRUE(request->HasSucceeded());
    ASSERT_EQ(2u, request->GetRoute().size());
    const VX5PathSegment* chain = request->GetSegments();
    ExpectWalkableChain(chain, start, end);
    uint32_t arcs = 0;
    for (const VX5PathSegment* segment = chain; segment != nullptr; segment = segment->next)
        arcs += segment->GetType() == Arc ? 1 : 0;
    EXPECT_EQ(2u, arcs) << "one at each end of the corridor";
    EXPECT_TRUE(StaysOnTheMap(Game(), *chain));
    EXPECT_LT(chain->GetChainLength(), VX5Vector::Distance(start, {10, 5}) + 6.0f + VX5Vector::Distance({16, 5}, end));
}

TEST_F(RMPathFinderChains, ShouldBringAMoverAroundTheBlockedLineToItsGoal)
{
    RMTestMover mover(App());
    mover.region = west;
    mover.StampUpdateTime();
    mover.needsPath = false;
    mover.position = VX5Vector(2, 9);
    mover.goal = VX5Vector(24, 1);
    bool followed = false;
    for (uint32_t frame = 0; frame < 400 && mover.position != mover.goal; ++frame)
    {
        Advance(10.0f);
        Finder().UpdateRequests(10.0f);
        mover.Step();
        followed = followed || mover.path != nullptr;
        ASSERT_NE(nullptr, Game().FindPathRegionAt(mover.position)) << "off the map at frame " << frame;
    }
    EXPECT_TRUE(followed);
    EXPECT_NEAR(24.0f, mover.position.x, 1e-3f);
    EXPECT_NEAR(1.0f, mover.position.y, 1e-3f);
}
} // namespace
