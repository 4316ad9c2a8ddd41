// Tests of ways across the sample game's map as the game loads it: its kinds of regions and links, and requests through the lake, beach, corridor, woods and closed-off regions answered by the running game's path finder.
#include "game/RMSampleCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/units/RMPathChainChecks.h"
#include "game/units/RMPathEdge.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/units/RMPathSubSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr float FrameMilliseconds = 16.67f;
constexpr int MostFrames = 20;
// The movement modes of the map's width query: a land mover, and one that also keeps out of woods.
constexpr uint32_t LandMode = 0x02;
constexpr uint32_t LandOutsideWoodsMode = 0x06;

class RMPathSampleMap : public RMSampleCampaignFixture
{
protected:
    RMPathFinder& Finder() const { return *Game().GetPathFinder(); }
    RMPathRegion& Region(uint32_t id) const
    {
        RMPathRegion* region = Game().FindPathRegionById(id);
        EXPECT_NE(region, nullptr) << "region " << id;
        return *region;
    }

    // Steps the finder a frame at a time until the request is done (or MostFrames have gone);
    // notes whether it ever crossed a stretch over a local mesh of its own.
    struct Outcome
    {
        bool done = false;
        bool meshed = false;
    };
    Outcome Run(RMPathRequest& request) const
    {
        Outcome outcome;
        for (int frame = 0; frame < MostFrames && request.GetState() != RMPathRequest::StateDone; ++frame)
        {
            Finder().UpdateRequests(FrameMilliseconds);
            for (const std::unique_ptr<RMPathSubSearch>& stretch : request.GetSubSearches())
                outcome.meshed = outcome.meshed || (stretch->child != nullptr && !stretch->cells.empty());
        }
        outcome.done = request.GetState() == RMPathRequest::StateDone;
        return outcome;
    }

    // The regions of the map the chain passes through, in order, each once.
    std::vector<uint32_t> ChainRegions(const VX5PathSegment& chain) const
    {
        std::vector<uint32_t> ids;
        for (const VX5Vector& point : ChainPoints(chain))
        {
            const RMPathRegion* region = Game().FindPathRegionAt(point);
            if (region != nullptr && std::find(ids.begin(), ids.end(), region->GetID()) == ids.end())
                ids.push_back(region->GetID());
        }
        return ids;
    }

    // Points along the chain a quarter apart, from its start.
    static std::vector<VX5Vector> ChainPoints(const VX5PathSegment& chain)
    {
        std::vector<VX5Vector> points;
        const float length = chain.GetChainLength();
        for (float d = 0.0f; d <= length; d += 0.25f)
            chain.PointAtDistance(d, points.emplace_back());
        return points;
    }

    // Every point of the chain lies in a region of the map that the medium may enter.
    void ExpectChainOnOpenGround(const VX5PathSegment* chain, bool waterborne) const
    {
        ASSERT_NE(chain, nullptr);
        const uint32_t medium = waterborne ? RMPathRegion::FlagWater : RMPathRegion::FlagLand;
        for (const VX5Vector& point : ChainPoints(*chain))
        {
            const RMPathRegion* region = Game().FindPathRegionAt(point);
            ASSERT_NE(region, nullptr) << "off the map at " << point.x << ", " << point.y;
            EXPECT_NE(region->GetFlags() & medium, 0u)
                << "region " << region->GetID() << " at " << point.x << ", " << point.y;
        }
    }
};

bool Contains(const std::vector<uint32_t>& ids, uint32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string Joined(const std::vector<uint32_t>& ids)
{
    std::string text;
    for (uint32_t id : ids)
        text += std::to_string(id) + " ";
    return text;
}

// The kinds of ground the map offers, by region.
struct GroundCase
{
    uint32_t id;
    uint32_t flags;
    const char* what;
};

TEST_F(RMPathSampleMap, ShouldOfferEveryKindOfGround)
{
    using R = RMPathRegion;
    for (const GroundCase& c : std::vector<GroundCase>{
             {13, R::FlagLand, "open land"},
             {16, R::FlagWater, "the lake"},
             {33, R::FlagLand | R::FlagWater, "the beach"},
             {17, R::FlagLand, "the corridor's north end"},
             {26, R::FlagLand, "the corridor's south end"},
             {27, R::FlagLand | R::FlagForest, "the Greywood"},
             {28, R::FlagLand | R::FlagForest, "the Greywood"},
             {30, R::FlagLand | R::FlagForest, "the Thornwood"},
             {7, R::FlagLand | R::FlagCity, "walled Korthen"},
             {4, R::FlagLand | R::FlagRestricted, "the restricted ruins"},
             {9, R::FlagLand | R::FlagDestinationOnly, "the pasture, never crossed"}})
        EXPECT_EQ(Region(c.id).GetFlags(), c.flags) << c.what << " (" << c.id << ")";

    // The two woods touch at one corner only, so each is a forest of its own.
    EXPECT_EQ(Region(27).GetForestGroup(), Region(28).GetForestGroup());
    EXPECT_NE(Region(27).GetForestGroup(), 0u);
    EXPECT_NE(Region(30).GetForestGroup(), 0u);
    EXPECT_NE(Region(30).GetForestGroup(), Region(28).GetForestGroup());
    const VX5Vector corner(674.0f, 702.72f);
    EXPECT_GE(Region(28).IndexOfPoint(corner), 0);
    EXPECT_GE(Region(30).IndexOfPoint(corner), 0);
    EXPECT_EQ(Region(28).FindEdgeTo(&Region(30)), nullptr);
    EXPECT_EQ(Region(30).FindEdgeTo(&Region(28)), nullptr);
}

TEST_F(RMPathSampleMap, ShouldLinkEveryEdgeBothWaysButTheStepDownIntoTheWardensFields)
{
    // 13 leads down into 14; 14 does not lead back.
    EXPECT_NE(Region(13).FindEdgeTo(&Region(14)), nullptr);
    EXPECT_EQ(Region(14).FindEdgeTo(&Region(13)), nullptr);
    uint32_t links = 0;
    for (const std::unique_ptr<RMPathRegion>& region : Game().GetPathRegions())
        for (RMPathEdge* edge : region->GetEdges())
        {
            const RMPathRegion* across = edge->GetNeighbour();
            if (across == nullptr)
                continue;
            ++links;
            // A neighbour shares the whole edge: its corners are the edge's ends.
            EXPECT_GE(across->IndexOfPoint(region->GetEdgePoint(edge->GetIndex())), 0)
                << region->GetID() << " to " << across->GetID();
            EXPECT_GE(across->IndexOfPoint(region->GetNextPoint(edge->GetIndex())), 0)
                << region->GetID() << " to " << across->GetID();
            if (region->GetID() == 13 && across->GetID() == 14)
                continue;
            EXPECT_NE(across->FindEdgeTo(region.get()), nullptr) << region->GetID() << " to " << across->GetID();
        }
    EXPECT_GT(links, 0u);
}

TEST_F(RMPathSampleMap, ShouldKeepEveryBrigadeOfTheCampaignOnOpenLand)
{
    size_t brigades = 0;
    for (RMBrigade* brigade : Game().GetBrigades())
    {
        ++brigades;
        const RMPathRegion* region = Game().FindPathRegionAt(brigade->pos);
        ASSERT_NE(region, nullptr) << brigade->GetID();
        EXPECT_EQ(region, brigade->region) << brigade->GetID();
        EXPECT_FALSE(region->IsClosed()) << brigade->GetID();
        EXPECT_EQ(region->GetFlags() & (RMPathRegion::FlagLand | RMPathRegion::FlagRestricted |
                                        RMPathRegion::FlagDestinationOnly),
                  RMPathRegion::FlagLand)
            << brigade->GetID() << " in region " << region->GetID();
    }
    EXPECT_GT(brigades, 0u);
}

// Requests between the regions' kinds: whether the way is found, regions it must cross and
// regions it must keep out of.
struct WayCase
{
    const char* name;
    VX5Vector start;
    VX5Vector end;
    bool waterborne;
    bool avoidForests;
    bool found;
    std::vector<uint32_t> through;
    std::vector<uint32_t> never;
};

class RMPathSampleMapWays : public RMPathSampleMap, public testing::WithParamInterface<WayCase>
{
};

TEST_P(RMPathSampleMapWays, ShouldFindTheWayTheGroundAllows)
{
    const WayCase& c = GetParam();
    m_application->GetSettings().avoidForestPaths = c.avoidForests;
    RMPathRequest* request = Finder().CreatePath(c.start, c.end, c.waterborne, 1.0f, true, true, true, "test");
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(Run(*request).done);
    ASSERT_EQ(request->HasSucceeded(), c.found);
    if (!c.found)
        return;
    ASSERT_NE(request->GetSegments(), nullptr);
    const std::vector<uint32_t> route = ChainRegions(*request->GetSegments());
    for (uint32_t id : c.through)
        EXPECT_TRUE(Contains(route, id)) << id << " not on " << Joined(route);
    for (uint32_t id : c.never)
        EXPECT_FALSE(Contains(route, id)) << id << " on " << Joined(route);
    ExpectWalkableChain(request->GetSegments(), c.start, c.end);
    ExpectChainOnOpenGround(request->GetSegments(), c.waterborne);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RMPathSampleMapWays,
    testing::Values(
        // From the middle of the map to the north-east: round the pasture, which only ends ways.
        WayCase{"AcrossOpenLandRoundThePasture", {685.44f, 685.44f}, {708.48f, 673.92f}, false, false, true, {13, 10}, {9}},
        WayCase{"IntoThePasture", {685.44f, 685.44f}, {696.96f, 673.92f}, false, false, true, {9}, {}},
        WayCase{"IntoTheRuins", {685.4f, 662.4f}, {696.96f, 662.4f}, false, false, true, {4}, {}},
        // From Southfield past the restricted ruins, which only a way that starts or ends there enters:
        // round them by the land north of the Vale, shorter than by the step down and the eastern fields.
        WayCase{"RoundTheRuins", {685.4f, 662.4f}, {708.5f, 662.4f}, false, false, true, {433}, {4, 9, 13}},
        WayCase{"NotOntoTheLakeOnFoot", {662.4f, 685.44f}, {664.0f, 696.96f}, false, false, false, {}, {}},
        WayCase{"OntoTheBeachOnFoot", {662.4f, 685.44f}, {658.3f, 697.0f}, false, false, true, {33}, {16}},
        WayCase{"AcrossTheLakeByBoat", {664.0f, 694.0f}, {658.3f, 697.0f}, true, false, true, {16, 33}, {}},
        WayCase{"NotAshoreByBoat", {664.0f, 696.96f}, {662.4f, 685.44f}, true, false, false, {}, {}},
        WayCase{"DownTheStep", {685.44f, 685.44f}, {696.96f, 685.44f}, false, false, true, {13, 14}, {18, 19}},
        // The step leads down only: the way back up goes round by the south-eastern woods.
        WayCase{"RoundTheStepBackUp", {696.96f, 685.44f}, {685.44f, 685.44f}, false, false, true, {15, 20, 18}, {9, 19}},
        // Keeping out of woods where it can, the way back up goes round the ruins by the land north of
        // the Vale rather than through the south-eastern woods (the Wardens' town lies between).
        WayCase{"RoundTheStepBackUpAvoidingWoods", {696.96f, 685.44f}, {685.44f, 685.44f}, false, true, true, {15, 10, 5, 433, 3, 8}, {9, 19, 4, 24, 25}},
        // Along the Greywood between it and the lake, when ways keep out of woods.
        WayCase{"DownTheCorridor", {670.5f, 686.0f}, {670.0f, 705.0f}, false, true, true, {17, 26}, {16, 27, 28, 30}},
        WayCase{"ToTheCityGate", {662.4f, 685.44f}, {679.88f, 673.92f}, false, false, true, {8}, {7}}),
    [](const testing::TestParamInfo<WayCase>& info) { return info.param.name; });

TEST_F(RMPathSampleMap, ShouldCrossTheGreywoodOverALocalMesh)
{
    m_application->GetSettings().avoidForestPaths = false;
    const VX5Vector start(676.0f, 686.0f);
    const VX5Vector end(678.5f, 712.0f);
    RMPathRequest* request = Finder().CreatePath(start, end, false, 1.0f, true, true, true, "test");
    const Outcome outcome = Run(*request);
    ASSERT_TRUE(outcome.done);
    ASSERT_TRUE(request->HasSucceeded());
    EXPECT_TRUE(outcome.meshed) << "the way through the wood is found over cells of its own";
    ExpectWalkableChain(request->GetSegments(), start, end);
    ExpectChainOnOpenGround(request->GetSegments(), false);
    // The way goes through the wood, not round it by the corridor or the city's side.
    const std::vector<VX5Vector> points = ChainPoints(*request->GetSegments());
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [this](const VX5Vector& point) {
        const RMPathRegion* region = Game().FindPathRegionAt(point);
        return region != nullptr && (region->GetFlags() & RMPathRegion::FlagForest) != 0;
    }));
}

// Where the corridor narrows, a mover's clear width drops and grows again further on.
TEST_F(RMPathSampleMap, ShouldNarrowTheCorridorBetweenTheLakeAndTheWoodAndWidenItAgain)
{
    m_application->GetSettings().avoidForestPaths = true;
    const VX5Vector start(670.5f, 686.0f);
    const VX5Vector end(670.0f, 705.0f);
    RMPathRequest* request = Finder().CreatePath(start, end, false, 1.0f, true, true, true, "test");
    ASSERT_TRUE(Run(*request).done);
    ASSERT_TRUE(request->HasSucceeded());
    const VX5PathSegment* chain = request->GetSegments();
    ASSERT_NE(chain, nullptr);
    const float length = chain->GetChainLength();
    // The width across the way where it enters the corridor, at the narrows and where it leaves.
    struct Sample
    {
        float z;
        float width = -1.0f;
        float woodlessWidth = -1.0f;
    };
    std::vector<Sample> samples{{692.0f}, {697.0f}, {702.0f}};
    for (float d = 0.0f; d <= length; d += 0.05f)
    {
        VX5Vector point;
        VX5Vector direction;
        chain->PointAtDistance(d, point);
        chain->FindDirectionAtDistance(d, direction);
        for (Sample& sample : samples)
            if (sample.width < 0.0f && point.y >= sample.z)
            {
                sample.width = Game().MeasureClearWidth(point, nullptr, direction, 12.0f, LandMode);
                sample.woodlessWidth = Game().MeasureClearWidth(point, nullptr, direction, 12.0f, LandOutsideWoodsMode);
            }
    }
    for (const Sample& sample : samples)
        ASSERT_GT(sample.width, 0.0f) << "the way passes z = " << sample.z;
    // Between the lake and the wood the way is 4.8 wide at the north end, 2.0 at the narrows and
    // 5.8 at the south end.
    EXPECT_LE(samples[1].woodlessWidth, 2.1f);
    EXPECT_GT(samples[0].woodlessWidth, samples[1].woodlessWidth + 0.5f);
    EXPECT_GT(samples[2].woodlessWidth, samples[1].woodlessWidth + 0.5f);
    EXPECT_LE(samples[0].woodlessWidth, 4.9f);
    EXPECT_LE(samples[2].woodlessWidth, 5.9f);
    // A land mover that may enter the wood is held back by the lake only: never wider.
    for (const Sample& sample : samples)
        EXPECT_GE(sample.width, sample.woodlessWidth) << sample.z;
}
} // namespace
