// Tests of a holding's supply step: its drawers' requests, what it asks of the routes that bring food in, what it grants, and the food its routes move.
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMCommandWorkSupport.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGameRules.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
/*
 The holding H (a city unless a test makes it another kind) and the holdings at the other ends of
 its routes, all of the player. Routes are active, automatic and on land at length class 0
 (capacity 20) unless a test says otherwise; their rates are set by hand. The day counter stands
 at day 200, outside the storm season; H's last update was one day ago.
*/
class RMCmdObjectDistributeSupplies : public RMCommandWorkFixture
{
protected:
    RMCmdObjectDistributeSupplies()
    {
        RMResetGameRules();
        Game().GetGameTime().SetDay(200.0f);
    }
    ~RMCmdObjectDistributeSupplies() override
    {
        Game().ClearGame(true);
        RMResetGameRules();
    }

    static void SetRule(std::string_view name, float value)
    {
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
    }
    TestHolding& MakeHolding(uint32_t kind, float supplies)
    {
        m_holdings.push_back(std::make_unique<TestHolding>(App(), VX5Vector(0.0f, 0.0f), kind));
        TestHolding& holding = *m_holdings.back();
        holding.CheckIDConflict(0x10001 + static_cast<uint32_t>(m_holdings.size()));
        holding.cargo[RMCmdObject::CargoSupplies].amount = supplies;
        return holding;
    }
    // H, its last update a day ago.
    TestHolding& Home(float supplies, uint32_t kind = RMWorldObject::KindCity)
    {
        TestHolding& home = MakeHolding(kind, supplies);
        home.StampUpdateTime();
        PassDays(1.0f);
        return home;
    }
    // An active automatic land route from one holding to the other, with its target and current
    // rates (positive from start to end).
    RMTradeRoute& Route(TestHolding& from, TestHolding& to, float target, float current)
    {
        RMTradeRoute& route = AdoptLandRoute(from, to);
        route.lengthclass = 0;
        route.requestedsupply = target;
        route.transferrate = current;
        m_routes.push_back(&route);
        return route;
    }
    // A route bringing food to H from a new holding of the kind, or sending it away to one.
    RMTradeRoute& Inbound(TestHolding& home, float target, float current, uint32_t kind = RMWorldObject::KindCity)
    {
        return Route(MakeHolding(kind, 1000.0f), home, target, current);
    }
    RMTradeRoute& Outbound(TestHolding& home, float target, float current = 0.0f)
    {
        return Route(home, MakeHolding(RMWorldObject::KindCity, 0.0f), target, current);
    }
    void Request(TestHolding& home, uint32_t drawer, float requested, uint8_t flag, float age = 0.0f,
                 float granted = 0.0f)
    {
        home.supplyRequests[drawer] = RMCmdObject::SupplyRequest{requested, granted, flag, Day() - age};
    }
    void Distribute(TestHolding& home, float reserve, float consumption, float production = 0.0f)
    {
        home.DistributeSupplies(reserve, consumption, production, m_routes.data(), static_cast<uint32_t>(m_routes.size()));
    }
    static float Supplies(const RMCmdObject& object) { return object.cargo[RMCmdObject::CargoSupplies].amount; }

    std::vector<std::unique_ptr<TestHolding>> m_holdings;
    std::vector<RMTradeRoute*> m_routes;
};

TEST_F(RMCmdObjectDistributeSupplies, ShouldForgetRequestsNotRenewedWithinAQuarterDay)
{
    TestHolding& home = Home(1000.0f);
    Request(home, 1, 5.0f, 0, 0.3f);
    Request(home, 2, 5.0f, 0, 0.25f);
    Distribute(home, 100.0f, 0.0f);
    EXPECT_EQ(0u, home.supplyRequests.count(1));
    ASSERT_EQ(1u, home.supplyRequests.count(2));
    EXPECT_EQ(5.0f, home.supplyRequests.at(2).granted) << "in surplus every request is granted in full";
}

// Short of its reserve of 100 at stock 40, with inflow 50 the shortfall takes 1.2 days: every route
// is asked for its capacity, also the one that sent food away. With inflow 200 only the routes
// that bring food in are.
struct ShortCase
{
    std::string name;
    float inflow;
    bool outgoingTurned;
};

class RMCmdObjectDistributeShort : public RMCmdObjectDistributeSupplies, public testing::WithParamInterface<ShortCase>
{
};

TEST_P(RMCmdObjectDistributeShort, ShouldAskTheRoutesForTheirCapacity)
{
    TestHolding& home = Home(40.0f);
    RMTradeRoute& in = Inbound(home, GetParam().inflow, GetParam().inflow);
    RMTradeRoute& out = Outbound(home, 10.0f, 10.0f);
    RMTradeRoute& idle = Inbound(home, 0.0f, 0.0f);
    Distribute(home, 100.0f, 0.0f);
    EXPECT_EQ(20.0f, in.requestedsupply);
    EXPECT_EQ(GetParam().outgoingTurned ? -20.0f : 10.0f, out.requestedsupply) << "H is the start of it";
    EXPECT_EQ(GetParam().outgoingTurned ? 20.0f : 0.0f, idle.requestedsupply);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMCmdObjectDistributeShort,
                         testing::Values(ShortCase{"SmallInflow", 50.0f, true}, ShortCase{"LargeInflow", 200.0f, false}),
                         [](const testing::TestParamInfo<ShortCase>& info) { return info.param.name; });

TEST_F(RMCmdObjectDistributeSupplies, ShouldCutAutomaticImportsByTheShareNotNeeded)
{
    // Demand 30 against inflow 50, of which 40 automatic: half of the automatic inflow is spare.
    TestHolding& home = Home(100.0f);
    RMTradeRoute& fixed = Inbound(home, 10.0f, 10.0f);
    fixed.autosupply = false;
    RMTradeRoute& automatic = Inbound(home, 40.0f, 40.0f);
    Distribute(home, 100.0f, 30.0f);
    EXPECT_EQ(10.0f, fixed.requestedsupply);
    EXPECT_FLOAT_EQ(20.0f, automatic.requestedsupply);
    EXPECT_FLOAT_EQ(20.0f, automatic.transferrate);
}

TEST_F(RMCmdObjectDistributeSupplies, ShouldStopAutomaticImportsAndGrantEverythingInSurplus)
{
    TestHolding& home = Home(1000.0f);
    RMTradeRoute& automatic = Inbound(home, 10.0f, 10.0f);
    RMTradeRoute& fixed = Inbound(home, 5.0f, 5.0f);
    fixed.autosupply = false;
    RMTradeRoute& out = Outbound(home, 15.0f);
    Request(home, 1, 4.0f, 0);
    Request(home, 2, 6.0f, 1);
    Distribute(home, 100.0f, 10.0f);
    EXPECT_EQ(0.0f, automatic.requestedsupply);
    EXPECT_EQ(0.0f, automatic.transferrate);
    EXPECT_EQ(5.0f, fixed.requestedsupply);
    EXPECT_EQ(15.0f, out.transferrate);
    EXPECT_EQ(4.0f, home.supplyRequests.at(1).granted);
    EXPECT_EQ(6.0f, home.supplyRequests.at(2).granted);
}

// A farm harvesting 8 a day sends its harvest when it holds no more than a quarter of the day's
// demand of 20, and all that is asked above it.
struct FarmCase
{
    std::string name;
    float stock;
    float sent;
};

class RMCmdObjectDistributeFarm : public RMCmdObjectDistributeSupplies, public testing::WithParamInterface<FarmCase>
{
};

TEST_P(RMCmdObjectDistributeFarm, ShouldSendWhatTheHarvestAllows)
{
    TestHolding& farm = Home(GetParam().stock, RMWorldObject::KindFarm);
    RMTradeRoute& route = Outbound(farm, 20.0f);
    farm.DistributeSupplies(0.0f, 0.0f, 8.0f, m_routes.data(), 1);
    EXPECT_FLOAT_EQ(GetParam().sent, route.transferrate);
    EXPECT_EQ(20.0f, route.requestedsupply) << "a farm asks for nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, RMCmdObjectDistributeFarm,
                         testing::Values(FarmCase{"LowStock", 5.0f, 8.0f}, FarmCase{"Surplus", 6.0f, 20.0f}),
                         [](const testing::TestParamInfo<FarmCase>& info) { return info.param.name; });

TEST_F(RMCmdObjectDistributeSupplies, ShouldAskAFarmRouteForItsCapacityAndZeroRoutesThatDoNotRun)
{
    TestHolding& home = Home(1000.0f);
    RMTradeRoute& farm = Inbound(home, 3.0f, 3.0f, RMWorldObject::KindFarm);
    RMTradeRoute& mine = Inbound(home, 3.0f, 3.0f, RMWorldObject::KindMine);
    RMTradeRoute& building = Inbound(home, 3.0f, 3.0f);
    building.state = RMTradeRoute::StateBuilding;
    RMTradeRoute& blocked = Inbound(home, 3.0f, 3.0f);
    SetRule("consttraderouteblockdays", 2.0f);
    blocked.lastinterupt = Day();
    Distribute(home, 100.0f, 0.0f);
    EXPECT_EQ(20.0f, farm.requestedsupply) << "even in surplus";
    for (const RMTradeRoute* route : {&mine, &building, &blocked})
    {
        EXPECT_EQ(0.0f, route->requestedsupply);
        EXPECT_EQ(0.0f, route->transferrate);
    }
}

TEST_F(RMCmdObjectDistributeSupplies, ShouldLeaveWaterRoutesAloneInTheStormSeasonButMoveTheirFood)
{
    Game().GetGameTime().SetDay(30.0f);
    TestHolding& home = Home(1000.0f);
    RMTradeRoute& water = Inbound(home, 10.0f, 10.0f);
    water.waterroute = true;
    RMTradeRoute& waterOut = Outbound(home, 12.0f, 3.0f);
    waterOut.waterroute = true;
    RMTradeRoute& land = Inbound(home, 10.0f, 10.0f);
    Distribute(home, 100.0f, 0.0f);
    EXPECT_EQ(10.0f, water.requestedsupply) << "in surplus, yet not stopped";
    EXPECT_EQ(3.0f, waterOut.transferrate) << "not granted anew";
    EXPECT_EQ(0.0f, land.requestedsupply);
    EXPECT_FLOAT_EQ(1010.0f, Supplies(home)) << "a day of the water route's food";
}

TEST_F(RMCmdObjectDistributeSupplies, ShouldAskEveryWaterRouteForItsCapacityWhenShortInTheStormSeason)
{
    Game().GetGameTime().SetDay(30.0f);
    TestHolding& home = Home(10.0f);
    RMTradeRoute& water = Inbound(home, 5.0f, 5.0f);
    water.waterroute = true;
    Distribute(home, 100.0f, 0.0f);
    EXPECT_EQ(20.0f, water.requestedsupply);
}

TEST_F(RMCmdObjectDistributeSupplies, ShouldKeepTheGrantsWithNoInflowAndNoSurplus)
{
    TestHolding& home = Home(10.0f);
    RMTradeRoute& out = Outbound(home, 12.0f, 3.0f);
    Request(home, 1, 5.0f, 0, 0.0f, 3.0f);
    Request(home, 2, 5.0f, 0);
    Distribute(home, 0.0f, 50.0f);
    EXPECT_EQ(3.0f, home.supplyRequests.at(1).granted);
    EXPECT_EQ(0.0f, home.supplyRequests.at(2).granted) << "a new request stays at nothing";
    EXPECT_EQ(3.0f, out.transferrate);
}

// The grant factors: f for fixed routes and requests with a clear flag, g for automatic routes and
// flagged requests; the holding's own use comes first.
struct GrantCase
{
    std::string name;
    float inflow;
    float plainRequest;
    float flaggedRequest;
    float plainGranted;
    float flaggedGranted;
};

class RMCmdObjectDistributeGrants : public RMCmdObjectDistributeSupplies, public testing::WithParamInterface<GrantCase>
{
};

TEST_P(RMCmdObjectDistributeGrants, ShouldGrantTheSharesTheInflowCovers)
{
    const GrantCase& c = GetParam();
    TestHolding& home = Home(0.0f);
    Inbound(home, c.inflow, c.inflow);
    Request(home, 1, c.plainRequest, 0);
    Request(home, 2, c.flaggedRequest, 1);
    Distribute(home, 0.0f, 4.0f);
    EXPECT_FLOAT_EQ(c.plainGranted, home.supplyRequests.at(1).granted);
    EXPECT_FLOAT_EQ(c.flaggedGranted, home.supplyRequests.at(2).granted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMCmdObjectDistributeGrants,
    testing::Values(GrantCase{"AllCovered", 40.0f, 6.0f, 20.0f, 6.0f, 20.0f},
                    GrantCase{"FlaggedHalfCovered", 20.0f, 6.0f, 20.0f, 6.0f, 10.0f},
                    GrantCase{"PlainHalfCovered", 10.0f, 12.0f, 8.0f, 0.5f * 12.0f, 0.0f},
                    GrantCase{"NothingLeftForRequests", 3.0f, 12.0f, 8.0f, 0.0f, 0.0f}),
    [](const testing::TestParamInfo<GrantCase>& info) { return info.param.name; });

TEST_F(RMCmdObjectDistributeSupplies, ShouldKeepBackTwiceItsShortfallBeforeGranting)
{
    // 30 come in, 10 short of the reserve: 10 are left to grant, after 4 of its own use 6 of 12.
    TestHolding& home = Home(90.0f);
    Inbound(home, 30.0f, 30.0f);
    Request(home, 1, 12.0f, 0);
    Distribute(home, 100.0f, 4.0f);
    EXPECT_FLOAT_EQ(6.0f, home.supplyRequests.at(1).granted);
}

TEST_F(RMCmdObjectDistributeSupplies, ShouldMoveTheFoodOfEveryInboundRouteWithoutMakingAny)
{
    TestHolding& home = Home(1000.0f);
    TestHolding& source = MakeHolding(RMWorldObject::KindCity, 2.0f);
    Route(source, home, 10.0f, 10.0f).autosupply = false;
    Distribute(home, 100.0f, 0.0f);
    EXPECT_FLOAT_EQ(1002.0f, Supplies(home)) << "no more than the source held";
    EXPECT_EQ(0.0f, Supplies(source));
}

TEST_F(RMCmdObjectDistributeSupplies, ShouldRefuseARouteThatDoesNotEndAtTheHolding)
{
    TestHolding& home = Home(10.0f);
    Route(MakeHolding(RMWorldObject::KindCity, 0.0f), MakeHolding(RMWorldObject::KindCity, 0.0f), 1.0f, 1.0f);
    EXPECT_EQ(L"Error finding trade route object. Given id doesn't match start or end object.",
              ThrownMessage([&] { Distribute(home, 0.0f, 0.0f); }));
}

TEST_F(RMCmdObjectDistributeSupplies, ShouldKeepARequestMadeOnTheDayCounterOfALoadedGame)
{
    // A loaded game's day counter runs far ahead of the game days of the session.
    TestHolding& home = Home(1000.0f);
    TestHolding& drawer = MakeHolding(RMWorldObject::KindCity, 0.0f);
    home.RequestSupply(TrackedLink(drawer), 5.0f, 0);
    Distribute(home, 100.0f, 0.0f);
    ASSERT_EQ(1u, home.supplyRequests.count(drawer.GetID()));
    EXPECT_EQ(5.0f, home.supplyRequests.at(drawer.GetID()).granted);
}
} // namespace
