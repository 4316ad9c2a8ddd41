// Tests of RMPOIRoute: routes through the path finder, which answers on a later frame, and the local modes.
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "support/AIWorldModelSupport.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

namespace
{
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
    EXPECT_EQ(1, request->GetRefCount());
    EXPECT_EQ(0, Route().RequestPath(Game(), 0.0f));
    EXPECT_FALSE(Route().IsReady());

    request->Finish(false, nullptr);
    EXPECT_EQ(1, Route().RequestPath(Game(), 0.0f));
    EXPECT_EQ(RMPOIRoute::StateRouted, Route().GetState());
    EXPECT_FLOAT_EQ(20.0f, Route().GetLength());
    EXPECT_EQ(VX5Vector(1, 0), Route().GetDirection());
    EXPECT_TRUE(Route().IsReady());
    EXPECT_EQ(nullptr, Route().GetPathSegments());
    EXPECT_EQ(1u, RequestCount());
}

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
    first.containerLink = {};
    second.containerLink = {};
}

TEST_F(RMPOIRouteTest, ShouldRefuseTheMovePathModeAndDrawAStraightLine)
{
    EXPECT_EQ(L"Cannot call calc move path with calcroute function.",
              ThrownMessage([&] { Route().FindPathToObject(Game(), RMPOIRoute::ModeMovePath); }));
    EXPECT_EQ(1, Route().FindPathToObject(Game(), RMPOIRoute::ModeStraight));
    EXPECT_EQ(RMPOIRoute::StateStraight, Route().GetState());
    EXPECT_FLOAT_EQ(20.0f, Route().GetStraightDistance());
    EXPECT_EQ(VX5Vector(1, 0), Route().GetDirection());
    EXPECT_EQ(VX5Vector(1, 0), Route().GetEndDirection());
    EXPECT_TRUE(Route().IsReady());

    const auto same = goal.AddPOI(VX5Vector(5, 5), &Region(1, 0), false, nullptr, nullptr);
    RMPOIRoute& still = from->GetRoute(same, false);
    EXPECT_EQ(1, still.FindPathToObject(Game(), RMPOIRoute::ModeStraight));
    EXPECT_EQ(VX5Vector(0, 0), still.GetDirection());
    EXPECT_EQ(RMPOIRoute::StateStraight, still.GetState());
}

TEST_F(RMPOIRouteTest, ShouldKeepOneRoutePerEndAndMedium)
{
    RMPOIRoute& land = from->GetRoute(to, false);
    RMPOIRoute& water = from->GetRoute(to, true);
    EXPECT_NE(&land, &water);
    EXPECT_EQ(&land, &from->GetRoute(to, false));
    EXPECT_TRUE(water.IsWater());
    EXPECT_EQ(*to, water.GetEnd().Get());
    EXPECT_EQ(*from, water.GetStart().Get());
}
} // namespace
