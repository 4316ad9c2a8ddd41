// Tests of a trade route's food and income, its caravans, its line and markers, and a whole headless life.
#include "game/settlements/RMTradeRoute.h"

#include "RMTradeRouteFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMEntityUnit.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using RMTradeCaravanTest = RMTradeRouteFixture;

// A path length and what it must give: boundaries belong to the lower class, so 15 is still class
// 0 with a land capacity of 20, while 15.5 is already class 1 with 10.
struct ClassCase
{
    float length;
    uint32_t lengthClass;
    float landCapacity;
};

TEST_F(RMTradeCaravanTest, ShouldClassRoutesByLengthAndCarryTheirClassCapacity)
{
    const ClassCase cases[] = {{0.0f, 0, 20.0f},  {15.0f, 0, 20.0f}, {15.5f, 1, 10.0f}, {30.0f, 1, 10.0f},
                               {31.0f, 2, 5.0f},  {45.0f, 2, 5.0f},  {46.0f, 3, 3.0f},  {60.0f, 3, 3.0f},
                               {200.0f, 3, 3.0f}};
    RMTradeRoute route(App());
    for (const ClassCase& c : cases)
    {
        EXPECT_EQ(c.lengthClass, RMTradeRoute::GetLengthClass(c.length)) << c.length;
        // The route has no path, so its class is set by hand; GetCapacity reads only what the
        // route holds, not the length in the case.
        route.lengthclass = c.lengthClass;
        route.waterroute = false;
        EXPECT_EQ(c.landCapacity, route.GetCapacity()) << c.length;
        // On water the class makes no difference: the capacity is 20 even where the same class
        // carries 3 by land.
        route.waterroute = true;
        EXPECT_EQ(20.0f, route.GetCapacity()) << c.length;
    }
}

// The request is kept signed: food asked for by the start (home) is negative, by the end (town)
// positive. Setting it clamps the current rate into the range between 0 and the request.
TEST_F(RMTradeCaravanTest, ShouldBoundTheRateByTheRequestOfEitherEnd)
{
    RMTradeRoute& route = MakeRoute(HomeLand, TownLand);
    // The rate runs towards the town while home asks for food: 2 clamped to the range -4 to 0
    // gives 0.
    route.transferrate = 2.0f;
    route.SetRequestedSupply(HomeId, 4.0f);
    EXPECT_EQ(-4.0f, route.requestedsupply);
    EXPECT_EQ(0.0f, route.transferrate);
    // The right direction but too much: -6 is cut to the request of -4.
    route.transferrate = -6.0f;
    route.SetRequestedSupply(HomeId, 4.0f);
    EXPECT_EQ(-4.0f, route.transferrate);
    route.SetRequestedSupply(TownId, 3.0f);
    EXPECT_EQ(3.0f, route.requestedsupply);
    EXPECT_EQ(0.0f, route.transferrate);
    // The same on the positive side: 7 is cut to 3. A request of 0 then leaves only a rate of 0.
    route.transferrate = 7.0f;
    route.SetRequestedSupply(TownId, 3.0f);
    EXPECT_EQ(3.0f, route.transferrate);
    route.SetRequestedSupply(TownId, 0.0f);
    EXPECT_EQ(0.0f, route.requestedsupply);
    EXPECT_EQ(0.0f, route.transferrate);
    // A rate other than 0 shows that the refused request is thrown out before the clamp touches
    // anything.
    route.transferrate = 1.0f;
    EXPECT_EQ(L"Requested input supply must be greater than zero.",
              ThrownMessage([&] { route.SetRequestedSupply(TownId, -1.0f); }));
    EXPECT_EQ(1.0f, route.transferrate);
}

TEST_F(RMTradeCaravanTest, ShouldMoveNoMoreFoodThanTheGiverHolds)
{
    RMTradeRoute& route = MakeRoute(HomeLand, TownLand);
    m_home.cargo[RMCmdObject::CargoSupplies].amount = 3.0f;
    // 10 a day for half a day would be 5, but home holds 3, so exactly 3 move and home ends at 0,
    // not below it.
    route.transferrate = 10.0f;
    route.TransferSupplies(0.5f);
    EXPECT_EQ(0.0f, m_home.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_EQ(3.0f, m_town.cargo[RMCmdObject::CargoSupplies].amount);
    // A negative rate carries food back to the start: 4 x 0.5 = 2 leave the town's 3.
    route.transferrate = -4.0f;
    route.TransferSupplies(0.5f);
    EXPECT_EQ(2.0f, m_home.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_EQ(1.0f, m_town.cargo[RMCmdObject::CargoSupplies].amount);
    // A route whose ends are gone moves nothing.
    route.Detach();
    route.TransferSupplies(10.0f);
    EXPECT_EQ(2.0f, m_home.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_EQ(1.0f, m_town.cargo[RMCmdObject::CargoSupplies].amount);
}

TEST_F(RMTradeCaravanTest, ShouldStepAndToggleTheSupplyByCommand)
{
    using RouteCommand = RMEntityCommandType::RMCommand;
    Define("deletetraderoute:deletetraderoute", "");
    RMTradeRoute& route = RouteOfLength(50.0f);
    // Class 3 has a land capacity of 3, the ceiling that the five steps up below run into: the
    // request stops at 3, not 5.
    ASSERT_EQ(3u, route.lengthclass);
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(route.ExecuteRouteCommand(static_cast<uint32_t>(RouteCommand::CommandIncTradeRoute)));
    EXPECT_EQ(3.0f, route.requestedsupply);
    route.requestedsupply = 0.0f;
    // One step down takes the request from 0 to -1, and the rate of -3, now larger than what is
    // asked, is brought to -1 with it.
    route.transferrate = -3.0f;
    EXPECT_TRUE(route.ExecuteRouteCommand(static_cast<uint32_t>(RouteCommand::CommandDecTradeRoute)));
    EXPECT_EQ(-1.0f, route.requestedsupply);
    EXPECT_EQ(-1.0f, route.transferrate);
    // A small rate of the other sign is left alone by a step: 0.5 stays against a request of -2,
    // whereas SetRequestedSupply brings a rate of the wrong sign to 0.
    route.transferrate = 0.5f;
    route.ExecuteRouteCommand(static_cast<uint32_t>(RouteCommand::CommandDecTradeRoute));
    EXPECT_EQ(-2.0f, route.requestedsupply);
    EXPECT_EQ(0.5f, route.transferrate);
    // Turning the automatic supply off also clears the request and the rate, so the route starts
    // manual control from nothing.
    EXPECT_TRUE(route.ExecuteRouteCommand(static_cast<uint32_t>(RouteCommand::CommandToggleTradeRouteAuto)));
    EXPECT_FALSE(route.autosupply);
    EXPECT_EQ(0.0f, route.requestedsupply);
    EXPECT_EQ(0.0f, route.transferrate);
    route.SetSelectedFlag();
    // Deleting by command only starts the detaching; the route object stays valid here, and it is
    // a later Update that moves it on to StateDelete.
    EXPECT_TRUE(route.ExecuteCommand(Command("deletetraderoute").get()));
    EXPECT_EQ(RMTradeRoute::StateDetaching, route.GetState());
    EXPECT_EQ(RMCmdObject::RefreshAll, RMCmdObject::GetRefreshMask() & RMCmdObject::RefreshAll);
    // A command that the route does not handle is answered with false.
    EXPECT_FALSE(route.ExecuteCommand(Command("move").get()));
}

TEST_F(RMTradeCaravanTest, ShouldEarnItsRoundedIncomeOnlyWhileActiveAndOpen)
{
    SetRule("consttraderouteblockdays", 5.0f);
    RMTradeRoute& route = ActiveRoute(10.0f);
    SetDay(20.0f);
    SetRule("consttraderouteincomeperday", 2.5f);
    EXPECT_EQ(3, route.GetIncome());
    SetRule("consttraderouteincomeperday", 2.4f);
    EXPECT_EQ(2, route.GetIncome());
    // Interrupted on day 20 with a block of 5 days, the route is closed now and earns nothing.
    route.MarkInterrupted(VX5Vector());
    EXPECT_EQ(0, route.GetIncome());
    // Moves the interruption to 30 days ago, well past the 5 days of the block, so that the 0
    // below can come only from the building state.
    route.lastinterupt = -10.0f;
    route.state = RMTradeRoute::StateBuilding;
    EXPECT_EQ(0, route.GetIncome());
    // 3.0e9 is above 2147483647, the largest signed 32-bit number; the income must throw instead
    // of being converted.
    SetRule("consttraderouteincomeperday", 3.0e9f);
    route.state = RMTradeRoute::StateActive;
    EXPECT_THROW(route.GetIncome(), VX5Exception);
}

// A path length on land or water and the greatest number of caravans it may have at once.
struct CaravanLimitCase
{
    float length;
    bool water;
    uint32_t caravans;
};

// By land there is one caravan for each started 20 of path: 50 / 20 = 2.5 gives 3, and 40 gives
// exactly 2. Water routes are sparser: 81 gives 3, where land spacing would give 5. Even a path of
// 0.5 has one.
TEST_F(RMTradeCaravanTest, ShouldAllowOneCaravanPerSpacingOfPath)
{
    const CaravanLimitCase cases[] = {{50.0f, false, 3}, {10.0f, true, 1}, {0.5f, false, 1},
                                      {40.0f, false, 2}, {81.0f, true, 3}};
    RMTradeRoute route(App());
    for (const CaravanLimitCase& c : cases)
    {
        route.pathlength = c.length;
        route.waterroute = c.water;
        EXPECT_EQ(c.caravans, route.GetMaxCaravans()) << c.length;
    }
}

TEST_F(RMTradeCaravanTest, ShouldLoadLessCargoEarlierInTheYear)
{
    // The factor changes every 90 days and the day wraps after 360: 89.9 is still in the first
    // quarter, and 450 counts as day 90, hence 0.15 again.
    const std::pair<float, float> cases[] = {{0.0f, 0.05f},   {89.9f, 0.05f}, {90.0f, 0.15f},
                                             {180.0f, 0.33f}, {359.0f, 1.0f}, {450.0f, 0.15f}};
    for (const auto& [day, factor] : cases)
        EXPECT_EQ(factor, RMTradeRoute::GetQuarterCargoFactor(day)) << day;
}

TEST_F(RMTradeCaravanTest, ShouldSendNoNewShipsInTheStormySeason)
{
    DefineCaravanTypes();
    struct SeasonCase
    {
        float day;
        bool spawns;
    };
    // The days must rise from case to case, because SetDay only moves the clock forward. Days 1 to
    // 89 are closed to new ships, with both neighbours, 0 and 90, open.
    for (const SeasonCase& c : {SeasonCase{0.0f, true}, SeasonCase{1.0f, false}, SeasonCase{89.0f, false},
                                SeasonCase{90.0f, true}})
    {
        // Making the route spawns nothing, as it becomes active only after its two set-up updates;
        // the Update after SetDay is the first that can send a ship.
        RMTradeRoute& route = ActiveRoute(10.0f, true);
        ASSERT_TRUE(route.waterroute);
        SetDay(c.day);
        route.Update();
        EXPECT_EQ(c.spawns, !route.GetCaravans().empty()) << c.day;
        // Detaches the route and lets it finish, so that each case looks at a route of its own.
        route.Detach();
        route.Update();
    }
}

TEST_F(RMTradeCaravanTest, ShouldSpawnACaravanOnTheRouteWithItsCargo)
{
    DefineCaravanTypes();
    // Day 300 lies in the last quarter, whose cargo factor is 1, so the load is not reduced by the
    // season.
    SetDay(300.0f);
    RMTradeRoute& route = ActiveRoute(50.0f);
    route.Update();
    ASSERT_EQ(1u, route.GetCaravans().size());
    const RMTradeCaravan& caravan = route.GetCaravans().front();
    RMBrigade* brigade = caravan.brigade.Get();
    ASSERT_NE(nullptr, brigade);
    // A caravan starts at distance 1 along the path, not at 0, which is why the brigade stands at
    // (1, 0) below.
    EXPECT_EQ(1.0f, caravan.pathpos);
    EXPECT_TRUE(caravan.fwd);
    // The load varies from one caravan to the next, so only its range is checked: 12.5 to 49.9625
    // for a path of 50.
    EXPECT_GE(caravan.cargo, 50.0f * 0.25f);
    EXPECT_LE(caravan.cargo, 50.0f * 0.99925f);
    EXPECT_EQ(caravan.cargo, brigade->cargo[RMCmdObject::CargoSupplies].amount);
    // The link runs both ways: the caravan holds its brigade and the brigade names its route.
    EXPECT_EQ(&route, brigade->tradeRouteLink.Get());
    EXPECT_EQ(route.faction, brigade->faction);
    EXPECT_EQ(0x10000u, brigade->GetID() & ~0xffffu);
    VX5Vector position;
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), brigade->GetPosition(position));
    // The next one waits until the first has gone beyond 20 (1.5 a day without unit entities).
    for (int k = 0; k < 4; ++k)
    {
        // The caravan stands at 7, 13, 19 and 25 after these updates. The fourth still sends no
        // second one, because the spacing is judged before the move, when the first is at 19; the
        // short update after the loop sees 25 and sends it.
        PassDays(4.0f);
        route.Update();
    }
    EXPECT_EQ(1u, route.GetCaravans().size());
    EXPECT_NEAR(25.0f, route.GetCaravans().front().pathpos, 1e-3f);
    PassDays(0.1f);
    route.Update();
    EXPECT_EQ(2u, route.GetCaravans().size());
}

// A blend of the strategic map and whether a caravan leaving under it gets its unit entities at
// once: 0.25 still counts as the 3-D view, 0.26 no longer does.
struct SightCase
{
    float mapBlend;
    bool cached;
};

TEST_F(RMTradeCaravanTest, ShouldGiveACaravanLeavingInSightOfTheThreeDViewItsUnitsAtOnceToFadeIn)
{
    DefineCaravanTypes();
    SetDay(300.0f);
    // The scene's view, never computed, lets every point in; the map blend decides.
    for (const SightCase& c : {SightCase{0.25f, true}, SightCase{0.26f, false}})
    {
        m_scene->SetStrategyMapBlend(c.mapBlend);
        RMTradeRoute& route = ActiveRoute(50.0f);
        route.Update();
        ASSERT_EQ(1u, route.GetCaravans().size()) << c.mapBlend;
        const RMTradeCaravan& caravan = route.GetCaravans().front();
        RMBrigade* brigade = caravan.brigade.Get();
        ASSERT_NE(nullptr, brigade) << c.mapBlend;
        EXPECT_EQ(c.cached, brigade->IsCached()) << c.mapBlend;
        // A cached caravan starts invisible and fades in; one without unit entities has nothing to
        // fade and starts at full alpha.
        EXPECT_EQ(c.cached ? 0.0f : 1.0f, caravan.alpha) << c.mapBlend;
        if (!c.cached)
            continue;
        ASSERT_FALSE(brigade->units.empty());
        // An entry without a unit yields -1, which matches no expected opacity, so a missing unit
        // fails the test instead of crashing it.
        for (const RMBrigade::UnitEntry& entry : brigade->units)
            EXPECT_EQ(0.0f, entry.unit != nullptr ? entry.unit->opacity : -1.0f)
                << "a unit shows its caravan's alpha";
        // Fading in at 4.0 a day.
        PassDays(0.125f);
        route.Update();
        EXPECT_FLOAT_EQ(0.5f, caravan.alpha);
        for (const RMBrigade::UnitEntry& entry : brigade->units)
            EXPECT_FLOAT_EQ(0.5f, entry.unit != nullptr ? entry.unit->opacity : -1.0f);
    }
}

TEST_F(RMTradeCaravanTest, ShouldSpaceCaravansByTheRouteOnAShortRoute)
{
    DefineCaravanTypes();
    RMTradeRoute& route = ActiveRoute(10.0f);
    route.Update();
    ASSERT_EQ(1u, route.GetCaravans().size());
    // Below 21 the spacing is the length less 1: the caravan at 1 + 1.5 x 5 = 8.5 keeps the road closed.
    PassDays(5.0f);
    route.Update();
    EXPECT_EQ(1u, route.GetCaravans().size());
}

TEST_F(RMTradeCaravanTest, ShouldLetACaravanArriveAtOnceOnARouteShorterThanOne)
{
    DefineCaravanTypes();
    RMTradeRoute& route = ActiveRoute(0.5f);
    route.Update();
    ASSERT_EQ(1u, route.GetCaravans().size());
    // The usual start at 1 would lie beyond the end of this path, so the start is held to its
    // length, 0.5.
    EXPECT_EQ(0.5f, route.GetCaravans().front().pathpos);
    // The brigade is fetched before the arrival, since afterwards the route need not list the
    // caravan any more.
    RMBrigade* brigade = route.GetCaravans().front().brigade.Get();
    ASSERT_NE(nullptr, brigade);
    const uint32_t reveals = brigade->GetRevealCount(true);
    PassDays(0.1f);
    route.Update();
    EXPECT_TRUE(brigade->IsDefunct());
    // The player's caravan gives the ground it saw back to the fog where it arrived.
    EXPECT_EQ(reveals + 1, brigade->GetRevealCount(true));
}

TEST_F(RMTradeCaravanTest, ShouldTurnCaravansBackAndHaltThemWhileBlocked)
{
    DefineCaravanTypes();
    SetRule("consttraderouteblockdays", 5.0f);
    RMTradeRoute& route = ActiveRoute(50.0f);
    route.Update();
    PassDays(2.0f);
    route.Update();
    ASSERT_EQ(1u, route.GetCaravans().size());
    EXPECT_NEAR(4.0f, route.GetCaravans().front().pathpos, 1e-3f);
    // The sign of the rate sets the direction: the caravan at 4 turns and goes 1.5 x 2 = 3 back,
    // to 1.
    route.transferrate = -1.0f;
    PassDays(2.0f);
    route.Update();
    EXPECT_FALSE(route.fwrd);
    EXPECT_NEAR(1.0f, route.GetCaravans().front().pathpos, 1e-3f);
    route.MarkInterrupted(VX5Vector());
    // Half a day would carry it 0.75 further if the route were open; it has to stay at 1.
    PassDays(0.5f);
    route.Update();
    EXPECT_NEAR(1.0f, route.GetCaravans().front().pathpos, 1e-3f);
}

TEST_F(RMTradeCaravanTest, ShouldRefuseToCacheACaravanOffItsPathBeforeMakingABrigade)
{
    DefineCaravanTypes();
    RMTradeRoute& route = ActiveRoute(10.0f);
    const size_t brigades = Game().GetBrigades().size();
    RMTradeCaravan caravan;
    // Just past the end of the path of 10. Both refusals must come before a brigade is created,
    // which the unchanged brigade count at the end confirms.
    caravan.pathpos = 10.2f;
    EXPECT_EQ(L"Error caching caravan. Invalid path pos. (" + std::to_wstring(route.GetID()) + L", 10.20)",
              ThrownMessage([&] { route.CacheCaravan(caravan); }));
    RMTradeRoute bare(App());
    EXPECT_EQ(L"Error caching caravan. Trade route path does not exist. (" + std::to_wstring(bare.GetID()) + L")",
              ThrownMessage([&] { bare.CacheCaravan(caravan); }));
    EXPECT_EQ(brigades, Game().GetBrigades().size());
}

TEST_F(RMTradeCaravanTest, ShouldLeaveNoBrigadeInServiceWhenTheCaravanTypeCannotMove)
{
    DefineCaravanTypes();
    // Clearing the constants after the types are defined leaves walk and run speeds of 0, which
    // the caching refuses with an exception.
    m_landCaravan->consts = {};
    RMTradeRoute& route = ActiveRoute(10.0f);
    RMTradeCaravan caravan;
    caravan.pathpos = 1.0f;
    EXPECT_NE(std::wstring::npos,
              ThrownMessage([&] { route.CacheCaravan(caravan); }).find(L"walk and run speed cannot be zero"));
    EXPECT_FALSE(caravan.brigade.IsValid());
    // A brigade may remain in the game's list after the failure, but only marked as deleted and
    // without a link to the route.
    for (const RMBrigade* brigade : Game().GetBrigades())
    {
        EXPECT_TRUE(brigade->deleted);
        EXPECT_EQ(nullptr, brigade->tradeRouteLink.Get());
    }
}

TEST_F(RMTradeCaravanTest, ShouldReleaseTheCaravansOfADeletedRoute)
{
    DefineCaravanTypes();
    RMTradeRoute& route = ActiveRoute(50.0f);
    route.Update();
    RMBrigade* brigade = route.GetCaravans().front().brigade.Get();
    ASSERT_NE(nullptr, brigade);
    // Detaching cuts the brigades' links at once, without waiting for an Update; the next Update
    // takes the route to StateDelete while its list still holds the caravan.
    route.Detach();
    EXPECT_EQ(nullptr, brigade->tradeRouteLink.Get());
    route.Update();
    EXPECT_EQ(RMTradeRoute::StateDelete, route.GetState());
    EXPECT_EQ(1u, route.GetCaravans().size());
}

TEST_F(RMTradeCaravanTest, ShouldBuildAStraightLineOfTwelveVerticesAndSixTriangles)
{
    RMTradeRoute& route = ActiveRoute(10.0f);
    route.BuildLineGeometry();
    // The counts are those of three quads: 3 x 4 vertices and 3 x 2 triangles.
    EXPECT_EQ(12u, route.GetLineVertexCount());
    EXPECT_EQ(6u, route.GetLineTriangleCount());
    const std::vector<RMTradeRoute::LineVertex>& vertices = route.GetLineVertices();
    // The first pair of the body at distance 1 and the last at 9, 0.25 either side, in the band of
    // class 0 (u from 0 to 1/7), v = distance / 3.5.
    EXPECT_FLOAT_EQ(1.0f, vertices[4].z);
    EXPECT_FLOAT_EQ(0.25f, std::abs(vertices[4].x));
    EXPECT_FLOAT_EQ(1.0f / 3.5f, vertices[4].v);
    EXPECT_FLOAT_EQ(9.0f, vertices[6].z);
    EXPECT_FLOAT_EQ(9.0f / 3.5f, vertices[6].v);
    EXPECT_EQ(0.0f, vertices[4].u);
    EXPECT_FLOAT_EQ(1.0f / 7.0f, vertices[5].u);
    // An index of 12 or more would read past the vertices when the line is drawn.
    for (const uint16_t index : route.GetLineIndices())
        EXPECT_LT(index, 12u);
    route.ReleaseLineGeometry();
    EXPECT_EQ(0u, route.GetLineVertexCount());
}

TEST_F(RMTradeCaravanTest, ShouldDrawAWaterRouteInTheWaterBandAndColour)
{
    RMTradeRoute& route = ActiveRoute(40.0f, true);
    ASSERT_EQ(2u, route.lengthclass);
    route.BuildLineGeometry();
    // The texture is divided into sevenths across u; this water route starts at 4/7, whereas a
    // land route of class 0 starts at 0.
    EXPECT_FLOAT_EQ(4.0f / 7.0f, route.GetLineVertices()[4].u);
    EXPECT_EQ(VX5Colour(1.0f, 1.0f, 0.0f, 1.0f).ToARGB(), route.GetClassColour().ToARGB());
    // The colour follows the flag at the time of the call: the same class 2 is yellow on water and
    // orange on land. Comparing packed ARGB values leaves out tiny float differences.
    route.waterroute = false;
    EXPECT_EQ(VX5Colour(1.0f, 0.33f, 0.0f, 1.0f).ToARGB(), route.GetClassColour().ToARGB());
}

TEST_F(RMTradeCaravanTest, ShouldSetMarkersEveryTwoUnitsFromOne)
{
    // The count is (length - 1) / 2 rounded down: 10.5 gives 4.75 and so 4, 11 gives 5, and below
    // 3 there is none.
    const std::pair<float, uint32_t> cases[] = {{3.0f, 1}, {2.0f, 0}, {1.0f, 0}, {10.0f, 4}, {10.5f, 4}, {11.0f, 5}};
    for (const auto& [length, count] : cases)
    {
        RMTradeRoute& route = RouteOfLength(length);
        EXPECT_EQ(count, route.GetMarkerCount()) << length;
        if (count > 0)
        {
            // The first quad centres on (1, 0): 3-D (0, 0, 1), 1.2 long and 0.6 wide.
            float minZ = 9.0f;
            float maxZ = -9.0f;
            float maxX = 0.0f;
            for (uint32_t k = 0; k < RMTradeRoute::MarkerVerticesPerQuad; ++k)
            {
                const RMTradeRoute::MarkerVertex& vertex = route.GetMarkers()[k];
                minZ = std::min(minZ, vertex.z);
                maxZ = std::max(maxZ, vertex.z);
                maxX = std::max(maxX, std::abs(vertex.x));
                EXPECT_EQ(0xffffffffu, vertex.colour);
            }
            EXPECT_FLOAT_EQ(0.4f, minZ) << length;
            EXPECT_FLOAT_EQ(1.6f, maxZ) << length;
            EXPECT_FLOAT_EQ(0.3f, maxX) << length;
        }
        route.Detach();
    }
}

TEST_F(RMTradeCaravanTest, ShouldBatchMarkersBelowTheLimit)
{
    RMTradeRoute& route = RouteOfLength(10.0f);
    // A path of 10 has 4 markers, which add 24 vertices: from 30 below the limit to 6 below it.
    // The second call would end 18 above the limit, so it adds nothing at all, not even the
    // markers that would still fit.
    std::vector<RMTradeRoute::MarkerVertex> batch(RMTradeRoute::MarkerBatchLimit - 30);
    route.AppendMarkers(batch);
    EXPECT_EQ(RMTradeRoute::MarkerBatchLimit - 6u, batch.size());
    route.AppendMarkers(batch);
    EXPECT_EQ(RMTradeRoute::MarkerBatchLimit - 6u, batch.size());
}

TEST_F(RMTradeCaravanTest, ShouldKeepARibbonOnlyWhileSelectedOrHovered)
{
    RMTradeRoute& route = ActiveRoute(10.0f);
    route.Update();
    EXPECT_EQ(nullptr, route.GetRibbon());
    route.SetSelectedFlag();
    route.Update();
    EXPECT_NE(nullptr, route.GetRibbon());
    // Selection gives way to hovering before the next Update, which shows that either flag alone
    // keeps the ribbon. The ribbon is made and dropped in Update, not when a flag changes.
    route.ClearSelectedFlag();
    route.SetHoverFlag();
    route.Update();
    EXPECT_NE(nullptr, route.GetRibbon());
    route.ClearHoverFlag();
    route.Update();
    EXPECT_EQ(nullptr, route.GetRibbon());
}

TEST_F(RMTradeCaravanTest, ShouldLiveFromPlottingThroughBuildingToCarryingFoodAndCaravans)
{
    DefineCaravanTypes();
    SetRule("consttraderoutebuildkmperday", 10.0f);
    SetRule("consttraderouteincomeperday", 2.5f);
    SetDay(200.0f);
    RMPathRequest* request = PendingRequest();
    RMTradeRoute& route = MakeRoute(HomeLand, TownLand, {request});
    // While the path request is unfinished an Update changes nothing; the route waits in its
    // initial state.
    route.Update();
    EXPECT_EQ(RMTradeRoute::StateInitializing, route.GetState());
    request->Finish(false, Line(0.0f, 0.0f, 30.0f, 0.0f));
    route.Update();
    route.Update();
    EXPECT_EQ(RMTradeRoute::StateBuilding, route.GetState());
    EXPECT_EQ(0, route.GetIncome());
    // At 10 a day the path of 30 takes about three days; the bound of four keeps a route that
    // never completes from looping for ever.
    for (int k = 0; k < 4 && route.GetState() == RMTradeRoute::StateBuilding; ++k)
    {
        PassDays(1.0f);
        route.Update();
    }
    EXPECT_EQ(RMTradeRoute::StateActive, route.GetState());
    EXPECT_EQ(3, route.GetIncome());
    m_home.cargo[RMCmdObject::CargoSupplies].amount = 100.0f;
    route.SetRequestedSupply(TownId, 5.0f);
    // The rate is set by hand to the full request; 5 is within the capacity of 10 that a land
    // route of length 30 has.
    route.transferrate = 5.0f;
    for (int k = 0; k < 6; ++k)
    {
        PassDays(1.0f);
        route.Update();
        // Food moves only through this call, not through Update: six days at 5 take exactly 30
        // from home's 100 and give them to the town.
        route.TransferSupplies(1.0f);
    }
    EXPECT_EQ(70.0f, m_home.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_EQ(30.0f, m_town.cargo[RMCmdObject::CargoSupplies].amount);
    ASSERT_FALSE(route.GetCaravans().empty());
    // Beyond the starting distance of 1, so the caravan has not only been sent but has moved.
    EXPECT_GT(route.GetCaravans().front().pathpos, 1.0f);
    EXPECT_EQ(RMTradeCaravan::StateNormal, route.GetCaravans().front().state);
}
} // namespace
