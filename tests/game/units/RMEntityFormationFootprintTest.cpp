// Tests of the formation's footprint test: its two long sides against the land mover's regions, the cache and its tolerances, and the formation of one.
#include "game/units/RMEntityFormation.h"

#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMPathTestSupport.h"
#include "support/EntityTestSupport.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/*
 Water west of x = 5, land east of it. A box of ten units is 2.0 wide and 0.96 deep; facing east
 from a point, its long sides run 0.96 back to the west, 1.0 either side of the point.
*/
class RMEntityFormationFootprintTest : public RMPathGraphFixture
{
protected:
    RMEntityFormationFootprintTest()
        : m_definition(ParseDefinition(App(), "<entity><class>formationbox</class><type>box</type></entity>")),
          m_type(App(), m_definition.definition)
    {
        RMPathRegion* water = Box(1, 0x02, 0.0f, 0.0f, 5.0f, 10.0f);
        RMPathRegion* land = Box(2, 0x01, 5.0f, 0.0f, 10.0f, 10.0f);
        LinkRight(*water, *land);
    }
    std::unique_ptr<RMEntityFormation> Make(uint32_t count)
    {
        return std::unique_ptr<RMEntityFormation>(m_type.CreateFormation(count));
    }

    const VX5Vector m_east{1.0f, 0.0f};
    ParsedDefinition m_definition;
    RMEntityFormationBoxType m_type;
};

TEST_F(RMEntityFormationFootprintTest, ShouldBeBlockedWhenALongSideReachesIntoWater)
{
    auto formation = Make(10);
    ASSERT_FLOAT_EQ(2.0f, formation->GetWidth());
    EXPECT_FALSE(formation->IsFootprintBlocked(Game(), VX5Vector(7.0f, 5.0f), m_east));
    EXPECT_TRUE(formation->IsFootprintBlocked(Game(), VX5Vector(5.5f, 5.0f), m_east));
    // Facing north the sides run south, along the shore on the land.
    EXPECT_FALSE(formation->IsFootprintBlocked(Game(), VX5Vector(6.5f, 5.0f), VX5Vector(0.0f, 1.0f)));
}

TEST_F(RMEntityFormationFootprintTest, ShouldAnswerFromTheCacheWithinItsTolerances)
{
    auto formation = Make(10);
    EXPECT_FALSE(formation->IsFootprintBlocked(Game(), VX5Vector(5.98f, 5.0f), m_east));
    // Close enough to take the cached answer, though the sides would now cross the shore.
    EXPECT_FALSE(formation->IsFootprintBlocked(Game(), VX5Vector(5.9f, 5.0f), m_east));
    // Turned beyond the facing tolerance: tested afresh (the west side crosses the shore).
    EXPECT_TRUE(formation->IsFootprintBlocked(Game(), VX5Vector(5.9f, 5.0f), VX5Vector(0.94f, 0.3412f)));

    EXPECT_FALSE(formation->IsFootprintBlocked(Game(), VX5Vector(5.98f, 5.0f), m_east));
    // Deeper by more than 0.2: tested afresh.
    formation->Resize(0.9f, 0);
    ASSERT_GT(formation->GetLength(), 0.96f + 0.2f);
    EXPECT_TRUE(formation->IsFootprintBlocked(Game(), VX5Vector(5.98f, 5.0f), m_east));
    // Moved further than the position tolerance: tested afresh.
    EXPECT_FALSE(formation->IsFootprintBlocked(Game(), VX5Vector(7.5f, 5.0f), m_east));
}

TEST_F(RMEntityFormationFootprintTest, ShouldNeverBlockAFormationOfOne)
{
    auto formation = Make(1);
    EXPECT_FALSE(formation->IsFootprintBlocked(Game(), VX5Vector(5.1f, 5.0f), m_east));
    EXPECT_FALSE(formation->IsFootprintBlocked(Game(), VX5Vector(1.0f, 5.0f), m_east));
}
} // namespace
