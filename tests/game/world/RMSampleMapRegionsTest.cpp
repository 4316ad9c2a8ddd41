// Tests of the sample map's navigation regions as the campaign loads them: every region's shared sides are linked
// both ways along the same stretch, the regions cover the ground of the map without a gap, and each city stands in
// a city region.
#include "game/RMSampleCampaignFixture.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMPathEdge.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using RMSampleMapRegionsTest = RMSampleCampaignFixture;

bool SamePoint(const VX5Vector& a, const VX5Vector& b)
{
    return VX5Vector::Distance(a, b) < 0.001f;
}

TEST_F(RMSampleMapRegionsTest, ShouldLinkEverySharedSideBothWaysAlongTheSameStretch)
{
    for (const auto& region : Game().GetPathRegions())
        for (const auto& edge : region->GetEdges())
        {
            const RMPathRegion* across = edge->GetNeighbour();
            if (across == nullptr)
                continue;
            SCOPED_TRACE("region " + std::to_string(region->GetID()) + " side " + std::to_string(edge->GetIndex()));
            const RMPathEdge* back = across->FindEdgeTo(region.get());
            ASSERT_NE(nullptr, back) << "region " << across->GetID() << " has no side back";
            EXPECT_TRUE(SamePoint(edge->GetStart(), back->GetEnd()));
            EXPECT_TRUE(SamePoint(edge->GetEnd(), back->GetStart()));
        }
}

TEST_F(RMSampleMapRegionsTest, ShouldCoverTheGroundOfTheMapWithoutAGap)
{
    // The map's ground: 5 x 5 patches of 11.52 from 656.64; the points avoid the patches' and regions' sides.
    const float first = 656.64f + 0.05f;
    const float last = 656.64f + 5.0f * 11.52f;
    for (float x = first; x < last; x += 0.37f)
        for (float y = first; y < last; y += 0.41f)
            ASSERT_NE(nullptr, Game().FindPathRegionAt(VX5Vector(x, y))) << x << ", " << y;
}

TEST_F(RMSampleMapRegionsTest, ShouldStandEachCityInACityRegion)
{
    ASSERT_FALSE(Game().GetCities().GetList().empty());
    for (const RMCity* city : Game().GetCities().GetList())
    {
        SCOPED_TRACE(city->GetID());
        const RMPathRegion* region = Game().FindPathRegionAt(city->GetAnchorPos());
        ASSERT_NE(nullptr, region);
        EXPECT_NE(0u, region->GetFlags() & RMPathRegion::FlagCity);
    }
}
} // namespace
