// Tests of a brigade's path region: registration when it enters a region, a region kept while the brigade stays inside it, a held brigade's region and the regions near it.
#include "game/brigades/RMBrigade.h"

#include "game/RMPlateWorldSupport.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Moves brigades about a small map of path regions and reads back where they belong, both from the
// brigade's own pointer and from the region's list of brigades. Where registration is counted from
// the start, the test first drops the region the brigade has, so that UpdateRegion must find and
// enter one. Searches for nearby regions run over the game's tree of open regions, which a test
// fills with PlantRegions beforehand and clears before it ends.
class RMBrigadeRegion : public RMPlateWorldFixture
{
protected:
    // The fixture's four regions in the game's tree of open regions.
    void PlantRegions()
    {
        // The tree gets bare pointers while the game's region list keeps the ownership, so an
        // entry must not outlive its region.
        for (const auto& region : Game().GetPathRegions())
            Game().GetOpenRegionTree().Insert(region->GetCenter(), region->GetRadius(), region.get());
    }
    static size_t Registered(RMPathRegion& region) { return region.GetBrigades().size(); }
    // Needs a point that some region covers, since the search result is dereferenced at once.
    RMPathRegion& RegionAt(float x, float y) const { return *Game().FindPathRegionAt(VX5Vector(x, y)); }
};

TEST_F(RMBrigadeRegion, ShouldRegisterOnEnteringAndKeepItsRegionWhileInsideItsOutline)
{
    RMBrigade& brigade = Brigade(7, VX5Vector(1.0f, 1.0f));
    brigade.SetRegion(nullptr);
    RMPathRegion& first = RegionAt(1.0f, 1.0f);
    RMPathRegion& second = RegionAt(5.0f, 1.0f);
    brigade.UpdateRegion();
    EXPECT_EQ(&first, brigade.region);
    EXPECT_EQ(1u, Registered(first));

    // Still within the first outline, so the pointer stays and the count remains 1; registering on
    // every update would make it 2.
    brigade.pos = VX5Vector(3.0f, 3.0f);
    brigade.UpdateRegion();
    EXPECT_EQ(&first, brigade.region);
    EXPECT_EQ(1u, Registered(first)) << "no second registration";

    brigade.pos = VX5Vector(5.0f, 1.0f);
    brigade.UpdateRegion();
    EXPECT_EQ(&second, brigade.region);
    EXPECT_EQ(0u, Registered(first));
    EXPECT_EQ(1u, Registered(second));
}

TEST_F(RMBrigadeRegion, ShouldKeepNoRegionWhereNoneIs)
{
    RMBrigade& brigade = Brigade(8, VX5Vector(1.0f, 1.0f));
    brigade.UpdateRegion();
    // The brigade already holds a region here, so the failing update must also give that up: the
    // error leaves a null pointer and an empty register behind.
    brigade.pos = VX5Vector(1.0f, 50.0f);
    EXPECT_EQ(L"Error setting brigade region. Region not found at pos (1.00, 50.00) (8, soldiers)",
              ErrorOf([&] { brigade.UpdateRegion(); }));
    EXPECT_EQ(nullptr, brigade.region);
    EXPECT_EQ(0u, Registered(RegionAt(1.0f, 1.0f)));
}

TEST_F(RMBrigadeRegion, ShouldTakeTheRegionOfItsContainerWithoutRegistering)
{
    RMBrigade& ship = Brigade(9, VX5Vector(5.0f, 1.0f));
    ship.SetRegion(nullptr);
    ship.UpdateRegion();
    RMBrigade& aboard = Brigade(10, VX5Vector(1.0f, 1.0f));
    aboard.SetRegion(nullptr);
    aboard.UpdateRegion();
    ASSERT_EQ(1u, Registered(RegionAt(1.0f, 1.0f)));
    // Its own position stays at (1, 1) in the first region, so the second region can come from
    // nowhere but the ship at (5, 1).
    aboard.containerLink = ship.GetGameListLink();
    aboard.UpdateRegion();
    EXPECT_EQ(&RegionAt(5.0f, 1.0f), aboard.region);
    EXPECT_EQ(0u, Registered(RegionAt(1.0f, 1.0f))) << "it left the region it was in";
    EXPECT_EQ(1u, Registered(RegionAt(5.0f, 1.0f))) << "only the ship";
    aboard.containerLink = RMCmdObject::Link();
}

TEST_F(RMBrigadeRegion, ShouldLocateTheRegionsReachingIntoTheSquareAndNoneForCaravans)
{
    PlantRegions();
    RMBrigade& brigade = Brigade(11, VX5Vector(1.0f, 1.0f));
    std::vector<RMPathRegion*> near;
    brigade.LocateRegion(2.0f, VX5Vector(1.0f, 1.0f), near);
    EXPECT_EQ(std::vector<RMPathRegion*>{&RegionAt(1.0f, 1.0f)}, near);
    near.clear();
    // The square now spans -3.5 to 5.5 on both axes, against -1 to 3 before, and so takes in (5,
    // 1) in the second region.
    brigade.LocateRegion(4.5f, VX5Vector(1.0f, 1.0f), near);
    EXPECT_EQ(3u, near.size()) << "the first two and the one above the second";

    brigade.centre = VX5Vector(1.0f, 1.0f);
    brigade.region = nullptr;
    brigade.UpdateRegion();
    EXPECT_EQ(4u, brigade.nearRegions.size()) << "within 12.0 of its centre";
    RMBrigade& caravan = Brigade(12, VX5Vector(1.0f, 1.0f), "merchants");
    caravan.region = nullptr;
    caravan.UpdateRegion();
    EXPECT_TRUE(caravan.nearRegions.empty());
    Game().GetOpenRegionTree().Clear();
}

// A field of 12 x 12 unit regions far from the fixture's: the query gives every region reaching
// into the square, however many, the ones a small square finds as well as more than a few dozen.
TEST_F(RMBrigadeRegion, ShouldLocateEveryRegionReachingIntoTheSquareHoweverManyThereAre)
{
    constexpr uint32_t Side = 12;
    constexpr float Origin = 100.0f;
    std::vector<RMPathRegion*> field;
    for (uint32_t j = 0; j < Side; ++j)
        for (uint32_t i = 0; i < Side; ++i)
            field.push_back(Region(100 + j * Side + i, Origin + static_cast<float>(i), Origin + static_cast<float>(j),
                                   Origin + static_cast<float>(i + 1), Origin + static_cast<float>(j + 1)));
    // Must follow the loop above: it walks the game's region list once, and regions made later
    // would be missing from the tree.
    PlantRegions();
    RMBrigade& brigade = Brigade(13, VX5Vector(1.0f, 1.0f));
    const VX5Vector middle(Origin + 6.0f, Origin + 6.0f);
    // The plain way: a region reaches in unless its unit square lies wholly beside the square.
    const auto reaching = [&](float halfSize)
    {
        std::vector<RMPathRegion*> expected;
        for (RMPathRegion* region : field)
        {
            const VX5Vector corner = region->GetOutline().front();
            // Touching edges count as reaching in. For half size 2.5 the square spans 103.5 to
            // 108.5, so corners 103 to 108 pass on each axis and 6 x 6 = 36 regions are expected;
            // 4.5 gives 10 x 10 = 100.
            if (corner.x + 1.0f >= middle.x - halfSize && corner.x <= middle.x + halfSize &&
                corner.y + 1.0f >= middle.y - halfSize && corner.y <= middle.y + halfSize)
                expected.push_back(region);
        }
        std::sort(expected.begin(), expected.end());
        return expected;
    };
    for (const float halfSize : {0.5f, 2.5f, 3.5f, 4.5f, 20.0f})
    {
        std::vector<RMPathRegion*> near;
        brigade.LocateRegion(halfSize, middle, near);
        // Both lists are sorted by address, so the order in which the tree yields its regions does
        // not matter.
        std::sort(near.begin(), near.end());
        EXPECT_EQ(reaching(halfSize), near) << "half size " << halfSize;
    }
    EXPECT_EQ(Side * Side, reaching(20.0f).size());
    Game().GetOpenRegionTree().Clear();
}
} // namespace
