// Tests of the path finder's requests: creation, the update walk and the states of one step.
#include "game/units/RMPathFinder.h"

#include "game/units/RMPathRequest.h"
#include "game/units/RMPathTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
/*
 Patch (0, 0) holds:
   W  water (0, 4)-(4, 8)   X land (4, 4)-(8, 8)   U  an L of land: (0, 8)-(6, 9) with (4, 9)-(6, 11)
   L1 land  (0, 0)-(4, 4)   L2 land (4, 0)-(8, 4)   C city (8, 0)-(11, 4)
 L1-L2, L2-C and L1-W are linked both ways; X leads into L2, but nothing leads back.
*/
class RMPathFinderTest : public RMPathGraphFixture
{
protected:
    RMPathFinderTest()
    {
        l1 = Box(1, 0x01, 0, 0, 4, 4);
        l2 = Box(2, 0x01, 4, 0, 8, 4);
        city = Box(3, 0x11, 8, 0, 11, 4);
        water = Box(4, 0x02, 0, 4, 4, 8);
        // No link is made to this region, so a search can neither enter nor leave it. Its missing
        // corner, x from 0 to 4 and y from 9 to 11, gives the cases a point such as (1, 10.5) that
        // lies within its bounding box but in no region.
        bend = Polygon(5, 0x01, {VX5Vector(0, 8), VX5Vector(6, 8), VX5Vector(6, 11), VX5Vector(4, 11), VX5Vector(4, 9),
                                 VX5Vector(0, 9)});
        LinkRight(*l1, *l2);
        LinkRight(*l2, *city);
        LinkUp(*l1, *water);
        // Only the lower edge of this region gets a neighbour, and the upper edge of l2 stays
        // empty. That makes the link one-sided: (5, 6) to (5, 1) has a route, the way back has
        // none. Using LinkUp here would link both ways and defeat the one-sided cases.
        above = Box(6, 0x01, 4, 4, 8, 8);
        above->SetEdge(0, l2);
    }

    // Fixes width 1, refinement and sub-searches on, so a test names only what it varies. The
    // returned request stays listed in m_finder, and the test holds one reference to it.
    RMPathRequest* Create(const VX5Vector& start, const VX5Vector& end, bool waterborne = false, bool build = true)
    {
        return m_finder.CreatePath(start, end, waterborne, 1.0f, true, build, true, RMPathRequest::LabelMobileObject);
    }

    RMPathRegion* l1;
    RMPathRegion* l2;
    RMPathRegion* city;
    RMPathRegion* water;
    RMPathRegion* bend;
    RMPathRegion* above;
};

// The two requests differ in each argument, so a flag passed in the wrong place shows up in one of
// them. No update runs here: the values are those that creation alone leaves behind.
TEST_F(RMPathFinderTest, ShouldMakeARequestWithTheNextIdAndTheRegionsOfBothPoints)
{
    EXPECT_EQ(App(), m_finder.GetApplication());
    EXPECT_EQ(&Game(), m_finder.GetGame());
    RMPathRequest* first = Create(VX5Vector(1, 1), VX5Vector(5, 1));
    RMPathRequest* second =
        m_finder.CreatePath(VX5Vector(1, 5), VX5Vector(20, 20), true, 3.0f, false, false, false, "AI Trade Route");
    EXPECT_EQ(1u, first->GetID());
    EXPECT_EQ(2u, second->GetID());
    EXPECT_EQ(2u, m_finder.GetLastId());
    ASSERT_EQ(2u, m_finder.GetRequests().size());
    EXPECT_EQ(second, m_finder.GetRequests().back().get());
    EXPECT_EQ(first, m_finder.FindRequestById(1));
    EXPECT_EQ(nullptr, m_finder.FindRequestById(3));

    // Creation hands the caller one reference, which Release gives back. A request whose count
    // falls to zero is deleted by the next update.
    EXPECT_EQ(1, first->GetRefCount());
    EXPECT_EQ("Mobile Obj", first->GetLabel());
    EXPECT_EQ(&m_finder, first->GetFinder());
    EXPECT_EQ(RMPathRequest::StateCheck, first->GetState());
    EXPECT_EQ(l1, first->GetStartRegion());
    EXPECT_EQ(l2, first->GetEndRegion());
    // The two masks are complementary: a land mover has medium 1 and forbids 2, a ship has medium
    // 2 and forbids 1.
    EXPECT_EQ(1u, first->GetMediumMask());
    EXPECT_EQ(2u, first->GetForbiddenMedium());
    EXPECT_TRUE(first->GetRefine());
    EXPECT_TRUE(first->GetBuildSegments());
    EXPECT_TRUE(first->GetUseSubSearches());
    EXPECT_EQ(1.0f, first->GetWidth());
    // The seed node stands at the start in the start region.
    ASSERT_EQ(1u, first->GetOpenList().size());
    const RMPathNode& seed = *first->GetOpenList().front();
    EXPECT_EQ(VX5Vector(1, 1), seed.position);
    EXPECT_EQ(VX5Vector(1, 1), seed.entry);
    EXPECT_EQ(l1, seed.region);
    EXPECT_EQ(nullptr, seed.parent);
    EXPECT_EQ(0.0f, seed.cost);
    // The estimate is the straight distance to the end: from (1, 1) to (5, 1) that is 4. With a
    // cost of 0, the seed's total is 4 as well.
    EXPECT_EQ(4.0f, seed.estimate);

    EXPECT_EQ("AI Trade Route", second->GetLabel());
    EXPECT_EQ(water, second->GetStartRegion());
    // No region holds (20, 20). Creation still returns a listed request with a null end region;
    // failure is only decided once an update steps it.
    EXPECT_EQ(nullptr, second->GetEndRegion());
    EXPECT_EQ(2u, second->GetMediumMask());
    EXPECT_EQ(1u, second->GetForbiddenMedium());
    EXPECT_FALSE(second->GetRefine());
    EXPECT_FALSE(second->GetBuildSegments());
    EXPECT_FALSE(second->GetUseSubSearches());
    EXPECT_EQ(3.0f, second->GetWidth());
}

TEST_F(RMPathFinderTest, ShouldSeedNothingWithoutAStartRegionAndTakeForestsAndRestriction)
{
    l1->SetForestGroup(4);
    // The flags of l2 change before any request is made, because a request takes its permission
    // from its end regions at creation. The route into l2 is allowed restricted ground, while the
    // one from (1, 1) to (2, 2) stays within l1 and is not.
    l2->SetFlags(0x41);
    RMPathRequest* request = Create(VX5Vector(1, 1), VX5Vector(5, 1));
    EXPECT_TRUE(request->GetAllowRestricted());
    EXPECT_EQ(4u, request->GetStartForest());
    EXPECT_EQ(0u, request->GetEndForest());
    EXPECT_FALSE(Create(VX5Vector(1, 1), VX5Vector(2, 2))->GetAllowRestricted());
    // The start lies in the cut-out corner of the bend. With no start region there is nothing to
    // seed and the start forest is 0, yet the end is still looked up and reports forest group 4 of
    // l1.
    RMPathRequest* outside = Create(VX5Vector(1, 10.5f), VX5Vector(1, 1));
    EXPECT_EQ(nullptr, outside->GetStartRegion());
    EXPECT_TRUE(outside->GetOpenList().empty());
    EXPECT_EQ(0u, outside->GetStartForest());
    EXPECT_EQ(4u, outside->GetEndForest());
}

// The labels and texts are parallel arrays, so a new label needs an entry in both and a higher
// loop bound.
TEST_F(RMPathFinderTest, ShouldCarryEveryRequesterLabel)
{
    const char* labels[] = {RMPathRequest::LabelPlayerCreateTradeRoute, RMPathRequest::LabelTradeRoutePreview,
                            RMPathRequest::LabelBrigadePreview,         RMPathRequest::LabelBrigadeSiegePreview,
                            RMPathRequest::LabelMobileObject,           RMPathRequest::LabelAIRoute,
                            RMPathRequest::LabelAITradeRoute,           RMPathRequest::LabelTradeRouteDebug};
    const char* texts[] = {"Player Create Trade Route", "Trade Route Preview", "Brigade Preview", "Brigade Siege Preview",
                           "Mobile Obj", "AI Route (%d, %d-%d)", "AI Trade Route", "Trade Route Debug"};
    for (uint32_t k = 0; k < 8; ++k)
    {
        EXPECT_STREQ(texts[k], labels[k]);
        const RMPathRequest* request =
            m_finder.CreatePath(VX5Vector(1, 1), VX5Vector(2, 2), false, 1.0f, true, true, true, labels[k]);
        // The label is stored as given: the AI route text keeps its %d marks, since CreatePath
        // receives no values to put in them.
        EXPECT_EQ(texts[k], request->GetLabel());
    }
}

struct StateCase
{
    const char* name;
    VX5Vector start;
    VX5Vector end;
    bool waterborne;
    bool buildSegments;
    bool failed;
    // Counts the region borders crossed, not the segments. A way within one region therefore
    // expects 0, just as a failed request does.
    uint32_t routeEdges;
};

class RMPathFinderStates : public RMPathFinderTest, public testing::WithParamInterface<StateCase>
{
};

// One update must carry a request from its check through the search to done on a map this small.
// The cases cover requests refused by the check, ones the search answers, and ones where a
// straight line is considered afterwards.
TEST_P(RMPathFinderStates, ShouldBeDoneAfterOneUpdate)
{
    const StateCase& c = GetParam();
    RMPathRequest* request =
        m_finder.CreatePath(c.start, c.end, c.waterborne, 1.0f, true, c.buildSegments, true, "Mobile Obj");
    m_finder.UpdateRequests(16.0f);
    EXPECT_EQ(RMPathRequest::StateDone, request->GetState());
    EXPECT_EQ(c.failed, request->IsFailed());
    EXPECT_EQ(c.failed, request->HasFailed());
    EXPECT_EQ(!c.failed, request->HasSucceeded());
    EXPECT_EQ(c.routeEdges, request->GetRoute().size());
    // The update that finishes a request charges its whole frame time to the search. The done time
    // starts with the following update, hence 0 here.
    EXPECT_EQ(16.0f, request->GetSearchTime());
    EXPECT_EQ(0.0f, request->GetDoneTime());
    // A search empties its lists; a request that failed its check keeps its seed until it goes.
    if (!c.failed)
    {
        EXPECT_TRUE(request->GetOpenList().empty());
        EXPECT_TRUE(request->GetClosedList().empty());
    }
    // A way found with segment building on comes with its chain; no other request holds one.
    EXPECT_EQ(!c.failed && c.buildSegments, request->GetSegments() != nullptr);
    if (request->GetSegments() != nullptr)
    {
        EXPECT_EQ(c.start, request->GetSegments()->start);
        VX5Vector end;
        request->GetSegments()->GetEndPoint(end);
        // The comparison is exact: the chain must end on the requested point itself, not on a
        // value rounded near it.
        EXPECT_EQ(c.end, end);
    }
}

// From (1, 8.5) to (5, 10.5) the straight line is at y = 9.5 when x = 3, outside the bend, but
// with segments off nothing tests that line. Likewise (5, 1) to (5, 6) counts as success without
// segments although its route is empty, so success alone does not prove a linked way. From (1, 1)
// to (5, 10) the line enters the water at about x = 2.3, and the bend has no links.
INSTANTIATE_TEST_SUITE_P(
    Requests, RMPathFinderStates,
    testing::Values(StateCase{"StartOutsideEveryRegion", {1, 10.5f}, {1, 1}, false, true, true, 0},
                    StateCase{"EndOutsideEveryRegion", {1, 1}, {1, 10.5f}, false, true, true, 0},
                    StateCase{"CityEnd", {1, 1}, {9, 1}, false, true, true, 0},
                    StateCase{"CityEndForAShip", {1, 5}, {9, 1}, true, true, true, 0},
                    StateCase{"WaterEndForALandMover", {1, 1}, {2, 6}, false, true, true, 0},
                    StateCase{"LandEndForAShip", {1, 5}, {1, 1}, true, true, true, 0},
                    StateCase{"SameRegionStraightWayOpen", {1, 1}, {3, 3}, false, true, false, 0},
                    StateCase{"SameRegionWithoutSegments", {1, 8.5f}, {5, 10.5f}, false, false, false, 0},
                    StateCase{"AcrossAOneSidedLink", {5, 6}, {5, 1}, false, true, false, 1},
                    StateCase{"AgainstAOneSidedLink", {5, 1}, {5, 6}, false, true, true, 0},
                    StateCase{"AgainstAOneSidedLinkWithoutSegmentsKeepsTheSearchVerdict", {5, 1}, {5, 6}, false, false,
                              false, 0},
                    StateCase{"IntoTheNeighbour", {1, 1}, {5, 1}, false, true, false, 1},
                    StateCase{"ShipInWater", {1, 5}, {3, 7}, true, true, false, 0},
                    StateCase{"NoLinkedWayAndTheStraightWayBlocked", {1, 1}, {5, 10}, false, true, true, 0}),
    [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

// A row of three boxes, A (0, 0)-(4, 4), M (4, 0)-(8, 4) and B (8, 0)-(12, 4), linked both ways
// unless the case drops M's link back from B: where the search finds no route, the straight line
// stands in only where the search could have walked it.
struct StraightWayCase
{
    const char* name;
    uint32_t middleFlags;
    // Clears the left edge of B only. The right edge of M still leads into B, so A to B keeps its
    // two-edge route while B to A has none.
    bool oneWayIntoB;
    VX5Vector start;
    VX5Vector end;
    bool failed;
    uint32_t routeEdges;
};

class RMPathFinderStraightWay : public RMPathGraphFixture, public testing::WithParamInterface<StraightWayCase>
{
};

// Start and end are joined by open ground in the row, so a line test that looked only at land and
// water would accept each case. The expected failures prove that the fallback also respects links
// and region flags.
TEST_P(RMPathFinderStraightWay, ShouldGoStraightOnlyWhereTheSearchMayGo)
{
    const StraightWayCase& c = GetParam();
    RMPathRegion* a = Box(1, 0x01, 0, 0, 4, 4);
    RMPathRegion* m = Box(2, c.middleFlags, 4, 0, 8, 4);
    RMPathRegion* b = Box(3, 0x01, 8, 0, 12, 4);
    LinkRight(*a, *m);
    LinkRight(*m, *b);
    if (c.oneWayIntoB)
        b->SetEdge(3, nullptr);
    RMPathRequest* request = m_finder.CreatePath(c.start, c.end, false, 1.0f, true, true, true, "Mobile Obj");
    m_finder.UpdateRequests(16.0f);
    ASSERT_EQ(RMPathRequest::StateDone, request->GetState());
    EXPECT_EQ(c.failed, request->IsFailed());
    EXPECT_EQ(c.routeEdges, request->GetRoute().size());
    EXPECT_EQ(!c.failed, request->GetSegments() != nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMPathFinderStraightWay,
    testing::Values(StraightWayCase{"ThroughOpenLand", 0x01, false, {1, 2}, {11, 2}, false, 2},
                    // The straight line is open ground to a land mover's region test, but the search
                    // never enters a restricted region it does not start or end in.
                    StraightWayCase{"ThroughARestrictedRegion", 0x41, false, {1, 2}, {11, 2}, true, 0},
                    StraightWayCase{"IntoARestrictedRegion", 0x41, false, {1, 2}, {6, 2}, false, 1},
                    StraightWayCase{"OutOfARestrictedRegion", 0x41, false, {6, 2}, {11, 2}, false, 1},
                    StraightWayCase{"ThroughADestinationOnlyRegion", 0x09, false, {1, 2}, {11, 2}, true, 0},
                    StraightWayCase{"IntoADestinationOnlyRegion", 0x09, false, {1, 2}, {6, 2}, false, 1},
                    StraightWayCase{"WithAOneSidedLink", 0x01, true, {1, 2}, {11, 2}, false, 2},
                    StraightWayCase{"AgainstAOneSidedLink", 0x01, true, {11, 2}, {1, 2}, true, 0}),
    [](const testing::TestParamInfo<StraightWayCase>& info) { return info.param.name; });

TEST_F(RMPathFinderTest, ShouldDeleteARequestLetGoBeforeItIsStepped)
{
    RMPathRequest* kept = Create(VX5Vector(1, 1), VX5Vector(5, 1));
    RMPathRequest* dropped = Create(VX5Vector(1, 1), VX5Vector(5, 1));
    m_finder.SetDebuggedPathRequest(dropped);
    // Release only lowers the count; the request stays in the list until the next update removes
    // it. The pointer must not be used after that update.
    dropped->Release();
    m_finder.UpdateRequests(10.0f);
    ASSERT_EQ(1u, m_finder.GetRequests().size());
    EXPECT_EQ(kept, m_finder.GetRequests().front().get());
    EXPECT_EQ(nullptr, m_finder.FindRequestById(2));
    // The debugged request is a plain pointer that holds no reference, so deleting the request has
    // to clear it too or it would dangle.
    EXPECT_EQ(nullptr, m_finder.GetDebuggedPathRequest());
    // A shared request stays while a holder remains.
    kept->AddRef();
    // The count goes from 1 to 2 and back to 1, so the following update must keep the request.
    kept->Release();
    m_finder.SetDebuggedPathRequest(kept);
    m_finder.UpdateRequests(10.0f);
    EXPECT_EQ(kept, m_finder.GetDebuggedPathRequest());
    kept->Release();
    m_finder.UpdateRequests(10.0f);
    EXPECT_TRUE(m_finder.GetRequests().empty());
    EXPECT_EQ(nullptr, m_finder.GetDebuggedPathRequest());
}

TEST_F(RMPathFinderTest, ShouldAgeADoneRequestByTheFrameTimesHandedIn)
{
    RMPathRequest* request = Create(VX5Vector(1, 1), VX5Vector(5, 1));
    m_finder.UpdateRequests(5.0f);
    ASSERT_EQ(RMPathRequest::StateDone, request->GetState());
    for (int frame = 0; frame < 3; ++frame)
        m_finder.UpdateRequests(20.0f);
    // Three later frames of 20 make 60. The first frame of 5 went to the search time, which no
    // longer grows once the request is done.
    EXPECT_EQ(60.0f, request->GetDoneTime());
    EXPECT_EQ(5.0f, request->GetSearchTime());
}

TEST_F(RMPathFinderTest, ShouldStepTwoRequestsInTheOrderTheyWereMade)
{
    // Both routes cross the edge between L1 and L2, whose crossing fraction they share; the one
    // stepped last leaves its own refinement on it.
    const auto crossingAfter = [&](float firstWidth, float secondWidth) {
        // At y = 0.2 the line meets the border of L1 and L2 close to its lower end. The left edge
        // of l2 runs from y = 4 down to 0, so the straight crossing is at fraction 3.8 / 4 = 0.95,
        // where the mover's width makes a difference.
        const VX5Vector start(3.9f, 0.2f);
        const VX5Vector end(7.0f, 0.2f);
        m_finder.CreatePath(start, end, false, firstWidth, true, true, true, "Mobile Obj");
        // A negative width means that no second request is made.
        if (secondWidth >= 0.0f)
            m_finder.CreatePath(start, end, false, secondWidth, true, true, true, "Mobile Obj");
        m_finder.UpdateRequests(16.0f);
        // Gives back the only reference to each request, so the next update empties the list.
        // Without this, requests of an earlier run would remain beside those of the next. The
        // crossing outlives them because it is stored on the region's edge.
        for (const auto& request : m_finder.GetRequests())
            request->Release();
        m_finder.UpdateRequests(16.0f);
        return l2->GetEdge(3).GetCrossing();
    };
    const float narrow = crossingAfter(0.0f, -1.0f);
    const float wide = crossingAfter(3.0f, -1.0f);
    // If both widths left the same crossing, the two checks below would pass in any order of
    // stepping.
    ASSERT_NE(narrow, wide);
    EXPECT_EQ(wide, crossingAfter(0.0f, 3.0f));
    EXPECT_EQ(narrow, crossingAfter(3.0f, 0.0f));
}

TEST_F(RMPathFinderTest, ShouldDeleteTheRequestsItStillListsWhenItGoes)
{
    auto finder = std::make_unique<RMPathFinder>(App());
    RMPathRequest* request = finder->CreatePath(VX5Vector(1, 1), VX5Vector(5, 1), false, 1.0f, true, true, true, "x");
    // Raises the count to 2, so the request is still held when the finder goes. The finder must
    // delete it regardless, and a holder's pointer is invalid from then on.
    request->AddRef();
    finder->UpdateRequests(1.0f);
    // The memory checker reports a request left behind.
    finder.reset();
}

// Without an application there is no game and so no map to look regions up in. Creation must still
// return a usable request, which then fails its check instead of reaching for the missing game.
TEST(RMPathFinder, ShouldFailEveryRequestWithoutAnApplication)
{
    RMPathFinder finder(nullptr);
    EXPECT_EQ(nullptr, finder.GetGame());
    RMPathRequest* request = finder.CreatePath(VX5Vector(1, 1), VX5Vector(5, 1), false, 1.0f, true, true, true, "x");
    EXPECT_EQ(nullptr, request->GetStartRegion());
    finder.UpdateRequests(1.0f);
    EXPECT_TRUE(request->HasFailed());
}
// An end point on its region's outline where the map's own look-up finds no region (the lower edge
// of a region is not inside it): a forest stretch's child ends so, on the middle of its exit edge.
struct OutlineEndCase
{
    const char* name;
    VX5Vector end;
    // The end region handed over: 1 for l1, 3 for the city.
    uint32_t endRegion;
    bool found;
};

class RMPathFinderOutlineEnd : public RMPathFinderTest, public testing::WithParamInterface<OutlineEndCase>
{
};

TEST_P(RMPathFinderOutlineEnd, ShouldJudgeAnEndOnItsRegionsOutlineByThatRegion)
{
    const OutlineEndCase& c = GetParam();
    // Guards the premise of the case: if the look-up did find a region here, the test would no
    // longer show that the handed-over region decides.
    ASSERT_EQ(nullptr, Game().FindPathRegionAt(c.end)) << "the look-up finds no region there";
    // Built by hand because CreatePath looks up both regions itself and would find none for this
    // end.
    auto request = std::make_unique<RMPathRequest>(&m_finder);
    RMPathRegion* end = c.endRegion == 1 ? l1 : city;
    // As a child is made: the regions handed over, neither refined nor built into segments.
    request->Begin(VX5Vector(2, 2), c.end, l1, end, false, 1.0f, false, false, false);
    // Stands for the holder's reference; with a count of zero the update would delete the request
    // before stepping it.
    request->AddRef();
    // Ownership moves to the finder and the local pointer is empty afterwards, so the test goes on
    // with the returned one.
    RMPathRequest* adopted = m_finder.AdoptRequest(std::move(request));
    m_finder.UpdateRequests(10.0f);
    ASSERT_EQ(RMPathRequest::StateDone, adopted->GetState());
    EXPECT_EQ(c.found, adopted->HasSucceeded());
}

// A handed-over region is not taken on its word: (2, -0.5) lies half a unit below l1 and fails.
// The city case fails although its point is on the outline, because a city is refused as an end
// either way.
INSTANTIATE_TEST_SUITE_P(Ends, RMPathFinderOutlineEnd,
                         testing::Values(OutlineEndCase{"OnTheLowerEdge", VX5Vector(2, 0), 1, true},
                                         OutlineEndCase{"AtTheLowerCorner", VX5Vector(0, 0), 1, true},
                                         OutlineEndCase{"JustOutside", VX5Vector(2, -0.5f), 1, false},
                                         OutlineEndCase{"OnTheCitysEdge", VX5Vector(9, 0), 3, false}),
                         [](const testing::TestParamInfo<OutlineEndCase>& info) { return info.param.name; });
} // namespace

