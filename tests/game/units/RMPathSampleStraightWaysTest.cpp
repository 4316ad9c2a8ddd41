// Tests of sample-map ways that end as a straight line: a forest stretch whose start and end share one cell
// leaves the request no crossings, and the line between the towns' exits runs along region borders that lie
// on the patch grid; and requests whose start and end are one point.
#include "game/RMSampleCampaignFixture.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
class RMPathSampleStraightWays : public RMSampleCampaignFixture
{
protected:
    // A marching brigade's request, stepped until the finder is done with it; the caller releases it.
    RMPathRequest& Request(const VX5Vector& start, const VX5Vector& end) const
    {
        RMPathFinder& finder = *Game().GetPathFinder();
        RMPathRequest* request =
            finder.CreatePath(start, end, false, 1.0f, true, true, true, RMPathRequest::LabelMobileObject);
        for (int frame = 0; frame < 50 && request->GetState() != RMPathRequest::StateDone; ++frame)
            finder.UpdateRequests(16.67f);
        return *request;
    }

    void Release(RMPathRequest& request) const
    {
        request.Release();
        Game().GetPathFinder()->UpdateRequests(0.0f);
    }

    const RMCity& City(const std::string& name) const
    {
        for (const RMCity* city : Game().GetCities().GetList())
            if (VX5ToNarrow(city->GetName()) == name)
                return *city;
        ADD_FAILURE() << "no town " << name;
        return *Game().GetCities().GetList().front();
    }

    // Where a brigade leaves from toward the other town, as the towns' brigades do.
    static VX5Vector Exit(const RMCity& from, const RMCity& toward)
    {
        VX5Vector exit, direction;
        uint32_t gate = 0;
        EXPECT_EQ(from.FindExit(toward.anchor, exit, direction, gate, false, false), 1u);
        return exit;
    }
};

// Harrowby's exit toward Fellhold and Fellhold's toward Harrowby lie on one grid line: the straight line
// between them runs along the border of two regions beside Fellhold and ends on it. The forest stretch
// from the start reaches the end, both lie in one of its cells, and the request is left with that line.
TEST_F(RMPathSampleStraightWays, ShouldTakeTheLineAlongARegionBorderToAnEndOnIt)
{
    const RMCity& harrowby = City("Harrowby");
    const RMCity& fellhold = City("Fellhold");
    const VX5Vector start = Exit(harrowby, fellhold);
    const VX5Vector end = Exit(fellhold, harrowby);
    ASSERT_FLOAT_EQ(start.y, end.y);
    RMPathRegion* startRegion = Game().FindPathRegionAt(start);
    EXPECT_FALSE(Game().IsLineBlocked(start, end, startRegion, RMPathRegion::FlagWater, nullptr, nullptr));

    RMPathRequest& request = Request(start, end);
    EXPECT_EQ(request.GetState(), RMPathRequest::StateDone);
    EXPECT_TRUE(request.HasReachedEnd());
    EXPECT_FALSE(request.HasFailed());
    EXPECT_TRUE(request.GetRoute().empty());
    EXPECT_NE(request.GetSegments(), nullptr);
    Release(request);
}

TEST_F(RMPathSampleStraightWays, ShouldBuildTheWayFromEveryTownToEveryOther)
{
    std::ostringstream failed;
    for (const RMCity* from : Game().GetCities().GetList())
        for (const RMCity* to : Game().GetCities().GetList())
        {
            if (from == to)
                continue;
            RMPathRequest& request = Request(Exit(*from, *to), Exit(*to, *from));
            if (request.GetState() != RMPathRequest::StateDone || request.HasFailed() || request.GetSegments() == nullptr)
                failed << "\n  " << VX5ToNarrow(from->GetName()) << " to " << VX5ToNarrow(to->GetName())
                       << ": state " << request.GetState() << ", failed " << request.HasFailed() << ", reached end "
                       << request.HasReachedEnd();
            Release(request);
        }
    EXPECT_TRUE(failed.str().empty()) << "ways without a chain:" << failed.str();
}

// A brigade ordered onto its own spot: the request succeeds with no chain to follow, wherever the
// point lies in its region, so the order stands.
TEST_F(RMPathSampleStraightWays, ShouldSucceedWithoutAChainFromAPointToItself)
{
    const VX5Vector exit = Exit(City("Harrowby"), City("Fellhold"));
    const RMPathRegion* region = Game().FindPathRegionAt(exit);
    ASSERT_NE(region, nullptr);
    const struct
    {
        const char* name;
        VX5Vector point;
    } cases[] = {
        {"a town's exit on a region border", exit},
        {"a region's centre", region->GetCenter()},
        {"a region's corner", region->GetPoint(0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RMPathRequest& request = Request(c.point, c.point);
        EXPECT_EQ(request.GetState(), RMPathRequest::StateDone);
        EXPECT_FALSE(request.HasFailed());
        EXPECT_EQ(request.GetSegments(), nullptr);
        Release(request);
    }
}
} // namespace
