// Tests of the brigade's moves: its region, and the map region a brigade of the player discovers.
#include "game/brigades/RMBrigade.h"

#include "game/RMPlateWorldSupport.h"
#include "game/world/RMMapRegion.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using RMBrigadeTest = RMPlateWorldFixture;

TEST_F(RMBrigadeTest, ShouldRefuseToMoveABrigadeWhereNoRegionIs)
{
    // The start lies on a region and the target does not. The message gives the position with two
    // decimals, then the brigade's id and type name.
    RMBrigade& brigade = Brigade(77, VX5Vector(1.0f, 1.0f));
    EXPECT_EQ(ErrorOf([&] { brigade.MoveTo(VX5Vector(1.0f, 10.0f)); }),
              L"Error setting brigade region. Region not found at pos (1.00, 10.00) (77, soldiers)");
}

TEST_F(RMBrigadeTest, ShouldLetOnlyThePlayersBrigadeDiscoverTheMapRegionItEnters)
{
    auto region = std::make_unique<RMMapRegion>();
    // The outline is the square from (4, 0) to (8, 4), so both brigades start outside it at (1, 1)
    // and end inside at (5, 1).
    RMMapRegion& gallia = *region;
    gallia.wideName = L"Gallia";
    for (const VX5Vector& point : {VX5Vector(4.0f, 0.0f), VX5Vector(8.0f, 0.0f), VX5Vector(8.0f, 4.0f), VX5Vector(4.0f, 4.0f)})
        gallia.outline.AddPoint(point);
    Game().GetMapRegions().push_back(std::move(region));
    // The enemy has to go first: once the player's brigade has discovered the region, the flag
    // could no longer show that the enemy's move left it alone.
    RMBrigade& enemy = Brigade(10, VX5Vector(1.0f, 1.0f));
    enemy.faction = 2;
    enemy.MoveTo(VX5Vector(5.0f, 1.0f));
    EXPECT_FALSE(gallia.discovered);

    RMBrigade& own = Brigade(11, VX5Vector(1.0f, 1.0f));
    own.MoveTo(VX5Vector(5.0f, 1.0f));
    EXPECT_TRUE(gallia.discovered);
    // The discovery is also entered with the quest manager, once, and the enemy's move added
    // nothing.
    EXPECT_EQ(Game().GetQuestManager().GetDiscoveredRegions().size(), 1u);
}
} // namespace
