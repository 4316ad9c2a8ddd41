// Tests of the create-trade-route subtask: a city of the player with routes to two farms, raised by the routes as they are built, finished and interrupted.
#include "game/objects/RMCommandWorkSupport.h"
#include "game/quests/RMQuestWorldFixture.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGameRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Incremental = RMQuestSubTaskIncrementalData;

// A route is blocked this long after an interruption; the routes are looked at on day 10.
constexpr float BlockDays = 3.5f;
constexpr float Today = 10.0f;

// The routes from rome.
struct Routes
{
    RMTradeRoute* north = nullptr;
    RMTradeRoute* south = nullptr;
    RMTradeRoute* capua = nullptr;
};

void Building(RMTradeRoute& route, float build)
{
    route.state = RMTradeRoute::StateBuilding;
    route.build = build;
}
// Active, and interrupted that many days ago (never, for a negative number).
void Active(RMTradeRoute& route, float daysSinceInterruption = -1.0f)
{
    route.state = RMTradeRoute::StateActive;
    route.build = 1.0f;
    if (daysSinceInterruption >= 0.0f)
        route.lastinterupt = Today - daysSinceInterruption;
}

/*
 City "rome" of the player with three land nodes, each the start of a route (made by hand, with no
 path): to the farms "north" and "south" and to the city "capua". A route is blocked for 3.5 days
 after an interruption, so its recovery runs over 3 days from half a day after it.
*/
class RMQuestSubTaskCreateTradeRouteTest : public RMQuestWorldFixture
{
protected:
    RMQuestSubTaskCreateTradeRouteTest()
        : m_rome(City(L"rome")), m_capua(City(L"capua")), m_north(App(), VX5Vector(0.0f, 20.0f), RMWorldObject::KindFarm),
          m_south(App(), VX5Vector(0.0f, -20.0f), RMWorldObject::KindFarm)
    {
        RMResetGameRules();
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("consttraderouteblockdays"))] = BlockDays;
        SetToday(Today);
        m_north.CheckIDConflict(0x10101);
        m_south.CheckIDConflict(0x10102);
        m_north.faction = Red;
        m_south.faction = Red;
        m_routes.north = &Connect(0x20101, m_north.AddNode(0x20103, false, VX5Vector(0.0f, 20.0f)).GetID());
        m_routes.south = &Connect(0x20102, m_south.AddNode(0x20104, false, VX5Vector(0.0f, -20.0f)).GetID());
        m_cityNodes.push_back(std::make_unique<RMTradeNode>(App(), false, VX5Vector(20.0f, 0.0f), &m_capua));
        m_cityNodes.back()->CheckIDConflict(0x20105);
        m_cityNodes.back()->Register();
        m_routes.capua = &Connect(0x20106, 0x20105);
    }
    ~RMQuestSubTaskCreateTradeRouteTest() override
    {
        // The subtask leaves the holdings first, then the routes go before the holdings they join.
        Quests().Clear();
        m_ownedRoutes.clear();
        m_cityNodes.clear();
        RMResetGameRules();
    }

    // A route from a new land node of rome to that node, not yet begun.
    RMTradeRoute& Connect(uint32_t cityNode, uint32_t endNode)
    {
        m_cityNodes.push_back(std::make_unique<RMTradeNode>(App(), false, VX5Vector(), &m_rome));
        m_cityNodes.back()->CheckIDConflict(cityNode);
        m_cityNodes.back()->Register();
        m_rome.AddConnectionNode(cityNode);
        std::vector<RMPathRequest*> requests;
        m_ownedRoutes.push_back(std::make_unique<RMTradeRoute>(App(), cityNode, endNode, requests, true));
        return *m_ownedRoutes.back();
    }
    float Progress() const { return Record<Incremental>().progress; }
    bool Complete() const { return Record<Incremental>().complete; }

    RMCity& m_rome;
    RMCity& m_capua;
    TestHolding m_north;
    TestHolding m_south;
    std::vector<std::unique_ptr<RMTradeNode>> m_cityNodes;
    std::vector<std::unique_ptr<RMTradeRoute>> m_ownedRoutes;
    Routes m_routes;
};

struct RouteCase
{
    std::string name;
    std::string keys;
    void (*setUp)(const Routes& routes);
    float progress;
    bool complete;
};

class RMQuestSubTaskCreateTradeRouteCases : public RMQuestSubTaskCreateTradeRouteTest,
                                            public testing::WithParamInterface<RouteCase>
{
};

TEST_P(RMQuestSubTaskCreateTradeRouteCases, ShouldTakeTheBestRouteToAnAcceptedEnd)
{
    const RouteCase& c = GetParam();
    c.setUp(m_routes);
    LoadTask("<createtraderoute><name>s</name><starttag>rome</starttag>" + c.keys + "</createtraderoute>");
    // One of the routes reports its change to both its ends.
    m_routes.north->NotifyEnds();
    EXPECT_NEAR(c.progress, Progress(), 1e-5f);
    EXPECT_EQ(c.complete, Complete());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestSubTaskCreateTradeRouteCases,
    testing::Values(
        RouteCase{"TheFurtherBuiltOfTwoFarmRoutes", "<endobjtype>farm</endobjtype>",
                  [](const Routes& r) { Building(*r.north, 0.4f); Building(*r.south, 0.7f); }, 0.7f,
                  false},
        RouteCase{"AnActiveFarmRoute", "<endobjtype>farm</endobjtype>",
                  [](const Routes& r) { Active(*r.north); Building(*r.south, 0.7f); }, 1.0f, true},
        RouteCase{"ARouteRecoveringAThirdOfItsBlock", "<endobjtype>farm</endobjtype>",
                  [](const Routes& r) { Active(*r.north, 1.5f); Building(*r.south, 0.2f); },
                  1.0f / 3.0f, false},
        RouteCase{"AnInterruptedRouteBelowOneBeingBuilt", "<endobjtype>farm</endobjtype>",
                  [](const Routes& r) { Active(*r.north, 1.5f); Building(*r.south, 0.4f); }, 0.4f,
                  false},
        RouteCase{"AnInterruptedRouteWhenBlockedRoutesCount",
                  "<endobjtype>farm</endobjtype><allowblocked>true</allowblocked>",
                  [](const Routes& r) { Active(*r.north, 1.5f); Building(*r.south, 0.4f); }, 1.0f,
                  true},
        RouteCase{"AnInterruptionOverLongAgo", "<endobjtype>farm</endobjtype>",
                  [](const Routes& r) { Active(*r.north, BlockDays); Building(*r.south, 0.4f); },
                  1.0f, true},
        RouteCase{"OnlyTheTaggedEndWhateverTheKind", "<endtag>capua</endtag><endobjtype>farm</endobjtype>",
                  [](const Routes& r) { Active(*r.north); Building(*r.capua, 0.6f); }, 0.6f, false},
        RouteCase{"NoRouteToTheKind", "<endobjtype>mine</endobjtype>",
                  [](const Routes& r) { Active(*r.north); Active(*r.south); }, 0.0f, false}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

TEST_F(RMQuestSubTaskCreateTradeRouteTest, ShouldCompleteWhenTheRouteIsFinishedAndNotGoBackAfter)
{
    Building(*m_routes.capua, 0.4f);
    Building(*m_routes.south, 0.7f);
    LoadTask("<createtraderoute><name>s</name><starttag>rome</starttag><endtag>capua</endtag></createtraderoute>");
    Quests().ConsiderAll();
    EXPECT_NEAR(0.4f, Progress(), 1e-6f);
    EXPECT_TRUE(Tracked()) << "progress shows the task in the tracker";

    // A route without a path is finished by its next update while it is being built, which tells
    // both ends.
    m_routes.capua->Update();
    ASSERT_EQ(RMTradeRoute::StateActive, m_routes.capua->GetState());
    EXPECT_TRUE(Complete());
    EXPECT_FALSE(Tracked()) << "the task completed, so it leaves the tracker";

    m_routes.capua->MarkInterrupted(VX5Vector());
    m_routes.capua->NotifyEnds();
    EXPECT_TRUE(Complete()) << "a completed subtask stays complete";
}
} // namespace
