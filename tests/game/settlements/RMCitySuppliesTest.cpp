// Tests of the city's income figure, food step, supply ratio and capacity, stockpile level and free trade nodes.
#include "game/settlements/RMCity.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/settlements/RMCityFixture.h"
#include "game/world/RMGame.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

namespace
{
// Three factions: 0 the player's, 1 a holder of cities, 2 a people of the hostility a test asks.
class RMCitySuppliesTest : public RMCityFixture
{
protected:
    void MakeFactions(float hostility)
    {
        Faction("player", {});
        Faction("holder", {});
        Faction("natives", {}, hostility);
    }
};

struct IncomeCase
{
    int32_t captor;
    float walls;
    uint32_t population;
    float hostility;
    uint32_t income;
};

class RMCityIncomeTest : public RMCitySuppliesTest, public testing::WithParamInterface<IncomeCase>
{
};

// Captor and walls decide whether there is a figure at all: with captor -1 or 0, or with walls at
// 0, it is 0. Half walls count like full ones, both giving 20.
TEST_P(RMCityIncomeTest, ShouldAskAGarrisonOfACapturedWalledCityByItsPeoplesHostility)
{
    const IncomeCase& c = GetParam();
    SetRule("constincomepercitypopperday", 0.05f);
    MakeFactions(c.hostility);
    RMCity& city = City();
    city.faction = 2;
    city.captorFaction = c.captor;
    city.SetWalls(c.walls);
    city.totnatpop = c.population;
    city.maxpop = c.population;
    EXPECT_EQ(c.income, city.GetIncome());
}

// The figures here are multiples of five: sixty more people lift 20 to 25. Hostility 4 gives 70,
// not four times 20, so it does not scale the whole figure.
INSTANTIATE_TEST_SUITE_P(Income, RMCityIncomeTest,
                         testing::Values(IncomeCase{-1, 1.0f, 1000, 1.0f, 0}, IncomeCase{0, 1.0f, 1000, 1.0f, 0},
                                         IncomeCase{1, 0.0f, 1000, 1.0f, 0}, IncomeCase{1, 1.0f, 1000, 1.0f, 20},
                                         IncomeCase{1, 0.5f, 1000, 1.0f, 20}, IncomeCase{1, 1.0f, 1060, 1.0f, 25},
                                         IncomeCase{1, 1.0f, 1000, 4.0f, 70}));

TEST_F(RMCitySuppliesTest, ShouldStoreFoodForItsStockpileLevel)
{
    RMCity& city = City();
    // One entry for each level; if StockpileLevels grew past four, the loop would read beyond the
    // end of this array.
    const float expected[] = {60.0f, 120.0f, 240.0f, 720.0f};
    for (uint32_t level = 0; level < RMCity::StockpileLevels; ++level)
    {
        city.SetStockpileLevel(level);
        EXPECT_EQ(expected[level], city.GetSupplyCapacity()) << level;
    }
}

TEST_F(RMCitySuppliesTest, ShouldRefuseAStockpileLevelOfFourOrMore)
{
    RMCity& city = City();
    city.SetStockpileLevel(3u);
    EXPECT_EQ(3u, city.GetStockpileLevel());
    // Level 4 is the first one refused. The check has to come before the write, which the last
    // line shows: the city keeps level 3.
    EXPECT_EQ(L"Stockpile level too high ...", ThrownMessage([&] { city.SetStockpileLevel(4u); }));
    EXPECT_EQ(3u, city.GetStockpileLevel());
}

TEST_F(RMCitySuppliesTest, ShouldShareByTheWeightsOfTheTwoStockpileLevels)
{
    RMCity& high = City();
    RMCity& low = City();
    high.SetStockpileLevel(3u);
    // The low city stays at level 0. The weights are not the capacities: 720 to 60 would give 12,
    // while the ratio expected is 10, and 0.1 the other way.
    EXPECT_FLOAT_EQ(10.0f, high.GetSupplyRatio(&low));
    EXPECT_FLOAT_EQ(0.1f, low.GetSupplyRatio(&high));
    EXPECT_FLOAT_EQ(1.0f, low.GetSupplyRatio(&low));
    RMBrigade& brigade = Brigade(BrigadeType("spearmen"));
    // Gives the brigade a known ID for the message: 0x10005 is 65541 in decimal.
    brigade.CheckIDConflict(0x10005);
    EXPECT_EQ(L"Can't calculate supply ratio for object. Forts can only share with other forts or cities. (ID: 65541, "
              L"Type: 4)",
              ThrownMessage([&] { high.GetSupplyRatio(&brigade); }));
}

TEST_F(RMCitySuppliesTest, ShouldFindTheNearestFreeTradeNodeOfTheKindAsked)
{
    RMCity& city = City();
    // The nearest node to the origin, at distance 1, is kept out by the post taken below. That
    // leaves two land nodes at distance 3 and one at 5.
    RMEntityBuilding& taken = TradeNode(city, false, VX5Vector(1.0f, 0.0f));
    RMEntityBuilding& far = TradeNode(city, false, VX5Vector(5.0f, 0.0f));
    RMEntityBuilding& tieFirst = TradeNode(city, false, VX5Vector(0.0f, 3.0f));
    TradeNode(city, false, VX5Vector(3.0f, 0.0f));
    RMEntityBuilding& water = TradeNode(city, true, VX5Vector(9.0f, 0.0f));
    TakePost(taken);
    // Of the two free land nodes at distance 3 the one added first wins.
    EXPECT_EQ(&tieFirst, city.FindFreeTradeNode(VX5Vector(), false).Get());
    // From (6, 0) the far node is 1 away, the node at (3, 0) is 3 away and tieFirst about 6.7.
    EXPECT_EQ(&far, city.FindFreeTradeNode(VX5Vector(6.0f, 0.0f), false).Get());
    EXPECT_EQ(&water, city.FindFreeTradeNode(VX5Vector(), true).Get());
    TakePost(water);
    EXPECT_FALSE(city.FindFreeTradeNode(VX5Vector(), true).IsValid());
}

TEST_F(RMCitySuppliesTest, ShouldKnowNoConnectionWithoutRoutes)
{
    RMCity& city = City();
    EXPECT_FALSE(city.IsConnectedTo(city.GetID()));
    TakePost(TradeNode(city, false));
    EXPECT_FALSE(city.IsConnectedTo(city.GetID()));
}

TEST_F(RMCitySuppliesTest, ShouldStarveAtExactlyATenthAndAlertThePlayerOnce)
{
    MakeFactions(1.0f);
    const auto scene = std::make_unique<RMEntityGameScene>(App());
    RMCity& city = City();
    city.faction = 0;
    // The bound is inclusive: 0.1 starves, 0.2 does not. The scene is made beforehand because the
    // alert is counted in its alert manager.
    city.cargo[RMCmdObject::CargoSupplies].amount = 0.1f;
    city.UpdateSupplyNetwork(1.0f);
    EXPECT_TRUE(city.HasTypeFlag(RMCity::BuffLowSupply));
    EXPECT_EQ(1u, scene->GetAlertManager().GetSupplyAlertCount());
    EXPECT_EQ(&city, scene->GetAlertManager().GetSupplyObject().Get());
    city.cargo[RMCmdObject::CargoSupplies].amount = 0.2f;
    city.UpdateSupplyNetwork(1.0f);
    EXPECT_FALSE(city.HasTypeFlag(RMCity::BuffLowSupply));
    EXPECT_EQ(1u, scene->GetAlertManager().GetSupplyAlertCount());
}

TEST_F(RMCitySuppliesTest, ShouldTestHungerButEatNothingOverNoDays)
{
    MakeFactions(1.0f);
    SetRule("constunitsupplyconsumption", 0.1f);
    SetRule("constcitysupplyreduction", 0.5f);
    Game().SetGamePhase(RMGame::GamePhase::Prelude);
    const auto scene = std::make_unique<RMEntityGameScene>(App());
    RMCity& city = City();
    city.faction = 1;
    RMBrigade& brigade = Brigade(BrigadeType("spearmen"));
    brigade.faction = 0;
    brigade.SetUnitCount(10);
    city.AddGeneral(&brigade);
    city.cargo[RMCmdObject::CargoSupplies].amount = 0.05f;
    // A step of 0 days still works out the daily rate and tests for hunger; 0.667 a day times 0
    // takes nothing, so the stores can be compared exactly.
    city.UpdateSupplyNetwork(0.0f);
    // Ten units held at 0.1 / (1 + 0.5) a day each.
    EXPECT_FLOAT_EQ(10.0f * 0.1f / 1.5f, city.GetDailyConsumption());
    EXPECT_EQ(0.05f, city.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_TRUE(city.HasTypeFlag(RMCity::BuffLowSupply));
    // A holding of another faction starves without telling the player.
    EXPECT_EQ(0u, scene->GetAlertManager().GetSupplyAlertCount());
}

TEST_F(RMCitySuppliesTest, ShouldEatNothingBeforeThePrelude)
{
    MakeFactions(1.0f);
    SetRule("constunitsupplyconsumption", 0.1f);
    RMCity& city = City();
    RMBrigade& brigade = Brigade(BrigadeType("spearmen"));
    // Ten units and a full day would eat something, so the 0 comes from the phase, which the test
    // leaves as it started.
    brigade.SetUnitCount(10);
    city.AddGeneral(&brigade);
    city.UpdateSupplyNetwork(1.0f);
    EXPECT_EQ(0.0f, city.GetDailyConsumption());
}

TEST_F(RMCitySuppliesTest, ShouldDrawDecalsOfResidentialClustersOnly)
{
    RMCity& city = City();
    EXPECT_EQ(0u, [&] {
        // A null cursor is enough here: with no quads to write nothing may be stored through it,
        // and it must still be null at the end.
        uint8_t* cursor = nullptr;
        return city.WriteDecalQuads(cursor);
    }());
    Residential(city, 2);
    TradeNode(city, false);
    uint8_t* cursor = nullptr;
    EXPECT_EQ(0u, city.WriteDecalQuads(cursor));
    EXPECT_EQ(nullptr, cursor);
}
} // namespace
