// Tests of trade routes in the saved-game document: a route and its caravan saved and read back into a fresh
// game, the route rebuilt from its nodes, and the records a load refuses.
#include "game/objects/RMCmdObjectSerializer.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMScenarioTestSupport.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string TextOf(const VX5XMLTree& element)
{
    std::ostringstream out;
    element.WriteText(out, "");
    return out.str();
}

// The first route record of a saved game, as text.
std::string RouteText(const VX5XMLTree& scenario)
{
    const VX5XMLTree* record = scenario.FindChild(L"traderoute", false);
    return record != nullptr ? TextOf(*record) : std::string();
}

/*
 The scenario fixture with three trade-node posts: one of the city at (1, 1), one of the building
 at (9, 1) and a second one of the city at (1, 3). The city and the building belong to "wardens".
 A route made here is kept by the game and goes with its clearing.
*/
class RMScenarioTradeRouteTest : public RMScenarioFixture
{
protected:
    static constexpr uint32_t CityNode = 0x20001;
    static constexpr uint32_t BuildingNode = 0x20002;
    static constexpr uint32_t SpareNode = 0x20003;

    RMScenarioTradeRouteTest()
        : m_cityNode(App(), false, VX5Vector(1.0f, 1.0f), &m_city),
          m_buildingNode(App(), false, VX5Vector(9.0f, 1.0f), &m_building),
          m_spareNode(App(), false, VX5Vector(1.0f, 3.0f), &m_city)
    {
        m_cityNode.CheckIDConflict(CityNode);
        m_buildingNode.CheckIDConflict(BuildingNode);
        m_spareNode.CheckIDConflict(SpareNode);
        for (RMTradeNode* node : {&m_cityNode, &m_buildingNode, &m_spareNode})
            node->Register();
    }

    // The routes go before the nodes they name.
    ~RMScenarioTradeRouteTest() override { Game().ClearGame(true); }

    void AddWardensHoldings()
    {
        AddFactions();
        m_city.SetFactionName(L"wardens");
        m_building.SetFactionName(L"wardens");
    }
    RMTradeRoute& MakeRoute(uint32_t from, uint32_t to)
    {
        std::vector<RMPathRequest*> none;
        auto route = std::make_unique<RMTradeRoute>(App(), from, to, none, true);
        RMTradeRoute& made = *route;
        Game().AdoptTradeRoute(std::move(route));
        return made;
    }
    // An active land route along y = 1 from the city's node to the building's, half-way
    // blocked on day 30, with one caravan riding a brigade of "merchants".
    RMTradeRoute& ActiveRouteWithCaravan()
    {
        RMTradeRoute& route = MakeRoute(CityNode, BuildingNode);
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(1.0f, 1.0f, 9.0f, 1.0f);
        route.SetPath(std::move(line));
        route.startpos = VX5Vector(1.0f, 1.0f);
        route.endpos = VX5Vector(9.0f, 1.0f);
        route.state = RMTradeRoute::StateActive;
        route.build = 1.0f;
        route.lastinterupt = 30.0f;
        route.fwrd = false;
        RMBrigade& carrier = AddBrigade(0x10030, "merchants", L"", VX5Vector(3.0f, 1.0f));
        carrier.SetFactionName(L"wardens");
        RMTradeCaravan caravan;
        caravan.brigade = carrier.gameListLink;
        caravan.state = RMTradeCaravan::StateNormal;
        caravan.fwd = false;
        caravan.pathpos = 2.0f;
        caravan.trgtpathpos = 2.5f;
        caravan.trgtpos = VX5Vector(3.5f, 1.0f);
        caravan.alpha = 1.0f;
        caravan.cargo = 12.5f;
        route.caravans.push_back(caravan);
        return route;
    }
    RMTradeRoute* OnlyRoute() const
    {
        const auto& routes = Game().GetTradeRoutes();
        return routes.size() == 1 ? *routes.begin() : nullptr;
    }

    RMTradeNode m_cityNode;
    RMTradeNode m_buildingNode;
    RMTradeNode m_spareNode;
};

// Read back from the document itself and from its text form.
class RMScenarioTradeRouteRoundTripTest : public RMScenarioTradeRouteTest, public testing::WithParamInterface<bool>
{
};

TEST_P(RMScenarioTradeRouteRoundTripTest, ShouldLinkTheSameNodesAndCarryTheSameCaravan)
{
    AddWardensHoldings();
    ActiveRouteWithCaravan();
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    const std::string record = RouteText(*saved);
    std::unique_ptr<VX5XMLTree> document =
        GetParam() ? ReadText(TextOf(*saved)) : std::unique_ptr<VX5XMLTree>(saved->Clone());

    Reload(*document);

    RMTradeRoute* route = OnlyRoute();
    ASSERT_NE(nullptr, route);
    EXPECT_EQ(CityNode, route->GetStartNodeId());
    EXPECT_EQ(BuildingNode, route->GetEndNodeId());
    EXPECT_EQ(&m_city, route->GetStartHolding());
    EXPECT_EQ(&m_building, route->GetEndHolding());
    EXPECT_EQ(route, m_cityNode.GetRoute());
    EXPECT_EQ(route, m_buildingNode.GetRoute());
    EXPECT_EQ(nullptr, m_spareNode.GetRoute());
    EXPECT_EQ(m_city.GetControllingFaction(), route->GetControllingFaction());
    EXPECT_EQ(RMTradeRoute::StateActive, route->GetState());
    ASSERT_NE(nullptr, route->GetPath());
    EXPECT_FLOAT_EQ(8.0f, route->pathlength);
    EXPECT_EQ(0u, route->lengthclass);
    EXPECT_FLOAT_EQ(30.0f, route->lastinterupt);
    EXPECT_FALSE(route->fwrd);
    // A loaded route is idle and finds its place in the world again.
    EXPECT_EQ(0.0f, route->transferrate);
    EXPECT_FALSE(route->gridcells.empty());
    EXPECT_FALSE(route->GetMarkers().empty());
    ASSERT_EQ(1u, route->caravans.size());
    const RMTradeCaravan& caravan = route->caravans.front();
    const RMBrigade* carrier = caravan.brigade.Get();
    ASSERT_NE(nullptr, carrier);
    EXPECT_EQ(0x10030u, carrier->GetID());
    EXPECT_EQ(route, carrier->tradeRouteLink.Get());
    EXPECT_EQ(RMTradeCaravan::StateNormal, caravan.state);
    EXPECT_FALSE(caravan.fwd);
    EXPECT_FLOAT_EQ(2.0f, caravan.pathpos);
    EXPECT_FLOAT_EQ(2.5f, caravan.trgtpathpos);
    EXPECT_EQ(VX5Vector(3.5f, 1.0f), caravan.trgtpos);
    EXPECT_FLOAT_EQ(12.5f, caravan.cargo);
    // Saved again, the game writes what it read.
    EXPECT_EQ(record, RouteText(*Saved()));
}

INSTANTIATE_TEST_SUITE_P(Forms, RMScenarioTradeRouteRoundTripTest, testing::Values(false, true));

TEST_F(RMScenarioTradeRouteTest, ShouldLeaveDefaultsOutAndAskAgainForThePathOfAnInitializingRoute)
{
    AddWardensHoldings();
    MakeRoute(CityNode, BuildingNode);
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    const VX5XMLTree* record = saved->FindChild(L"traderoute", false);
    ASSERT_NE(nullptr, record);
    for (const wchar_t* key : {L"state", L"fwrd", L"path", L"caravan", L"startpos", L"endpos", L"waterroute"})
        EXPECT_EQ(nullptr, record->FindChild(key, false)) << VX5ToNarrow(key);
    // A route still to be built writes how far it got.
    for (const wchar_t* key : {L"startnodeid", L"startobjid", L"endnodeid", L"endobjid", L"build"})
        EXPECT_NE(nullptr, record->FindChild(key, false)) << VX5ToNarrow(key);

    Reload(*saved);

    RMTradeRoute* route = OnlyRoute();
    ASSERT_NE(nullptr, route);
    EXPECT_EQ(RMTradeRoute::StateInitializing, route->GetState());
    EXPECT_EQ(nullptr, route->GetPath());
    // Without saved end points the route runs between its nodes.
    EXPECT_EQ(VX5Vector(1.0f, 1.0f), route->startpos);
    EXPECT_EQ(VX5Vector(9.0f, 1.0f), route->endpos);
    EXPECT_EQ(route, m_cityNode.GetRoute());
}

TEST_F(RMScenarioTradeRouteTest, ShouldAskAgainForThePathOfABuiltRouteSavedWithoutOne)
{
    AddWardensHoldings();
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    saved->AddChild(ReadText("<traderoute><id>65801</id><state>active</state><pathlength>8</pathlength>"
                             "<startnodeid>131073</startnodeid><startobjid>5</startobjid>"
                             "<endnodeid>131074</endnodeid><endobjid>9</endobjid>"
                             "<caravan><state>normal</state><fwd>true</fwd><trgtpathpos>2</trgtpathpos>"
                             "<pathpos>2</pathpos><trgtpos>3 1</trgtpos><alpha>1</alpha><cargo>5</cargo>"
                             "<brigadeid>0</brigadeid></caravan></traderoute>")
                        .release());

    Reload(*saved);

    RMTradeRoute* route = OnlyRoute();
    ASSERT_NE(nullptr, route);
    // Without its path it could neither carry caravans nor be found through the grid.
    EXPECT_EQ(RMTradeRoute::StateInitializing, route->GetState());
    EXPECT_EQ(VX5Vector(1.0f, 1.0f), route->startpos);
    EXPECT_EQ(VX5Vector(9.0f, 1.0f), route->endpos);
    EXPECT_TRUE(route->gridcells.empty());
    EXPECT_TRUE(route->GetCaravans().empty());
}

TEST_F(RMScenarioTradeRouteTest, ShouldLoadADetachingRouteWithoutEndsAndLeaveTheNodesFree)
{
    AddWardensHoldings();
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    saved->AddChild(ReadText("<traderoute><id>65800</id><state>detaching</state><startnodeid>0</startnodeid>"
                             "<startobjid>0</startobjid><endnodeid>0</endnodeid><endobjid>0</endobjid></traderoute>")
                        .release());

    Reload(*saved);

    RMTradeRoute* route = OnlyRoute();
    ASSERT_NE(nullptr, route);
    EXPECT_EQ(65800u, route->GetID());
    EXPECT_EQ(RMTradeRoute::StateDetaching, route->GetState());
    EXPECT_EQ(nullptr, route->GetStartHolding());
    EXPECT_EQ(nullptr, m_cityNode.GetRoute());
}

// A record appended to a saved game, and what the load says of it.
struct RouteRecordCase
{
    std::string records;
    std::wstring message;
};

std::string Route(uint32_t id, uint32_t startNode, uint32_t startObj, uint32_t endNode, uint32_t endObj,
                  const std::string& more = "")
{
    return "<traderoute><id>" + std::to_string(id) + "</id><state>active</state><startnodeid>" +
           std::to_string(startNode) + "</startnodeid><startobjid>" + std::to_string(startObj) +
           "</startobjid><endnodeid>" + std::to_string(endNode) + "</endnodeid><endobjid>" + std::to_string(endObj) +
           "</endobjid>" + more + "</traderoute>";
}

class RMScenarioTradeRouteRecordTest : public RMScenarioTradeRouteTest,
                                       public testing::WithParamInterface<RouteRecordCase>
{
};

TEST_P(RMScenarioTradeRouteRecordTest, ShouldRefuseTheRecordAndLeaveNoNodeServingIt)
{
    AddWardensHoldings();
    AddBrigade(0x10001, "soldiers", L"", VX5Vector(2.0f, 2.0f)).SetFactionName(L"wardens");
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    const std::unique_ptr<VX5XMLTree> records = ReadText("<scenario>" + GetParam().records + "</scenario>");
    for (const VX5XMLElement* child : records->GetChildren())
        saved->AddChild(child->Clone());
    Game().ClearGame(true);

    EXPECT_EQ(GetParam().message, ErrorOf([&] { Game().LoadState(*saved); }));
    // The refused route pointed no node at itself; only a route read whole serves one.
    for (const RMTradeNode* node : {&m_cityNode, &m_buildingNode, &m_spareNode})
    {
        if (const RMTradeRoute* served = node->GetRoute())
        {
            EXPECT_EQ(65800u, served->GetID()) << node->GetID();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, RMScenarioTradeRouteRecordTest,
    testing::Values(
        RouteRecordCase{Route(65800, 999, 5, 0x20002, 9), L"Error loading trade route. Could not find start node with id 999."},
        RouteRecordCase{Route(65800, 0x20001, 5, 0x20002, 77), L"Error loading trade route. Could not find end obj with id 77."},
        RouteRecordCase{Route(65800, 0x20001, 0, 0x20002, 9), L"Error loading trade route. Could not find start obj with id 0."},
        // A zero id is an end only while the route is detaching or deleted.
        RouteRecordCase{Route(65800, 0, 5, 0x20002, 9), L"Error loading trade route. Could not find start node with id 0."},
        RouteRecordCase{Route(65800, 0x20001, 5, 0x20002, 9) + Route(65801, 0x20003, 5, 0x20001, 9),
                        L"Error loading trade route. Building already has a trade route. 131073"},
        RouteRecordCase{Route(65800, 0x20001, 5, 0x20001, 5),
                        L"Error loading trade route. Building already has a trade route. 131073"},
        RouteRecordCase{Route(65800, 0x20001, 5, 0x20002, 9,
                              "<caravan><state>normal</state><brigadeid>4242</brigadeid></caravan>"),
                        L"Error loading trade route. Could not caravan brigade (4242)."},
        RouteRecordCase{Route(65800, 0x20001, 5, 0x20002, 9,
                              "<caravan><state>normal</state><brigadeid>5</brigadeid></caravan>"),
                        L"Error loading saved game. Object 5 is not a brigade."}));

TEST_F(RMScenarioTradeRouteTest, ShouldRefuseARouteWhoseEndsBelongToDifferentFactions)
{
    AddWardensHoldings();
    const RMTradeRoute& route = MakeRoute(CityNode, BuildingNode);
    const uint32_t routeId = route.GetID();
    // The file says the building was taken after the route was made, with the route still live: the writer never
    // writes that (a route whose ends parted is written coming down), so the file is damaged.
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    bool taken = false;
    for (VX5XMLElement* child : saved->GetChildren())
        if (VX5XMLTree* record = child->AsTree();
            record != nullptr && record->GetName() == L"building" && RMLoadSavedObjectId(*record) == m_building.GetID())
            if (VX5XMLTree* owner = record->FindChild(L"faction", false))
            {
                owner->Clear();
                owner->AddChild(new VX5XMLCData(L"raiders"));
                taken = true;
            }
    ASSERT_TRUE(taken);
    Game().ClearGame(true);

    const std::wstring error = ErrorOf([&] { Game().LoadState(*saved); });

    EXPECT_NE(std::wstring::npos, error.find(L"different factions")) << VX5ToNarrow(error);
    EXPECT_NE(std::wstring::npos, error.find(std::to_wstring(routeId))) << VX5ToNarrow(error);
}
} // namespace
