// Tests of the path request's region search and the refinement of its route's crossings.
#include "game/units/RMPathRequest.h"

#include "game/units/RMPathFinder.h"
#include "game/units/RMPathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <random>
#include <set>

namespace
{
class RMPathRequestSearch : public RMPathGraphFixture
{
protected:
    // A request whose search has run once.
    RMPathRequest& Search(const VX5Vector& start, const VX5Vector& end, bool waterborne = false)
    {
        RMPathRequest* request = m_finder.CreatePath(start, end, waterborne, 1.0f, true, true, true, "Mobile Obj");
        EXPECT_TRUE(request->SearchRegions());
        return *request;
    }
    // The regions the route enters, one per route edge.
    static std::vector<const RMPathRegion*> Entered(const RMPathRequest& request)
    {
        std::vector<const RMPathRegion*> regions;
        for (const RMPathEdge* edge : request.GetRoute())
            regions.push_back(edge->GetRegion());
        return regions;
    }
};

TEST_F(RMPathRequestSearch, ShouldStopAtTheSeedInTheEndRegion)
{
    Box(1, 0x01, 0, 0, 4, 4);
    RMPathRequest& request = Search(VX5Vector(1, 1), VX5Vector(3, 3));
    EXPECT_TRUE(request.HasReachedEnd());
    EXPECT_TRUE(request.GetRoute().empty());
    EXPECT_FALSE(request.IsFailed());
    EXPECT_TRUE(request.GetOpenList().empty());
    EXPECT_TRUE(request.GetClosedList().empty());
}

TEST_F(RMPathRequestSearch, ShouldExpandTheFirstInsertedOfTwoEqualTotals)
{
    // S between A (left) and B (right), both leading up into E; S's right edge (1) comes before
    // its left edge (3), so B enters the open list first, and A's equal way to E changes nothing.
    RMPathRegion* s = Box(1, 0x01, 2, 0, 4, 2);
    RMPathRegion* a = Box(2, 0x01, 0, 0, 2, 2);
    RMPathRegion* b = Box(3, 0x01, 4, 0, 6, 2);
    RMPathRegion* e = Box(4, 0x01, 0, 2, 6, 4);
    LinkRight(*a, *s);
    LinkRight(*s, *b);
    a->SetEdge(2, e);
    b->SetEdge(2, e);
    RMPathRequest& request = Search(VX5Vector(3, 1), VX5Vector(3, 3));
    ASSERT_EQ(2u, request.GetRoute().size());
    EXPECT_EQ(&b->GetEdge(3), request.GetRoute()[0]);
    // E has no edge back to B: the route takes B's edge into E.
    EXPECT_EQ(&b->GetEdge(2), request.GetRoute()[1]);
    EXPECT_EQ(0.5f, request.GetRoute()[1]->GetCrossing());
}

struct LimitCase
{
    const char* name;
    uint32_t endStrip;
    bool reached;
};

class RMPathRequestLimit : public RMPathRequestSearch, public testing::WithParamInterface<LimitCase>
{
};

TEST_P(RMPathRequestLimit, ShouldExamineAtMost250Nodes)
{
    const LimitCase& c = GetParam();
    // A row of linked strips 0.1 wide: the search takes them one by one.
    std::vector<RMPathRegion*> strips;
    for (uint32_t k = 0; k < 260; ++k)
    {
        const float x = 0.1f * static_cast<float>(k);
        strips.push_back(Box(k + 1, 0x01, x, 0, x + 0.1f, 1));
        if (k > 0)
            LinkRight(*strips[k - 1], *strips.back());
    }
    RMPathRequest& request = Search(VX5Vector(0.05f, 0.5f), strips[c.endStrip]->GetCenter());
    EXPECT_EQ(c.reached, request.HasReachedEnd());
    EXPECT_EQ(!c.reached, request.IsFailed());
    EXPECT_EQ(c.reached ? c.endStrip : 0u, request.GetRoute().size());
    EXPECT_TRUE(request.GetOpenList().empty());
    EXPECT_TRUE(request.GetClosedList().empty());
}

INSTANTIATE_TEST_SUITE_P(Limits, RMPathRequestLimit,
                         testing::Values(LimitCase{"EndIsThe250thNode", 249, true},
                                         LimitCase{"EndIsThe251stNode", 250, false}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

/*
 Two ways from S to E: straight through M, or round through U1, U2 and U3.
   U1 (0, 2)-(2, 4)  U2 (2, 2)-(4, 4)  U3 (4, 2)-(6, 4)
   S  (0, 0)-(2, 2)  M  (2, 0)-(4, 2)  E  (4, 0)-(6, 2)
 The way round costs 4.5 to E's edge; through M it costs 1 + 2 × M's step factor.
*/
struct WayCase
{
    const char* name;
    uint32_t startFlags;
    uint32_t middleFlags;
    uint32_t middleGroup;
    bool avoidForests;
    VX5Vector end;
    bool throughMiddle;
};

const VX5Vector InE(5, 1);
const VX5Vector InM(3, 1);

class RMPathRequestWayLayout : public RMPathRequestSearch
{
protected:
    // The six regions; answers M and U1. S is numbered forest 9.
    std::pair<RMPathRegion*, RMPathRegion*> Build(uint32_t startFlags, uint32_t middleFlags, uint32_t middleGroup)
    {
        RMPathRegion* s = Box(1, startFlags, 0, 0, 2, 2);
        RMPathRegion* m = Box(2, middleFlags, 2, 0, 4, 2);
        RMPathRegion* e = Box(3, 0x01, 4, 0, 6, 2);
        RMPathRegion* u1 = Box(4, 0x01, 0, 2, 2, 4);
        RMPathRegion* u2 = Box(5, 0x01, 2, 2, 4, 4);
        RMPathRegion* u3 = Box(6, 0x01, 4, 2, 6, 4);
        LinkRight(*s, *m);
        LinkRight(*m, *e);
        LinkUp(*s, *u1);
        LinkRight(*u1, *u2);
        LinkRight(*u2, *u3);
        LinkUp(*e, *u3);
        s->SetForestGroup(9);
        m->SetForestGroup(middleGroup);
        return {m, u1};
    }
};

class RMPathRequestWays : public RMPathRequestWayLayout, public testing::WithParamInterface<WayCase>
{
};

TEST_P(RMPathRequestWays, ShouldChooseTheWayTheRulesAndFactorsMakeCheaper)
{
    const WayCase& c = GetParam();
    const auto [m, u1] = Build(c.startFlags, c.middleFlags, c.middleGroup);
    App()->GetSettings().avoidForestPaths = c.avoidForests;
    RMPathRequest& request = Search(VX5Vector(1, 1), c.end);
    ASSERT_FALSE(request.GetRoute().empty());
    EXPECT_EQ(c.throughMiddle ? m : u1, request.GetRoute()[0]->GetRegion());
    EXPECT_EQ(m->ContainsPoint(c.end) ? m : Game().FindPathRegionById(3), request.GetRoute().back()->GetRegion());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RMPathRequestWays,
    testing::Values(WayCase{"PlainLandCostsOne", 0x01, 0x01, 0, true, InE, true},
                    WayCase{"ForestOfAnotherGroupWithAvoidanceOn", 0x01, 0x05, 3, true, InE, false},
                    WayCase{"ForestOfAnotherGroupWithAvoidanceOff", 0x01, 0x05, 3, false, InE, true},
                    WayCase{"ForestOfTheStartsGroup", 0x05, 0x05, 9, true, InE, true},
                    WayCase{"LandAndWaterCostsFifteen", 0x01, 0x03, 0, false, InE, false},
                    WayCase{"LandAndWaterForestCostsFifteen", 0x01, 0x07, 9, false, InE, false},
                    WayCase{"ClosedBit", 0x01, 0x81, 0, false, InE, false},
                    WayCase{"NoMediumBit", 0x01, 0x00, 0, false, InE, false},
                    WayCase{"WaterOnly", 0x01, 0x02, 0, false, InE, false},
                    WayCase{"City", 0x01, 0x11, 0, false, InE, false},
                    WayCase{"DestinationOnlyOnTheWay", 0x01, 0x09, 0, false, InE, false},
                    WayCase{"DestinationOnlyAsTheEnd", 0x01, 0x09, 0, false, InM, true},
                    WayCase{"RestrictedOnTheWay", 0x01, 0x41, 0, false, InE, false},
                    WayCase{"RestrictedAsTheEnd", 0x01, 0x41, 0, false, InM, true},
                    WayCase{"RestrictedWithARestrictedStart", 0x41, 0x41, 0, false, InE, true}),
    [](const testing::TestParamInfo<WayCase>& info) { return info.param.name; });

TEST_F(RMPathRequestWayLayout, ShouldReadTheForestSettingWhenTheSearchRuns)
{
    const auto [middle, round] = Build(0x01, 0x05, 3);
    (void)middle;
    App()->GetSettings().avoidForestPaths = false;
    RMPathRequest* request = m_finder.CreatePath(VX5Vector(1, 1), InE, false, 1.0f, false, false, false, "x");
    App()->GetSettings().avoidForestPaths = true;
    request->SearchRegions();
    ASSERT_FALSE(request->GetRoute().empty());
    EXPECT_EQ(round, request->GetRoute()[0]->GetRegion());
}

class RMPathRequestRefine : public RMPathRequestSearch
{
protected:
    // Runs the request through its states, refinement included, in one update.
    RMPathRequest& Run(const VX5Vector& start, const VX5Vector& end, float width)
    {
        RMPathRequest* request = m_finder.CreatePath(start, end, false, width, true, true, true, "Mobile Obj");
        m_finder.UpdateRequests(16.0f);
        return *request;
    }
};

TEST_F(RMPathRequestRefine, ShouldKeepTheCrossingOfAShortEdgeInTheMiddle)
{
    // The shared edge x = 2 is 0.4 long: both clamps collapse to its middle.
    RMPathRegion* s = Box(1, 0x01, 0, 0, 2, 0.4f);
    RMPathRegion* e = Box(2, 0x01, 2, 0, 4, 0.4f);
    LinkRight(*s, *e);
    RMPathRequest& request = Run(VX5Vector(0.5f, 0.05f), VX5Vector(3.5f, 0.35f), 0.0f);
    ASSERT_EQ(1u, request.GetRoute().size());
    EXPECT_EQ(0.5f, request.GetRoute()[0]->GetCrossing());
    EXPECT_EQ(0.0f, request.RefineRoute());
}

struct ClearanceCase
{
    const char* name;
    VX5Vector start;
    float width;
    float crossing;
};

class RMPathRequestClearance : public RMPathRequestRefine, public testing::WithParamInterface<ClearanceCase>
{
};

TEST_P(RMPathRequestClearance, ShouldKeepTheClearanceOfTheMoversWidth)
{
    const ClearanceCase& c = GetParam();
    // The edge between S and E runs from (10, 0) to (10, 10) as S's right edge; the straight way
    // crosses it at y = 0.5, a twentieth along.
    RMPathRegion* s = Box(1, 0x01, 0, 0, 10, 10);
    RMPathRegion* e = Box(2, 0x01, 10, 0, 20, 10);
    s->SetEdge(1, e);
    RMPathRequest& request = Run(c.start, VX5Vector(15, 0.5f), c.width);
    ASSERT_EQ(1u, request.GetRoute().size());
    EXPECT_FLOAT_EQ(c.crossing, request.GetRoute()[0]->GetCrossing());
    // Refinement stopped after the first pass that moved nothing.
    EXPECT_EQ(0.0f, request.RefineRoute());
}

INSTANTIATE_TEST_SUITE_P(
    Clearances, RMPathRequestClearance,
    testing::Values(
        // 0.25 from the end at least, whatever the width.
        ClearanceCase{"NoWidth", {5, 0.5f}, 0.0f, 0.05f},
        // Width 2 on an edge of 10: 0.25 + 1.0 from each end, reached in one pass from 5 away.
        ClearanceCase{"WidthTwo", {5, 0.5f}, 2.0f, 0.125f},
        // From 0.4 away a pass moves at most a quarter of that: 0.01 of the edge.
        ClearanceCase{"WidthTwoApproachedByAQuarterOfTheDistance", {9.6f, 0.5f}, 2.0f, 0.06f},
        // A clearance wider than the edge heads for its middle, a quarter of 9.5 in one pass.
        ClearanceCase{"WidthWiderThanTheEdgeHeadsForTheMiddle", {0.5f, 0.5f}, 30.0f, 0.2875f}),
    [](const testing::TestParamInfo<ClearanceCase>& info) { return info.param.name; });

TEST_F(RMPathRequestRefine, ShouldLeaveAZeroLengthEdgeAlone)
{
    // S's edge 2 runs from (2, 1) to (2, 1) and leads into E.
    RMPathRegion* s = Polygon(1, 0x01, {VX5Vector(0, 0), VX5Vector(2, 0), VX5Vector(2, 1), VX5Vector(2, 1),
                                        VX5Vector(2, 2), VX5Vector(0, 2)});
    RMPathRegion* e = Box(2, 0x01, 2, 0, 4, 2);
    s->SetEdge(2, e);
    RMPathRequest& request = Run(VX5Vector(1, 0.2f), VX5Vector(3, 1.8f), 1.0f);
    ASSERT_EQ(1u, request.GetRoute().size());
    EXPECT_EQ(0.0f, request.GetRoute()[0]->GetLength());
    EXPECT_EQ(0.5f, request.GetRoute()[0]->GetCrossing());
    EXPECT_TRUE(request.HasSucceeded());
}

TEST_F(RMPathRequestRefine, ShouldStraightenARouteOverSeveralPasses)
{
    // Three columns; the way bends round the middle's crossing and settles within the passes.
    RMPathRegion* a = Box(1, 0x01, 0, 0, 4, 8);
    RMPathRegion* b = Box(2, 0x01, 4, 0, 8, 8);
    RMPathRegion* c = Box(3, 0x01, 8, 0, 12, 8);
    LinkRight(*a, *b);
    LinkRight(*b, *c);
    RMPathRequest& request = Run(VX5Vector(1, 1), VX5Vector(11, 7), 0.0f);
    ASSERT_EQ(2u, request.GetRoute().size());
    // Each crossing lies on the straight line from start to end, within the tolerance.
    for (const RMPathEdge* edge : request.GetRoute())
    {
        const VX5Vector p = edge->GetCrossingPoint();
        EXPECT_NEAR(1.0f + (p.x - 1.0f) * 0.6f, p.y, 0.05f);
    }
    EXPECT_EQ(0.0f, request.RefineRoute());
}

// Seeded random maps of 10 x 10 boxes with random flags and random one- or two-sided links.
class RMPathRequestRandomMaps : public RMPathRequestSearch, public testing::WithParamInterface<uint32_t>
{
protected:
    static constexpr uint32_t Side = 10;
    static constexpr float Cell = 3.0f;

    // Whether the request may step into the region.
    static bool Open(const RMPathRequest& request, const RMPathRegion* region)
    {
        const uint32_t flags = region->GetFlags();
        return !region->IsClosed() && (flags & RMPathRegion::FlagCity) == 0 && (flags & request.GetMediumMask()) != 0 &&
               ((flags & RMPathRegion::FlagDestinationOnly) == 0 || region == request.GetEndRegion()) &&
               ((flags & RMPathRegion::FlagRestricted) == 0 || request.GetAllowRestricted());
    }

    // Whether the end region is reachable through links and open regions.
    static bool Reachable(const RMPathRequest& request)
    {
        std::set<const RMPathRegion*> seen{request.GetStartRegion()};
        std::queue<const RMPathRegion*> pending;
        pending.push(request.GetStartRegion());
        while (!pending.empty())
        {
            const RMPathRegion* region = pending.front();
            pending.pop();
            if (region == request.GetEndRegion())
                return true;
            for (const auto& edge : region->GetEdges())
            {
                const RMPathRegion* next = edge->GetNeighbour();
                if (next != nullptr && Open(request, next) && seen.insert(next).second)
                    pending.push(next);
            }
        }
        return false;
    }
};

TEST_P(RMPathRequestRandomMaps, ShouldRouteThroughLinkedOpenRegionsFromStartToEnd)
{
    std::mt19937 random(GetParam());
    const uint32_t flagChoices[] = {0x01, 0x01, 0x01, 0x01, 0x05, 0x03, 0x02, 0x09, 0x41, 0x11, 0x81, 0x00};
    std::vector<RMPathRegion*> grid;
    for (uint32_t y = 0; y < Side; ++y)
        for (uint32_t x = 0; x < Side; ++x)
        {
            const uint32_t flags = flagChoices[random() % std::size(flagChoices)];
            grid.push_back(Box(y * Side + x + 1, flags, Cell * x, Cell * y, Cell * (x + 1), Cell * (y + 1)));
        }
    const auto link = [&](RMPathRegion* a, uint32_t edgeA, RMPathRegion* b, uint32_t edgeB) {
        const uint32_t kind = random() % 4;
        if (kind != 1)
            a->SetEdge(edgeA, b);
        if (kind != 2)
            b->SetEdge(edgeB, a);
    };
    for (uint32_t y = 0; y < Side; ++y)
        for (uint32_t x = 0; x < Side; ++x)
        {
            if (x + 1 < Side)
                link(grid[y * Side + x], 1, grid[y * Side + x + 1], 3);
            if (y + 1 < Side)
                link(grid[y * Side + x], 2, grid[(y + 1) * Side + x], 0);
        }
    RMPathRegion::NumberForests(Game().GetPathRegions());
    App()->GetSettings().avoidForestPaths = (random() % 2) != 0;
    std::uniform_real_distribution<float> coordinate(0.1f, Cell * Side - 0.1f);
    for (uint32_t trial = 0; trial < 40; ++trial)
    {
        const VX5Vector start(coordinate(random), coordinate(random));
        const VX5Vector end(coordinate(random), coordinate(random));
        RMPathRequest& request = Search(start, end);
        ASSERT_NE(nullptr, request.GetStartRegion());
        ASSERT_NE(nullptr, request.GetEndRegion());
        // Every route edge joins the region the way is in to the next one, along a link from it.
        const RMPathRegion* current = request.GetStartRegion();
        for (const RMPathEdge* edge : request.GetRoute())
        {
            const RMPathRegion* next = edge->GetNeighbour() == current ? edge->GetRegion() : edge->GetNeighbour();
            ASSERT_TRUE(edge->GetNeighbour() == current || edge->GetRegion() == current);
            ASSERT_NE(nullptr, current->FindEdgeTo(next));
            ASSERT_TRUE(Open(request, next));
            current = next;
        }
        const bool reachable = Reachable(request);
        EXPECT_EQ(reachable, request.HasReachedEnd()) << GetParam() << " " << trial;
        if (request.HasReachedEnd())
            EXPECT_EQ(request.GetEndRegion(), current);
        else
            EXPECT_TRUE(request.GetRoute().empty());
        request.Release();
    }
    m_finder.UpdateRequests(0.0f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RMPathRequestRandomMaps, testing::Values(1u, 2u, 3u, 17u, 99u, 2024u, 31337u));
} // namespace
