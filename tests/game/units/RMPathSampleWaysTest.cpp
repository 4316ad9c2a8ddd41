// Tests of the ways across the whole sample campaign through the game's path finder: every town's way to every
// other, and ways between open land far apart, which the region search must find within its node limit.
#include "game/RMSampleCampaignFixture.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMPathEdge.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class RMPathSampleWays : public RMSampleCampaignFixture
{
protected:
    enum class Outcome
    {
        Found,
        // The region search gave up before it reached the end's region.
        SearchGaveUp,
        // The end's region was reached, the way failed later (a forest stretch or the segments).
        FailedLater,
        NotDone,
    };

    // A marching brigade's way from start to end, stepped until the finder is done with it.
    Outcome Way(const VX5Vector& start, const VX5Vector& end) const
    {
        RMPathFinder& finder = *Game().GetPathFinder();
        RMPathRequest* request =
            finder.CreatePath(start, end, false, 1.0f, true, true, true, RMPathRequest::LabelMobileObject);
        for (int frame = 0; frame < 50 && request->GetState() != RMPathRequest::StateDone; ++frame)
            finder.UpdateRequests(16.67f);
        Outcome outcome = Outcome::Found;
        if (request->GetState() != RMPathRequest::StateDone)
            outcome = Outcome::NotDone;
        else if (request->HasFailed())
            outcome = request->HasReachedEnd() ? Outcome::FailedLater : Outcome::SearchGaveUp;
        else if (request->GetSegments() == nullptr)
            outcome = Outcome::FailedLater;
        request->Release();
        finder.UpdateRequests(0.0f);
        return outcome;
    }

    // Open land: land a brigade may stand on outside the towns, not a wood.
    static bool IsOpenLand(const RMPathRegion& region)
    {
        const uint32_t flags = region.GetFlags();
        return (flags & RMPathRegion::FlagLand) != 0 &&
               (flags & (RMPathRegion::FlagWater | RMPathRegion::FlagForest | RMPathRegion::FlagCity |
                         RMPathRegion::FlagRestricted | RMPathRegion::FlagClosed)) == 0;
    }

    // The regions a brigade reaches from each region over the links between land outside the towns, as a
    // number each: equal numbers reach each other.
    std::map<const RMPathRegion*, uint32_t> LandReaches() const
    {
        std::map<const RMPathRegion*, uint32_t> reach;
        uint32_t next = 0;
        for (const std::unique_ptr<RMPathRegion>& seed : Game().GetPathRegions())
        {
            if (!Walkable(*seed) || reach.count(seed.get()) != 0)
                continue;
            std::vector<const RMPathRegion*> frontier = {seed.get()};
            reach[seed.get()] = next;
            while (!frontier.empty())
            {
                const RMPathRegion* region = frontier.back();
                frontier.pop_back();
                for (uint32_t k = 0; k < region->GetPointCount(); ++k)
                {
                    const RMPathRegion* other = region->GetEdge(k).GetNeighbour();
                    if (other != nullptr && Walkable(*other) && reach.emplace(other, next).second)
                        frontier.push_back(other);
                }
            }
            ++next;
        }
        return reach;
    }

private:
    static bool Walkable(const RMPathRegion& region)
    {
        const uint32_t flags = region.GetFlags();
        return (flags & RMPathRegion::FlagLand) != 0 &&
               (flags & (RMPathRegion::FlagCity | RMPathRegion::FlagClosed)) == 0;
    }
};

TEST_F(RMPathSampleWays, ShouldFindTheWayFromEveryTownToEveryOther)
{
    const auto& cities = Game().GetCities().GetList();
    ASSERT_EQ(cities.size(), 8u);
    std::ostringstream failed;
    for (const RMCity* from : cities)
        for (const RMCity* to : cities)
        {
            if (from == to)
                continue;
            // Each end just outside its town, where the town's brigades leave and arrive.
            VX5Vector start, end, direction;
            uint32_t gate = 0;
            ASSERT_EQ(from->FindExit(to->anchor, start, direction, gate, false, false), 1u);
            ASSERT_EQ(to->FindExit(from->anchor, end, direction, gate, false, false), 1u);
            // The region search must reach the other town; what fails after it is another matter.
            const Outcome outcome = Way(start, end);
            if (outcome == Outcome::SearchGaveUp || outcome == Outcome::NotDone)
                failed << "\n  " << VX5ToNarrow(from->GetName()) << " to " << VX5ToNarrow(to->GetName()) << ": "
                       << static_cast<int>(outcome);
        }
    EXPECT_TRUE(failed.str().empty()) << "ways the region search did not find (1 it gave up, 3 not done):"
                                      << failed.str();
}

// Ways between the centres of open land regions drawn from a fixed seed across the whole map: every way
// whose ends the links join over land is found.
TEST_F(RMPathSampleWays, ShouldFindEveryWayBetweenOpenLandTheLinksJoin)
{
    constexpr uint32_t Ways = 1000;
    std::vector<const RMPathRegion*> land;
    for (const std::unique_ptr<RMPathRegion>& region : Game().GetPathRegions())
        if (IsOpenLand(*region))
            land.push_back(region.get());
    ASSERT_GT(land.size(), 2u);
    const std::map<const RMPathRegion*, uint32_t> reach = LandReaches();
    std::mt19937 random(135);
    std::uniform_int_distribution<size_t> pick(0, land.size() - 1);
    std::map<Outcome, uint32_t> joined, apart;
    std::ostringstream failed;
    for (uint32_t k = 0; k < Ways; ++k)
    {
        const RMPathRegion* start = land[pick(random)];
        const RMPathRegion* end = land[pick(random)];
        if (start == end)
            continue;
        const Outcome outcome = Way(start->GetCenter(), end->GetCenter());
        const bool linked = reach.at(start) == reach.at(end);
        ++(linked ? joined : apart)[outcome];
        if (linked && outcome != Outcome::Found)
            failed << "\n  " << start->GetID() << " (" << start->GetCenter().x << ", " << start->GetCenter().y
                   << ") to " << end->GetID() << " (" << end->GetCenter().x << ", " << end->GetCenter().y
                   << "): " << static_cast<int>(outcome);
    }
    std::ostringstream counts;
    for (const auto& [name, tally] : {std::pair{"joined", &joined}, std::pair{"apart", &apart}})
        for (const auto& [outcome, count] : *tally)
            counts << " " << name << "/" << static_cast<int>(outcome) << ": " << count;
    RecordProperty("outcomes", counts.str());
    EXPECT_TRUE(failed.str().empty()) << "outcomes (0 found, 1 the search gave up, 2 failed later, 3 not done):"
                                      << counts.str() << "\nways the links join that were not found:" << failed.str();
}
} // namespace
