// The sample campaign's trade roads, run headless: Korthen's market to Southfield Market asks for its path when the
// campaign starts, opens, sends its caravans down the road and pays Korthenia its income; the roads between the
// towns about the Vale, one of each faction, find their paths between their markets' entrances and open.
#include "game/RMSteppedCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace
{
class RMSampleCampaignTradeTest : public RMSteppedCampaignFixture
{
protected:
    static constexpr uint32_t RouteId = 69889;
    static constexpr uint32_t AshfordRoadId = 69890;
    static constexpr uint32_t KorthenId = 4097;
    static constexpr uint32_t KorthenMarket = 4100;
    static constexpr uint32_t SouthfieldMarket = 4129;
    // Enough for the path search and a caravan's first steps (about 300 frames make a game day).
    static constexpr int MostFrames = 900;

    RMSampleCampaignTradeTest() : RMSteppedCampaignFixture(7) {}

    RMTradeRoute* Road(uint32_t id = RouteId) const
    {
        for (RMTradeRoute* route : Game().GetTradeRoutes())
            if (route != nullptr && route->GetID() == id)
                return route;
        return nullptr;
    }

    RMEntityBuilding* Building(uint32_t id) const
    {
        for (RMEntityBuilding* building : Game().GetBuildings().GetList())
            if (building != nullptr && building->GetID() == id)
                return building;
        return nullptr;
    }

    // One frame of the campaign, the routes updated as the game scene updates those in view.
    void RoadFrame()
    {
        Frame({}, Course::Held);
        for (RMTradeRoute* route : Game().GetTradeRoutes())
            route->Update();
    }

    // Frames until the road is active or the frames run out.
    void RunUntilActive(RMTradeRoute& road)
    {
        for (int frame = 0; frame < MostFrames && road.GetState() != RMTradeRoute::StateActive; ++frame)
        {
            RoadFrame();
            if (road.GetState() == RMTradeRoute::StateDetaching || road.GetState() == RMTradeRoute::StateDelete)
                return;
        }
    }
};

TEST_F(RMSampleCampaignTradeTest, ShouldStartWithTheRoadBetweenTheTwoMarketsOfKorthenia)
{
    RMTradeRoute* road = Road();
    ASSERT_NE(nullptr, road);
    EXPECT_EQ(RMTradeRoute::StateInitializing, road->GetState());
    const RMEntityBuilding* southfield = Building(SouthfieldMarket);
    ASSERT_NE(nullptr, southfield);
    EXPECT_EQ(Game().GetPlayerFaction(), static_cast<uint32_t>(southfield->GetControllingFaction()));
    EXPECT_EQ(southfield->GetControllingFaction(), road->GetControllingFaction());
    EXPECT_EQ(KorthenMarket, road->GetStartNodeId());
    EXPECT_EQ(KorthenId, road->GetStartObjId());
    EXPECT_EQ(SouthfieldMarket, road->GetEndNodeId());
    EXPECT_EQ(SouthfieldMarket, road->GetEndObjId());
    EXPECT_EQ(road, Building(KorthenMarket)->tradeRouteLink.Get());
    EXPECT_EQ(road, southfield->tradeRouteLink.Get());
    // No path was saved: the road asks for one between its nodes, from Korthen's market by its way out of the city,
    // since no way leads into a city's region, and to Southfield's market where it stands in the fields.
    EXPECT_EQ(Building(KorthenMarket)->entrance, road->startpos);
    EXPECT_NE(Building(KorthenMarket)->GetAnchorPoint(0), road->startpos);
    EXPECT_EQ(southfield->GetAnchorPoint(0), road->endpos);
}

TEST_F(RMSampleCampaignTradeTest, ShouldOpenTheRoadAndSendACaravanOfKortheniaDownIt)
{
    RMTradeRoute* road = Road();
    ASSERT_NE(nullptr, road);
    RunUntilActive(*road);
    ASSERT_EQ(RMTradeRoute::StateActive, road->GetState()) << "the path search between the markets";
    ASSERT_NE(nullptr, road->GetPath());
    EXPECT_GT(road->pathlength, 10.0f);
    EXPECT_LT(road->pathlength, 30.0f);
    EXPECT_FALSE(road->waterroute);
    EXPECT_FALSE(road->gridcells.empty()) << "enemy armies find the road through the grid";
    EXPECT_FALSE(road->GetMarkers().empty());

    // The road sends its caravan at its next update and moves it toward Southfield.
    RoadFrame();
    ASSERT_EQ(1u, road->GetCaravans().size());
    const RMTradeCaravan& caravan = road->GetCaravans().front();
    const RMBrigade* carts = caravan.brigade.Get();
    ASSERT_NE(nullptr, carts);
    EXPECT_EQ(RMTradeRoute::LandCaravanType, carts->GetTypeName());
    EXPECT_EQ(road->GetControllingFaction(), carts->GetControllingFaction());
    EXPECT_GT(carts->GetUnitCount(), 0u);
    EXPECT_GT(caravan.cargo, 0.0f);
    EXPECT_FLOAT_EQ(caravan.cargo, carts->cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_GE(caravan.pathpos, 1.0f);
    EXPECT_TRUE(caravan.fwd);
    // A fifth of a day on (about 60 frames), before any army of the others comes near the road, the road always has
    // its one caravan of Korthenia under way with its food: the same carts, which the route keeps as their home.
    const uint32_t cartsId = carts->GetID();
    const float setOff = caravan.pathpos;
    for (int frame = 0; frame < 60; ++frame)
    {
        RoadFrame();
        ASSERT_FALSE(road->IsInterrupted()) << frame;
        ASSERT_EQ(1u, road->GetCaravans().size()) << frame;
        const RMTradeCaravan& onTheRoad = road->GetCaravans().front();
        const RMBrigade* brigade = onTheRoad.brigade.Get();
        ASSERT_NE(nullptr, brigade) << frame;
        EXPECT_EQ(road->GetControllingFaction(), brigade->GetControllingFaction()) << frame;
        EXPECT_GT(brigade->cargo[RMCmdObject::CargoSupplies].amount, 0.0f) << frame;
        EXPECT_GE(onTheRoad.pathpos, 1.0f) << frame;
        EXPECT_EQ(cartsId, brigade->GetID()) << frame;
    }
    EXPECT_GT(road->GetCaravans().front().pathpos, setOff) << "the carts went down the road";
}

TEST_F(RMSampleCampaignTradeTest, ShouldPayKortheniaTheRoadsRoundedIncomeOnceItIsOpen)
{
    RMTradeRoute* road = Road();
    ASSERT_NE(nullptr, road);
    RMEntityFaction* korthenia = Game().GetFaction(Game().GetPlayerFaction());
    ASSERT_NE(nullptr, korthenia);
    korthenia->UpdateIncome();
    const int32_t closed = korthenia->GetDailyIncome();
    RunUntilActive(*road);
    ASSERT_EQ(RMTradeRoute::StateActive, road->GetState());
    korthenia->UpdateIncome();
    // Korthenia's other road, Ashford to Brenmoor, may have opened in the same frames: it pays apart.
    const RMTradeRoute* ashford = Road(AshfordRoadId);
    ASSERT_NE(nullptr, ashford);
    const int32_t other = ashford->GetIncome();
    // The sample rules pay 2.5 a day for a road, which rounds to 3.
    EXPECT_EQ(3, road->GetIncome());
    EXPECT_EQ(closed + 3 + other, korthenia->GetDailyIncome());
    // A blocked road pays nothing.
    road->MarkInterrupted(VX5Vector());
    korthenia->UpdateIncome();
    EXPECT_EQ(closed + other, korthenia->GetDailyIncome());
}

// The roads between the towns about the Vale, one of each faction. Each market stands in its town's region, which
// no way enters: the road asks its way between the markets' entrances, finds it over the land between the towns,
// across the ford where it meets the river, and opens.
struct TownRoad
{
    const char* name;
    uint32_t id;
    const char* faction;
    uint32_t startMarket;
    uint32_t endMarket;
};

void PrintTo(const TownRoad& road, std::ostream* out)
{
    *out << road.name;
}

class RMSampleCampaignTradeTownRoadTest : public RMSampleCampaignTradeTest, public testing::WithParamInterface<TownRoad>
{
};

TEST_P(RMSampleCampaignTradeTownRoadTest, ShouldFindItsPathBetweenTheTwoMarketsEntrancesAndOpen)
{
    const TownRoad& c = GetParam();
    RMTradeRoute* road = Road(c.id);
    ASSERT_NE(nullptr, road);
    EXPECT_EQ(c.startMarket, road->GetStartNodeId());
    EXPECT_EQ(c.endMarket, road->GetEndNodeId());
    const RMEntityFaction* owner = Game().GetFaction(static_cast<uint32_t>(road->GetControllingFaction()));
    ASSERT_NE(nullptr, owner);
    EXPECT_EQ(c.faction, owner->GetTypeName());
    const RMEntityBuilding* start = Building(c.startMarket);
    const RMEntityBuilding* end = Building(c.endMarket);
    ASSERT_NE(nullptr, start);
    ASSERT_NE(nullptr, end);
    EXPECT_EQ(start->entrance, road->startpos);
    EXPECT_EQ(end->entrance, road->endpos);

    RunUntilActive(*road);
    ASSERT_EQ(RMTradeRoute::StateActive, road->GetState()) << "the path search between the markets";
    ASSERT_NE(nullptr, road->GetPath());
    // Longer than the straight line between the entrances, never a detour round the whole map.
    const float straight = std::hypot(end->entrance.x - start->entrance.x, end->entrance.y - start->entrance.y);
    EXPECT_GE(road->pathlength, straight * 0.99f);
    EXPECT_LT(road->pathlength, straight * 2.0f);
    EXPECT_FALSE(road->waterroute);
    EXPECT_FALSE(road->gridcells.empty());
    EXPECT_FALSE(road->GetMarkers().empty());
}

INSTANTIATE_TEST_SUITE_P(Towns, RMSampleCampaignTradeTownRoadTest,
                         testing::Values(TownRoad{"AshfordToBrenmoor", 69890, "Korthenia", 4163, 4179},
                                         TownRoad{"DunwickToGreyhaven", 69891, "Wardens", 4195, 4211},
                                         TownRoad{"MarchgateToHarrowby", 69892, "Marchmen", 4227, 4243}),
                         [](const testing::TestParamInfo<TownRoad>& info) { return std::string(info.param.name); });
} // namespace
