// RMTradeRouteFixture: two holdings of the player with trade nodes, paths made to measure and a manual clock, for the trade-route tests.
#pragma once

#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMCommandWorkSupport.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGameRules.h"
#include "support/EntityTestSupport.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

/*
 The player's home at (0, 0) with a land node (0x20001) and a water node (0x20002), and a town of
 the player at (30, 0) with a land node (0x20003) and a water node (0x20004); the map has one
 world patch with one land region under it, and the texts of the route's alert and news. Paths are straight lines made to measure; a path request made here is finished by
 hand (Finish), as the path finder would after some updates. The clock runs by PassDays; the
 rule constants the routes read are set per test and the table is reset afterwards.
*/
class RMTradeRouteFixture : public RMCommandWorkFixture
{
protected:
    static constexpr uint32_t HomeId = 0x10001;
    static constexpr uint32_t TownId = 0x10002;
    static constexpr uint32_t HomeLand = 0x20001;
    static constexpr uint32_t HomeWater = 0x20002;
    static constexpr uint32_t TownLand = 0x20003;
    static constexpr uint32_t TownWater = 0x20004;

    RMTradeRouteFixture() : m_home(App(), VX5Vector(0.0f, 0.0f)), m_town(App(), VX5Vector(30.0f, 0.0f))
    {
        RMResetGameRules();
        m_home.CheckIDConflict(HomeId);
        m_town.CheckIDConflict(TownId);
        m_home.AddNode(HomeLand, false, VX5Vector(0.0f, 0.0f));
        m_home.AddNode(HomeWater, true, VX5Vector(0.0f, 1.0f));
        m_town.AddNode(TownLand, false, VX5Vector(30.0f, 0.0f));
        m_town.AddNode(TownWater, true, VX5Vector(30.0f, 1.0f));
        // One region of land under the whole map, where caravans stand.
        AddRegion(-100.0f, -100.0f, 200.0f, 200.0f, RMPathRegion::FlagLand);
        VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        static const char* const names[] = {"Command_Test",
                                            "CmdErrPathNotFound",
                                            "ErrorNotice",
                                            "Formatting",
                                            "TITLE",
                                            "CmdErrPathNotFound::TITLE",
                                            "Formatting::ErrorNotice",
                                            "MessageLogTradeRouteCompleted"};
        strings.RegisterNames(names, VX5MakeNameCodes(names));
        strings.LoadLanguageContent("trade.str",
                                    "%%LANGUAGE=en\n%%NAME=Formatting::ErrorNotice\n%%STRING=Failed: %ERROR%\n"
                                    "%%NAME=CmdErrPathNotFound::TITLE\n%%STRING=No way there\n"
                                    "%%NAME=MessageLogTradeRouteCompleted\n%%STRING=<p>Route done</p>\n",
                                    "en");
        RMCmdObject::SetRefreshMask(0);
        // The world view shows the strategic map: new caravans get no unit entities unless a test
        // brings the 3-D view down onto them.
        m_scene->SetStrategyMapBlend(1.0f);
    }
    ~RMTradeRouteFixture() override
    {
        // The routes go before the holdings and patches they name.
        Game().ClearGame(true);
        g_specialBrigadeTypes = {};
        RMResetGameRules();
        RMCmdObject::SetRefreshMask(0);
    }

    static void SetRule(std::string_view name, float value)
    {
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
    }
    // A straight line from (x0, y0) to (x1, y1).
    static std::unique_ptr<VX5PathSegment> Line(float x0, float y0, float x1, float y1)
    {
        auto segment = std::make_unique<VX5LineSegment>();
        segment->SetPoints(x0, y0, x1, y1);
        return segment;
    }
    // A request the route will hold, not yet finished.
    RMPathRequest* PendingRequest() const
    {
        return Finder().CreatePath(VX5Vector(), VX5Vector(1.0f, 0.0f), false, 1.0f, false, false, false, "Test");
    }
    // A route between the nodes with its requests, kept by the game.
    RMTradeRoute& MakeRoute(uint32_t from, uint32_t to, std::vector<RMPathRequest*> requests = {})
    {
        auto route = std::make_unique<RMTradeRoute>(App(), from, to, requests, true);
        RMTradeRoute& made = *route;
        Game().AdoptTradeRoute(std::move(route));
        return made;
    }
    // A route along the x axis of that length, set up in one update (still to be built).
    RMTradeRoute& RouteOfLength(float length, bool water = false)
    {
        RMPathRequest* request = PendingRequest();
        request->Finish(false, Line(0.0f, 0.0f, length, 0.0f));
        RMTradeRoute& route = water ? MakeRoute(HomeWater, TownWater, {request}) : MakeRoute(HomeLand, TownLand, {request});
        route.Update();
        route.Update();
        return route;
    }
    // An active route of that length.
    RMTradeRoute& ActiveRoute(float length, bool water = false)
    {
        RMTradeRoute& route = RouteOfLength(length, water);
        route.build = 1.0f;
        route.state = RMTradeRoute::StateActive;
        return route;
    }
    void SetDay(float day)
    {
        const float now = Day();
        if (day > now)
            PassDays(day - now);
    }
    // An active route of length 20 that scans its one threat, then checks it on day 10.
    RMTradeRoute& CheckedRouteWithOneThreat()
    {
        RMTradeRoute& route = ActiveRoute(20.0f);
        route.StartThreatScan();
        route.ScanThreatStep();
        EXPECT_EQ(1u, route.threats.size());
        SetDay(10.0f);
        route.CheckThreats();
        return route;
    }
    // The caravan brigade types, made here.
    void DefineCaravanTypes()
    {
        m_landCaravan = std::make_unique<RMBrigadeType>(App(), nullptr);
        m_seaCaravan = std::make_unique<RMBrigadeType>(App(), nullptr);
        // Each caravan is made of carts; they have no entities while the caravan is uncached.
        m_cart = std::make_unique<RMEntityUnitType>(App(), nullptr);
        // The carts stand in a line once they get their entities.
        m_lineDefinition =
            ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
        m_line = std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);
        for (RMBrigadeType* type : {m_landCaravan.get(), m_seaCaravan.get()})
        {
            type->formation.fill(m_line.get());
            type->defaultformation = 1;
            type->unit = {{m_cart.get(), 1, 0, 1.0f}};
            type->consts[RMBrigadeType::ConstWalkSpeed] = 2.0f;
            type->consts[RMBrigadeType::ConstRunSpeed] = 4.0f;
        }
        g_specialBrigadeTypes[3] = m_landCaravan.get();
        g_specialBrigadeTypes[4] = m_seaCaravan.get();
        // A new caravan enters the scheduler's bin of its level.
        for (int32_t level = 0; level <= 4; ++level)
            Game().GetBrigadeScheduler().SetBin(level, 1u);
    }

    TestHolding m_home;
    TestHolding m_town;
    ParsedDefinition m_lineDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
    std::unique_ptr<RMEntityUnitType> m_cart;
    std::unique_ptr<RMBrigadeType> m_landCaravan;
    std::unique_ptr<RMBrigadeType> m_seaCaravan;
};
