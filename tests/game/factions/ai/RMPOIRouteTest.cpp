// Tests of RMPOIRoute: routes through the path finder, which answers on a later frame, and the local modes.
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "support/AIWorldModelSupport.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Takes routes between two points of a goal through the ways they can be found: a request to the
// path finder, a straight line, or a walk across the regions. RequestPath answers 0 while it
// waits, 1 once routed and 2 after a failure; the tests finish requests by hand, so they decide
// when the wait ends. The fixture's points lie at (5, 5) and (25, 5), which makes the straight
// distance 20. Route looks the route up at each call and relies on getting the same object back,
// since the state between calls lives there. The walk tests lay their own grids and make no
// requests.
class RMPOIRouteTest : public AIWorldModelWorld
{
protected:
    RMPOIRouteTest() : goal(MakeGoal())
    {
        Game().SetPathFinder(std::make_unique<RMPathFinder>(App()));
        MakeGrid(3, 1);
        from = goal.AddPOI(VX5Vector(5, 5), &Region(0, 0), false, nullptr, nullptr);
        to = goal.AddPOI(VX5Vector(25, 5), &Region(2, 0), false, nullptr, nullptr);
    }
    RMPOIRoute& Route() { return from->GetRoute(to, false); }
    size_t RequestCount() const { return Game().GetPathFinder()->GetRequests().size(); }

    RMTestGoal& goal;
    RMAIGoal::POILink from;
    RMAIGoal::POILink to;
};

TEST_F(RMPOIRouteTest, ShouldAskThePathFinderAndAnswerWhenItHasFinished)
{
    EXPECT_EQ(0, Route().RequestPath(Game(), 0.0f));
    RMPathRequest* request = Route().GetRequest();
    ASSERT_NE(nullptr, request);
    EXPECT_EQ("AI Route (" + std::to_string(goal.GetId()) + ", " + std::to_string(from->GetId()) + "-" +
                  std::to_string(to->GetId()) + ")",
              request->GetLabel());
    // The one counted reference is the route's own; the move cases below see it drop to 0 when the
    // route starts again.
    EXPECT_EQ(1, request->GetRefCount());
    EXPECT_EQ(0, Route().RequestPath(Game(), 0.0f));
    EXPECT_FALSE(Route().IsReady());

    // The first argument says whether the search failed, and the second would carry the path's
    // segments. With none given, the route still counts as found and its length is the straight
    // distance, 25 - 5 = 20.
    request->Finish(false, nullptr);
    EXPECT_EQ(1, Route().RequestPath(Game(), 0.0f));
    EXPECT_EQ(RMPOIRoute::StateRouted, Route().GetState());
    EXPECT_FLOAT_EQ(20.0f, Route().GetLength());
    EXPECT_EQ(VX5Vector(1, 0), Route().GetDirection());
    EXPECT_TRUE(Route().IsReady());
    EXPECT_EQ(nullptr, Route().GetPathSegments());
    // Three calls made one request: asking again while waiting, or after the answer, does not
    // start another search.
    EXPECT_EQ(1u, RequestCount());
}

// A failure is remembered, so asking again answers 2 without a new search. Moving the end by 1,
// from (25, 5) to (25, 6), clears it: the next call answers 0 and the state is back to none.
TEST_F(RMPOIRouteTest, ShouldStayFailedUntilAnEndMoves)
{
    Route().RequestPath(Game(), 0.0f);
    Route().GetRequest()->Finish(true, nullptr);
    EXPECT_EQ(2, Route().RequestPath(Game(), 0.0f));
    EXPECT_EQ(RMPOIRoute::StateFailed, Route().GetState());
    EXPECT_EQ(2, Route().RequestPath(Game(), 0.0f));
    EXPECT_FALSE(Route().IsReady());
    to->SetPos(VX5Vector(25, 6));
    EXPECT_EQ(0, Route().RequestPath(Game(), 0.0f));
    EXPECT_EQ(RMPOIRoute::StateNone, Route().GetState());
}

struct MoveCase
{
    float move;
    bool kept;
};

class RMPOIRouteMoveTest : public RMPOIRouteTest, public testing::WithParamInterface<MoveCase>
{
};

// A move of exactly 0.5 keeps the found route, and 0.6 drops it. After a drop the call answers 0,
// because the new request has yet to finish.
TEST_P(RMPOIRouteMoveTest, ShouldStartAgainOnlyWhenAnEndMovedFurtherThanTheLimit)
{
    Route().RequestPath(Game(), 0.0f);
    RMPathRequest* first = Route().GetRequest();
    first->Finish(false, nullptr);
    ASSERT_EQ(1, Route().RequestPath(Game(), 0.0f));
    to->SetPos(VX5Vector(25, 5 + GetParam().move));
    EXPECT_EQ(GetParam().kept ? 1 : 0, Route().RequestPath(Game(), 0.0f));
    EXPECT_EQ(GetParam().kept, Route().GetRequest() == first);
    // The old request was given back.
    EXPECT_EQ(GetParam().kept ? 1 : 0, first->GetRefCount());
}

INSTANTIATE_TEST_SUITE_P(Moves, RMPOIRouteMoveTest,
                         testing::Values(MoveCase{0.0f, true}, MoveCase{0.5f, true}, MoveCase{0.6f, false}));

// Two brigades in one city are routed at once, without the path finder. The route ends at the
// first brigade's own position and its length is 0, although the second was put at (18, 12).
TEST_F(RMPOIRouteTest, ShouldNeedNoRequestBetweenTwoBrigadesInTheSameCity)
{
    RMCity& city = AddCity(20);
    city.region = &Region(1, 0);
    RMBrigade& first = PlaceBrigade(21, Region(1, 0));
    RMBrigade& second = PlaceBrigade(22, Region(1, 0));
    second.SetPosition(VX5Vector(18, 12));
    first.containerLink = Link(city);
    second.containerLink = Link(city);
    const auto a = goal.AddObjectPOI(Link(first), false, nullptr, nullptr);
    const auto b = goal.AddObjectPOI(Link(second), false, nullptr, nullptr);
    RMPOIRoute& route = a->GetRoute(b, false);
    EXPECT_EQ(1, route.RequestPath(Game(), 0.0f));
    EXPECT_EQ(RMPOIRoute::StateRouted, route.GetState());
    EXPECT_EQ(0.0f, route.GetLength());
    EXPECT_EQ(VX5Vector(0, 1), route.GetDirection());
    EXPECT_EQ(a->GetPos(), route.GetEndPoint());
    EXPECT_EQ(nullptr, route.GetRequest());
    EXPECT_EQ(0u, RequestCount());
    // Both brigades leave the city before the world is torn down, so neither still links to it by
    // then.
    first.containerLink = {};
    second.containerLink = {};
}

TEST_F(RMPOIRouteTest, ShouldRefuseTheMovePathModeAndDrawAStraightLine)
{
    // The refusal is thrown as a wide string. The same route is used right after it, so the
    // refused call must leave it fit for another mode.
    EXPECT_EQ(L"Cannot call calc move path with calcroute function.",
              ThrownMessage([&] { Route().FindPathToObject(Game(), RMPOIRoute::ModeMovePath); }));
    EXPECT_EQ(1, Route().FindPathToObject(Game(), RMPOIRoute::ModeStraight));
    EXPECT_EQ(RMPOIRoute::StateStraight, Route().GetState());
    EXPECT_FLOAT_EQ(20.0f, Route().GetStraightDistance());
    EXPECT_EQ(VX5Vector(1, 0), Route().GetDirection());
    EXPECT_EQ(VX5Vector(1, 0), Route().GetEndDirection());
    EXPECT_TRUE(Route().IsReady());

    // Start and end share one place, so there is no distance to divide by. The direction stays (0,
    // 0) and the call still succeeds as a straight route.
    const auto same = goal.AddPOI(VX5Vector(5, 5), &Region(1, 0), false, nullptr, nullptr);
    RMPOIRoute& still = from->GetRoute(same, false);
    EXPECT_EQ(1, still.FindPathToObject(Game(), RMPOIRoute::ModeStraight));
    EXPECT_EQ(VX5Vector(0, 0), still.GetDirection());
    EXPECT_EQ(RMPOIRoute::StateStraight, still.GetState());
}

TEST_F(RMPOIRouteTest, ShouldLeaveAndReachACityThroughItsExitTowardsTheOtherEnd)
{
    RMCity& home = AddCity(20);
    home.region = &Region(0, 0);
    home.SetPosition(VX5Vector(5, 5));
    RMCity& far = AddCity(21);
    far.region = &Region(2, 0);
    far.SetPosition(VX5Vector(25, 5));
    const auto a = goal.AddObjectPOI(Link(home), false, nullptr, nullptr);
    const auto b = goal.AddObjectPOI(Link(far), false, nullptr, nullptr);

    // Half a unit outside the edges that face each other.
    RMPOIRoute& land = a->GetRoute(b, false);
    EXPECT_EQ(0, land.RequestPath(Game(), 0.0f));
    // Region (0, 0) ends at x = 10 and region (2, 0) begins at x = 20, so half a unit outwards
    // gives 10.5 and 19.5.
    EXPECT_EQ(VX5Vector(10.5f, 5), land.GetStartPoint());
    EXPECT_EQ(VX5Vector(19.5f, 5), land.GetEndPoint());
    RMPathRequest* request = land.GetRequest();
    // The exit lies 5.5 from the city's own place, far more than the move limit. Asking again must
    // not take that gap for a moved end and drop the request.
    EXPECT_EQ(0, land.RequestPath(Game(), 0.0f));
    EXPECT_EQ(request, land.GetRequest());

    // No water around either city: their own places stand for the exits.
    RMPOIRoute& water = a->GetRoute(b, true);
    EXPECT_EQ(0, water.RequestPath(Game(), 0.0f));
    EXPECT_EQ(VX5Vector(5, 5), water.GetStartPoint());
    EXPECT_EQ(VX5Vector(25, 5), water.GetEndPoint());
    EXPECT_EQ(2u, RequestCount());
}

TEST_F(RMPOIRouteTest, ShouldKeepOneRoutePerEndAndMedium)
{
    RMPOIRoute& land = from->GetRoute(to, false);
    RMPOIRoute& water = from->GetRoute(to, true);
    EXPECT_NE(&land, &water);
    // A second lookup must return the same object, or a waiting request would be lost between
    // calls.
    EXPECT_EQ(&land, &from->GetRoute(to, false));
    EXPECT_TRUE(water.IsWater());
    EXPECT_EQ(*to, water.GetEnd().Get());
    EXPECT_EQ(*from, water.GetStart().Get());
}

struct WalkCase
{
    const char* name;
    uint32_t columns;
    uint32_t rows;
    // The flags of region (1, 0); every other region is land.
    uint32_t middle;
    VX5Vector from;
    VX5Vector to;
    int32_t answer;
    int32_t state;
    float length;
    // Direction of the first leg, not of the line to the end: around the water it is (0, 1), as
    // the way begins upwards.
    VX5Vector direction;
    // What a second call answers.
    int32_t later;
};

class RMPOIRouteWalkTest : public AIWorldModelWorld, public testing::WithParamInterface<WalkCase>
{
protected:
    RMPOIRouteWalkTest() : goal(MakeGoal()) {}
    RMAIGoal::POILink PointAt(const VX5Vector& pos)
    {
        // The cast cuts the fraction off, so with regions 10 wide x = 25 falls in column 2, and a
        // point on an edge belongs to the higher region. The position must lie inside the grid,
        // which has to be laid before this is called.
        RMPathRegion& region = Region(static_cast<uint32_t>(pos.x / RegionSize), static_cast<uint32_t>(pos.y / RegionSize));
        return goal.AddPOI(pos, &region, false, nullptr, nullptr);
    }

    RMTestGoal& goal;
};

TEST_P(RMPOIRouteWalkTest, ShouldWalkTheRegionsOnlyWhereTheStraightLineIsBlocked)
{
    const WalkCase& c = GetParam();
    MakeGrid(c.columns, c.rows);
    Region(1, 0).SetFlags(c.middle);
    RMPOIRoute& route = PointAt(c.from)->GetRoute(PointAt(c.to), false);
    EXPECT_EQ(c.answer, route.FindPathToObject(Game(), RMPOIRoute::ModeWalk));
    EXPECT_EQ(c.state, route.GetState());
    EXPECT_NEAR(c.length, route.GetLength(), 1e-4f);
    EXPECT_EQ(c.direction, route.GetDirection());
    // The second answer depends on the state the first call left. A clear straight line answers 2
    // at first but leaves the local walk state, so the next call answers 1; where the state stayed
    // none, the answer is 2 again.
    EXPECT_EQ(c.later, route.FindPathToObject(Game(), RMPOIRoute::ModeWalk));
    EXPECT_EQ(nullptr, route.GetRequest());
}

constexpr uint32_t Land = RMPathRegion::FlagLand;

// Around the water: up into (0, 1), right along the top row and down to the end; the length adds
// the distance to each entry edge's midpoint and then the way to the end. A midpoint on a shared
// edge is tested from the region it lies in first, so the straight line from (20, 15) down to the
// end does not count as clear and the walk goes on through (2, 1): 5 + sqrt(50) + 10 + 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMPOIRouteWalkTest,
    testing::Values(
        WalkCase{"BeyondTheWalkLimit", 7, 1, Land, VX5Vector(5, 5), VX5Vector(65, 5), 2, RMPOIRoute::StateNone, 60.0f,
                 VX5Vector(1, 0), 2},
        WalkCase{"ClearStraightLine", 3, 1, Land, VX5Vector(5, 5), VX5Vector(25, 5), 2, RMPOIRoute::StateLocalWalk,
                 20.0f, VX5Vector(1, 0), 1},
        WalkCase{"NoWayThrough", 3, 1, RMPathRegion::FlagWater, VX5Vector(5, 5), VX5Vector(25, 5), 2,
                 RMPOIRoute::StateNone, RMPOIRoute::LocalWalkLimit, VX5Vector(1, 0), 2},
        WalkCase{"IntoAnOccupiedEndRegion", 3, 1, Land | RMPathRegion::FlagCity, VX5Vector(5, 5), VX5Vector(15, 5), 1,
                 RMPOIRoute::StateLocalWalk, 10.0f, VX5Vector(1, 0), 1},
        // Up, across the top row, and straight on from the midpoint (20, 15) of the edge into the
        // last column: a line that starts on that edge runs open through (2, 1) and (2, 0).
        WalkCase{"AroundTheWater", 3, 2, RMPathRegion::FlagWater, VX5Vector(5, 5), VX5Vector(25, 5), 1,
                 RMPOIRoute::StateLocalWalk, 5.0f + std::sqrt(50.0f) + std::sqrt(125.0f), VX5Vector(0, 1), 1}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });
} // namespace
