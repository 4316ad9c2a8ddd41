// The sample campaign's trade road between Korthen's market and Southfield Market, run headless: the road asks
// for its path when the campaign starts, opens, sends its caravans down the road and pays Korthenia its income.
#include "game/RMSteppedCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>


namespace
{
class RMSampleCampaignTradeTest : public RMSteppedCampaignFixture
{
protected:
    static constexpr uint32_t RouteId = 69889;
    static constexpr uint32_t KorthenId = 4097;
    static constexpr uint32_t KorthenMarket = 4100;
    static constexpr uint32_t SouthfieldMarket = 4129;
    // Enough for the path search and a caravan's first steps (about 300 frames make a game day).
    static constexpr int MostFrames = 900;

    RMSampleCampaignTradeTest() : RMSteppedCampaignFixture(7) {}

    RMTradeRoute* Road() const
    {
        for (RMTradeRoute* route : Game().GetTradeRoutes())
            if (route != nullptr && route->GetID() == RouteId)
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
    // No path was saved: the road asks for one between its nodes.
    EXPECT_EQ(Building(KorthenMarket)->GetAnchorPoint(0), road->startpos);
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
    // The sample rules pay 2.5 a day for a road, which rounds to 3.
    EXPECT_EQ(3, road->GetIncome());
    EXPECT_EQ(closed + 3, korthenia->GetDailyIncome());
    // A blocked road pays nothing.
    road->MarkInterrupted(VX5Vector());
    korthenia->UpdateIncome();
    EXPECT_EQ(closed, korthenia->GetDailyIncome());
}
} // namespace
