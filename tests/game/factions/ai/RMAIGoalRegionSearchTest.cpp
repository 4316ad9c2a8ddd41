// Tests of the goal's region search: the range, the regions it skips, occupied regions and the regions per call.
#include "support/AIWorldModelSupport.h"

#include <gtest/gtest.h>

namespace
{
class RMAIGoalRegionSearchTest : public AIWorldModelWorld
{
protected:
    // The base class builds the world first, so MakeGoal() has one to work in by the time this
    // initialiser runs.
    RMAIGoalRegionSearchTest() : goal(MakeGoal()) {}

    // Returns ids in the order the goal visited the regions. The tests compare whole vectors, so a
    // change in visiting order fails them even when the same regions are reached.
    std::vector<uint32_t> Visited() const
    {
        std::vector<uint32_t> ids;
        for (const auto& region : goal.GetVisitedRegions())
            ids.push_back(region->GetRegion()->GetID());
        return ids;
    }
    // Regions that were reached but not yet visited; empty once the search has nothing left to
    // expand.
    std::vector<uint32_t> Open() const
    {
        std::vector<uint32_t> ids;
        for (const auto& region : goal.GetOpenRegions())
            ids.push_back(region->GetRegion()->GetID());
        return ids;
    }

    // A reference only: the goal also stands in the list that Wardens().GetGoals() returns, and
    // ThinkGoals() drops it from there once it is finished.
    RMTestGoal& goal;
};

TEST_F(RMAIGoalRegionSearchTest, ShouldVisitOnlyTheSeedsWithRangeZero)
{
    // MakeGrid numbers regions from 1, row by row, so Region(1, 0) has id 2 here.
    MakeGrid(3, 1);
    goal.AddRegion(&Region(1, 0));
    goal.SearchRegions(0.0f, nullptr, nullptr);
    EXPECT_EQ(std::vector<uint32_t>{2}, Visited());
    EXPECT_TRUE(Open().empty());
    EXPECT_EQ(1u, Region(1, 0).GetBrigadeCallbacks().size());
}

// One range and the ids expected, in visiting order, on a 4 by 1 grid searched from region 1.
struct RangeCase
{
    float range;
    std::vector<uint32_t> visited;
};

class RMAIGoalRegionRangeTest : public RMAIGoalRegionSearchTest, public testing::WithParamInterface<RangeCase>
{
};

TEST_P(RMAIGoalRegionRangeTest, ShouldOpenOnlyNeighboursStrictlyCloserThanTheRange)
{
    // From the seed's centre to its neighbour's facing edge is 5, then 10 edge to edge.
    MakeGrid(4, 1);
    goal.AddRegion(&Region(0, 0));
    // Four regions fit in one call, so the repeats check that further calls neither add nor repeat
    // a region.
    for (int call = 0; call < 3; ++call)
        goal.SearchRegions(GetParam().range, nullptr, nullptr);
    EXPECT_EQ(GetParam().visited, Visited());
}

// Neighbours lie at 5, 15 and 25. A range equal to a distance excludes that region: 5.0 stops at
// region 1 and 15.0 at region 2, while 15.5 takes in region 3 but not region 4.
INSTANTIATE_TEST_SUITE_P(Ranges, RMAIGoalRegionRangeTest,
                         testing::Values(RangeCase{5.0f, {1}}, RangeCase{5.01f, {1, 2}}, RangeCase{15.0f, {1, 2}},
                                         RangeCase{15.5f, {1, 2, 3}}, RangeCase{100.0f, {1, 2, 3, 4}}));

TEST_F(RMAIGoalRegionSearchTest, ShouldMeasureFromTheSeedsCentreThenFromEntryEdgeToFacingEdge)
{
    MakeGrid(3, 2);
    goal.AddRegion(&Region(0, 0));
    goal.SearchRegions(100.0f, nullptr, nullptr);
    // Asserted rather than expected, because the lines below dereference FindVisitedRegion(),
    // which gives null for a region that was not visited.
    ASSERT_EQ((std::vector<uint32_t>{1, 2, 4, 3, 5, 6}), Visited());
    EXPECT_FLOAT_EQ(0.0f, goal.FindVisitedRegion(1)->GetDistance());
    EXPECT_FLOAT_EQ(5.0f, goal.FindVisitedRegion(2)->GetDistance());
    EXPECT_EQ(3, goal.FindVisitedRegion(2)->GetEntryEdge());
    // 5 to reach region 2, then 10 across it from its left edge to its right one.
    EXPECT_FLOAT_EQ(15.0f, goal.FindVisitedRegion(3)->GetDistance());
    // Region 5 is first reached from region 2, entered by its bottom edge: 5 + |(10,5) - (15,10)|.
    EXPECT_FLOAT_EQ(5.0f + std::sqrt(50.0f), goal.FindVisitedRegion(5)->GetDistance());
    EXPECT_EQ(0, goal.FindVisitedRegion(5)->GetEntryEdge());
}

TEST_F(RMAIGoalRegionSearchTest, ShouldVisitAtMostSixRegionsPerCallFirstInFirstOut)
{
    MakeGrid(4, 4);
    goal.AddRegion(&Region(0, 0));
    goal.SearchRegions(1000.0f, nullptr, nullptr);
    // The order is that of discovery, not of distance: region 3 at 15 comes before region 6 at
    // about 12.07, since region 2 opens 3 first.
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 5, 3, 6, 9}), Visited());
    goal.SearchRegions(1000.0f, nullptr, nullptr);
    EXPECT_EQ(12u, Visited().size());
    goal.SearchRegions(1000.0f, nullptr, nullptr);
    // Only four of the sixteen regions remain for the third call.
    EXPECT_EQ(16u, Visited().size());
    EXPECT_TRUE(Open().empty());
    // Most regions can be reached from several neighbours, yet each must hold just one callback of
    // the goal.
    for (uint32_t id = 1; id <= 16; ++id)
        EXPECT_EQ(1u, goal.FindVisitedRegion(id)->GetRegion()->GetBrigadeCallbacks().size()) << id;
}

TEST_F(RMAIGoalRegionSearchTest, ShouldSkipClosedRegionsAndRegionsWithoutMedium)
{
    MakeGrid(3, 3);
    // The land flag stays set, so it is the closed flag alone that keeps region 2 out.
    Region(1, 0).SetFlags(RMPathRegion::FlagLand | RMPathRegion::FlagClosed);
    Region(0, 1).SetFlags(0);
    // Region 9 could be entered by itself, but both neighbours of the seed, 2 and 4, are barred,
    // so the search never gets that far.
    Region(2, 2).SetFlags(RMPathRegion::FlagWater);
    goal.AddRegion(&Region(0, 0));
    goal.SearchRegions(1000.0f, nullptr, nullptr);
    goal.SearchRegions(1000.0f, nullptr, nullptr);
    const std::vector<uint32_t> visited = Visited();
    EXPECT_EQ(std::vector<uint32_t>{1}, visited);
}

TEST_F(RMAIGoalRegionSearchTest, ShouldCrossWaterAndLandAlikeAroundAClosedRegion)
{
    MakeGrid(3, 2);
    Region(1, 0).SetFlags(RMPathRegion::FlagLand | RMPathRegion::FlagClosed);
    Region(0, 1).SetFlags(RMPathRegion::FlagWater);
    goal.AddRegion(&Region(0, 0));
    goal.SearchRegions(1000.0f, nullptr, nullptr);
    // With region 2 closed, region 3 is reached the long way round, through water region 4 and
    // then 5 and 6, and so comes last.
    EXPECT_EQ((std::vector<uint32_t>{1, 4, 5, 6, 3}), Visited());
}

TEST_F(RMAIGoalRegionSearchTest, ShouldLetARegionGoBeforeTheGoalThatRegisteredWithIt)
{
    // Created outside the grid so that the test owns it and can destroy it while the goal still
    // lists it.
    auto region = std::make_unique<RMPathRegion>(nullptr, 500);
    region->SetOutline({VX5Vector(0, 0), VX5Vector(1, 0), VX5Vector(1, 1)});
    goal.AddRegion(region.get());
    goal.SearchRegions(0.0f, nullptr, nullptr);
    ASSERT_EQ(1u, region->GetBrigadeCallbacks().size());
    EXPECT_TRUE(goal.FindVisitedRegion(500)->HasCallback());
    region.reset();
    // The visited entry outlives its region and is still found by id; only its callback is gone.
    EXPECT_FALSE(goal.FindVisitedRegion(500)->HasCallback());
    // Dropping the goal afterwards must work although the region it registered with no longer
    // exists.
    goal.SetFinished(true);
    Wardens().ThinkGoals();
    EXPECT_TRUE(Wardens().GetGoals().empty());
}

TEST_F(RMAIGoalRegionSearchTest, ShouldOfferTheObjectsOfEveryVisitedRegionAndMakePointsForTheWantedOnes)
{
    MakeGrid(2, 1);
    goal.wantsObjects = true;
    RMBrigade& brigade = PlaceBrigade(50, Region(0, 0));
    RMCity& town = AddCity(51);
    town.region = &Region(1, 0);
    Region(1, 0).GetHabitations().push_back(RMPathRegion::WorldObjectLink(Link(town)));
    std::vector<uint32_t> made;
    // The lambda captures nothing; the vector to fill arrives through the argument pointer given
    // to SearchRegions().
    auto record = [](void* argument, const RMAIGoal::POILink& poi) {
        static_cast<std::vector<uint32_t>*>(argument)->push_back(poi->GetObject()->GetID());
    };
    goal.AddRegion(&Region(0, 0));
    goal.SearchRegions(100.0f, record, &made);
    // Objects follow the visiting order of their regions: the brigade in the seed, then the city
    // in region 2.
    EXPECT_EQ((std::vector<uint32_t>{50, 51}), made);
    EXPECT_FALSE(goal.FindObjectPOI(brigade.GetID())->IsVolatile());
    EXPECT_EQ(2u, goal.offers);
}

// A brigade is offered by its own entry in the game's list, a city by the look-up by id: either
// way the point holds the entry that the look-up by id answers.
TEST_F(RMAIGoalRegionSearchTest, ShouldMakeTheOfferedObjectsPointsOnTheEntriesTheLookUpByIdFinds)
{
    MakeGrid(1, 1);
    goal.wantsObjects = true;
    for (uint32_t id = 60; id < 64; ++id)
        PlaceBrigade(id, Region(0, 0));
    RMCity& town = AddCity(64);
    town.region = &Region(0, 0);
    Region(0, 0).GetHabitations().push_back(RMPathRegion::WorldObjectLink(Link(town)));
    goal.AddRegion(&Region(0, 0));
    // Points are made even when no function is passed to report them.
    goal.SearchRegions(100.0f, nullptr, nullptr);
    for (uint32_t id = 60; id <= 64; ++id)
    {
        const RMAIGoal::POILink poi = goal.FindObjectPOI(static_cast<int32_t>(id));
        ASSERT_TRUE(poi.IsValid()) << id;
        const RMCmdObject::Link found = Game().FindCmdObjectById(id);
        ASSERT_TRUE(found.IsValid()) << id;
        // Compares the objects themselves, since a different entry could carry the same id.
        EXPECT_EQ(found.Get(), poi->GetObject().Get()) << id;
        EXPECT_EQ(id, poi->GetObject()->GetID());
    }
}

TEST_F(RMAIGoalRegionSearchTest, ShouldOfferTheOccupantOfAnOccupiedNeighbourWithoutEnteringIt)
{
    MakeGrid(3, 1);
    goal.wantsObjects = true;
    // The city flag marks the region as occupied, and the city list below supplies the occupant to
    // offer.
    Region(1, 0).SetFlags(RMPathRegion::FlagLand | RMPathRegion::FlagCity);
    RMCity& city = AddCity(52);
    city.region = &Region(1, 0);
    Region(1, 0).GetCities().push_back(&city);
    goal.AddRegion(&Region(0, 0));
    goal.SearchRegions(100.0f, nullptr, nullptr);
    // Region 3 lies within the range at 15, but the only way to it leads through the occupied
    // region.
    EXPECT_EQ(std::vector<uint32_t>{1}, Visited());
    EXPECT_TRUE(goal.FindObjectPOI(52).IsValid());
    EXPECT_EQ(nullptr, goal.FindVisitedRegion(2));

    // Out of range the occupant is not offered.
    RMTestGoal& near = MakeGoal();
    near.wantsObjects = true;
    near.AddRegion(&Region(0, 0));
    near.SearchRegions(5.0f, nullptr, nullptr);
    EXPECT_FALSE(near.FindObjectPOI(52).IsValid());
}
} // namespace
