// Tests of the fort's stockpile level as the cities that share food with it read it.
#include "game/settlements/RMEntityFort.h"

#include "game/factions/RMFactionBooksFixture.h"
#include "game/settlements/RMCity.h"

#include <gtest/gtest.h>

namespace
{
class RMEntityFortStockpileTest : public RMFactionBooksFixture
{
};

TEST_F(RMEntityFortStockpileTest, ShouldShareWithACityByTheWeightsOfBothLevels)
{
    RMCity& city = CityOf(Wardens(), 0x101, 100);
    auto& fort = BuildingOf<RMEntityFort>(Wardens(), 0x102);
    EXPECT_EQ(0u, fort.supplylevel) << "a new fort stocks at the lowest level";
    city.SetStockpileLevel(3u);
    EXPECT_FLOAT_EQ(10.0f, city.GetSupplyRatio(&fort));
    fort.supplylevel = 2;
    EXPECT_FLOAT_EQ(2.0f, city.GetSupplyRatio(&fort));
    fort.supplylevel = 3;
    EXPECT_FLOAT_EQ(1.0f, city.GetSupplyRatio(&fort));
}
} // namespace
