// Tests of the player's trade-route plotting on a commandable object: routes completed at a holding, way
// points, refusals, and the preview of each leg with its nodes, errors and preview path.
#include "game/objects/RMCmdObject.h"

#include "game/objects/RMCommandWorkSupport.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMPathRequest.h"
#include "support/EntityTestSupport.h"
#include "support/TempFolder.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Variable = RMEntityCommandType::RMCommandVariableType;
using VariableData = RMEntityCommandType::RMCommandVariableData;

constexpr uint32_t HomeId = 0x10001;
constexpr uint32_t CityId = 0x10002;
constexpr uint32_t HomeLand = 0x20001;
constexpr uint32_t HomeWater = 0x20002;
constexpr uint32_t CityLand = 0x20003;
constexpr uint32_t CityWater = 0x20004;
// Path requests are filed in a command under the ID of the object that carries it out, which is
// the home in nearly all of these tests.
constexpr int32_t Key = static_cast<int32_t>(HomeId);

/*
 The player's home at (10, 10) with a land node at (12, 10) and a water node at (10, 14), and a city
 of the player at (50, 10) with a land node at (48, 10) and, when asked, a water node at (50, 14).
 The map: land from x 0 to 40 and water from 40 to 80 (both for y up to 40); a city's ground above
 the land and closed water above the water; nothing beyond.
*/
class RMCmdObjectTradeRouteTest : public RMCommandWorkFixture
{
protected:
    RMCmdObjectTradeRouteTest()
        : m_home(App(), VX5Vector(10.0f, 10.0f)), m_city(App(), VX5Vector(50.0f, 10.0f))
    {
        m_home.CheckIDConflict(HomeId);
        m_city.CheckIDConflict(CityId);
        m_home.AddNode(HomeLand, false, VX5Vector(12.0f, 10.0f));
        m_home.AddNode(HomeWater, true, VX5Vector(10.0f, 14.0f));
        m_city.AddNode(CityLand, false, VX5Vector(48.0f, 10.0f));
        AddRegion(0.0f, 0.0f, 40.0f, 40.0f, RMPathRegion::FlagLand);
        AddRegion(40.0f, 0.0f, 80.0f, 40.0f, RMPathRegion::FlagWater);
        AddRegion(0.0f, 40.0f, 40.0f, 80.0f, RMPathRegion::FlagLand | RMPathRegion::FlagCity);
        AddRegion(40.0f, 40.0f, 80.0f, 80.0f, RMPathRegion::FlagWater | RMPathRegion::FlagClosed);
        // The refresh mask is static and outlives a test, so it is zeroed before and after.
        // Otherwise a test that expects RefreshAll could pass on bits left by an earlier one.
        RMCmdObject::SetRefreshMask(0);
    }
    ~RMCmdObjectTradeRouteTest() override { RMCmdObject::SetRefreshMask(0); }

    // A route command aimed at the holding, or at the point with the way-point mark.
    std::unique_ptr<RMEntityCommand> RouteTo(RMCmdObject& holding)
    {
        return CommandAt("createtraderoute", holding);
    }
    std::unique_ptr<RMEntityCommand> WaypointAt(const VX5Vector& point)
    {
        std::unique_ptr<RMEntityCommand> command = Command("createtraderoute", point);
        // This mark separates a way point from the end of a route. With it ExecuteCommand keeps
        // the command as the current plotting; without it a command aimed at a holding tries to
        // complete the route.
        command->SetVariable(Variable::VariableWaypoint, VariableData::FromInt(1));
        return command;
    }
    static void SetStart(RMEntityCommand& command, uint32_t node)
    {
        // The node's ID goes into the first word, the same one that NodeVariable reads back.
        command.SetVariable(Variable::VariableStartNodeId, VariableData{{node, 0, 0}});
    }
    // A path request held by the command under the home's key.
    RMPathRequest* AddRequest(RMEntityCommand& command, const VX5Vector& from, const VX5Vector& to)
    {
        RMPathRequest* request = Finder().CreatePath(from, to, false, 1.0f, false, false, false, "Test");
        command.AddPathRequest(Key, request);
        return request;
    }
    RMTradeRoute* LastRoute() const
    {
        // Walks the game's routes to the last one, which is the newest, and gives null when there
        // are none. The tests use that null to show that no route was made.
        RMTradeRoute* last = nullptr;
        for (RMTradeRoute* route : Game().GetTradeRoutes())
            last = route;
        return last;
    }
    static uint32_t NodeVariable(const RMEntityCommand& command, Variable variable)
    {
        return command.GetVariableValue(variable).words[0];
    }
    static bool Has(const RMEntityCommand& command, Variable variable)
    {
        VariableData value;
        return command.FindVariable(variable, value);
    }

    TestHolding m_home;
    TestHolding m_city;
};

// The target is the city, not a node. The end node is chosen by matching the kind of the start
// node, so HomeLand leads to CityLand. The home is selected first because the test also expects
// the refresh mask to be raised for it.
TEST_F(RMCmdObjectTradeRouteTest,
       ShouldCompleteARouteFromTheStartNodeToTheHoldingsNodeOfItsKindWithTheRequests)
{
    std::unique_ptr<RMEntityCommand> command = RouteTo(m_city);
    SetStart(*command, HomeLand);
    RMPathRequest* request = AddRequest(*command, VX5Vector(12.0f, 10.0f), VX5Vector(48.0f, 10.0f));
    m_home.SetSelectedFlag();
    EXPECT_TRUE(m_home.ExecuteCommand(command.get()));
    EXPECT_EQ(RMCmdObject::RefreshAll, RMCmdObject::GetRefreshMask());
    RMTradeRoute* route = LastRoute();
    ASSERT_NE(nullptr, route);
    EXPECT_EQ(HomeLand, route->GetStartNodeId());
    EXPECT_EQ(CityLand, route->GetEndNodeId());
    EXPECT_EQ(std::vector<RMPathRequest*>{request}, route->GetPathRequests());
    EXPECT_TRUE(route->IsPlayerPlotted());
    EXPECT_FALSE(command->HasPathRequests(Key)) << "the requests moved into the route";
    EXPECT_EQ(1, request->GetRefCount()) << "held once, by the route";
    EXPECT_EQ(route, Game().FindTradeNode(HomeLand)->GetRoute());
    EXPECT_EQ(route, Game().FindTradeNode(CityLand)->GetRoute());
    EXPECT_EQ(nullptr, m_home.currentCommand);
}

// The second route uses the same two nodes as the first. A node points to one route, so the old
// route starts detaching and both nodes must point to the new one afterwards.
TEST_F(RMCmdObjectTradeRouteTest, ShouldTakeDownTheRoutesTheTwoNodesCarriedBefore)
{
    std::unique_ptr<RMEntityCommand> first = RouteTo(m_city);
    SetStart(*first, HomeLand);
    ASSERT_TRUE(m_home.ExecuteCommand(first.get()));
    RMTradeRoute* old = LastRoute();
    std::unique_ptr<RMEntityCommand> second = RouteTo(m_city);
    SetStart(*second, HomeLand);
    ASSERT_TRUE(m_home.ExecuteCommand(second.get()));
    RMTradeRoute* route = LastRoute();
    ASSERT_NE(old, route);
    EXPECT_EQ(RMTradeRoute::StateDetaching, old->GetState());
    EXPECT_EQ(route, Game().FindTradeNode(HomeLand)->GetRoute());
    EXPECT_EQ(route, Game().FindTradeNode(CityLand)->GetRoute());
}

// Follows one plotting through three commands: the first way point creates the current command,
// the second adds a leg to it, and the holding turns it into a route. Just the first command names
// a start node; the later ones take it from the current command.
TEST_F(RMCmdObjectTradeRouteTest, ShouldPlotWayPointsAsLegsOfTheCurrentCommandAndEndAtTheHolding)
{
    std::unique_ptr<RMEntityCommand> first = WaypointAt(VX5Vector(20.0f, 20.0f));
    SetStart(*first, HomeLand);
    ASSERT_TRUE(m_home.ExecuteCommand(first.get()));
    ASSERT_NE(nullptr, m_home.currentCommand);
    EXPECT_NE(first.get(), m_home.currentCommand) << "the object keeps its own copy";
    EXPECT_EQ(VX5Vector(20.0f, 20.0f), m_home.currentCommand->GetTargetPoint());

    std::unique_ptr<RMEntityCommand> second = WaypointAt(VX5Vector(30.0f, 25.0f));
    AddRequest(*second, VX5Vector(20.0f, 20.0f), VX5Vector(30.0f, 25.0f));
    // Counted after AddRequest, so the one extra request is the path that ExecuteCommand makes for
    // itself. The clicked command's request merely signals that a path is wanted; the leg gets its
    // own label and settings.
    const size_t before = Finder().GetRequests().size();
    ASSERT_TRUE(m_home.ExecuteCommand(second.get()));
    ASSERT_EQ(before + 1, Finder().GetRequests().size());
    const RMPathRequest* leg = Requests().back();
    EXPECT_EQ(RMPathRequest::LabelPlayerCreateTradeRoute, leg->GetLabel());
    // The leg begins at the target point of the current command, which then moves on to the new
    // way point. That is why the target reads (20, 20) before the click and (30, 25) after it.
    EXPECT_EQ(VX5Vector(20.0f, 20.0f), leg->GetStartPoint());
    EXPECT_EQ(VX5Vector(30.0f, 25.0f), leg->GetEndPoint());
    EXPECT_EQ(RMPathRegion::FlagLand, leg->GetMediumMask()) << "the start node's kind";
    EXPECT_EQ(1.0f, leg->GetWidth());
    EXPECT_TRUE(leg->GetRefine());
    EXPECT_TRUE(leg->GetBuildSegments());
    EXPECT_FALSE(leg->GetUseSubSearches());
    EXPECT_EQ(VX5Vector(30.0f, 25.0f), m_home.currentCommand->GetTargetPoint());
    EXPECT_EQ(nullptr, m_home.currentCommand->GetTarget().Get());

    std::unique_ptr<RMEntityCommand> last = RouteTo(m_city);
    RMPathRequest* lastLeg = AddRequest(*last, VX5Vector(30.0f, 25.0f), VX5Vector(48.0f, 10.0f));
    ASSERT_TRUE(m_home.ExecuteCommand(last.get()));
    RMTradeRoute* route = LastRoute();
    ASSERT_NE(nullptr, route);
    EXPECT_EQ(HomeLand, route->GetStartNodeId()) << "from the current command's start";
    EXPECT_EQ(CityLand, route->GetEndNodeId());
    // The first way point came without a request and so added no path. The route therefore holds
    // two: the leg plotted between the way points, then the request that came with the final
    // command.
    ASSERT_EQ(2u, route->GetPathRequests().size());
    EXPECT_EQ(leg, route->GetPathRequests()[0]);
    EXPECT_EQ(lastLeg, route->GetPathRequests()[1]);
    EXPECT_EQ(nullptr, m_home.currentCommand);
}

// Without a request in the clicked command no path is made, yet the way point still moves, so the
// next leg would start at (25, 20).
TEST_F(RMCmdObjectTradeRouteTest, ShouldMoveTheWayPointWithoutAPathWhenTheClickHoldsNoRequests)
{
    std::unique_ptr<RMEntityCommand> first = WaypointAt(VX5Vector(20.0f, 20.0f));
    SetStart(*first, HomeLand);
    ASSERT_TRUE(m_home.ExecuteCommand(first.get()));
    const size_t before = Finder().GetRequests().size();
    ASSERT_TRUE(m_home.ExecuteCommand(WaypointAt(VX5Vector(25.0f, 20.0f)).get()));
    EXPECT_EQ(before, Finder().GetRequests().size());
    EXPECT_EQ(VX5Vector(25.0f, 20.0f), m_home.currentCommand->GetTargetPoint());
}

// A way point after one on ground a route may not cross ends the plotting.
class RMCmdObjectBlockedWaypointTest : public RMCmdObjectTradeRouteTest,
                                       public testing::WithParamInterface<VX5Vector>
{
};

TEST_P(RMCmdObjectBlockedWaypointTest, ShouldClearThePlottingAndRefuse)
{
    // The way point on bad ground is itself accepted. It is the next one that finds it cannot
    // start from there, although its own target at (20, 20) is open land.
    std::unique_ptr<RMEntityCommand> first = WaypointAt(GetParam());
    SetStart(*first, HomeLand);
    ASSERT_TRUE(m_home.ExecuteCommand(first.get()));
    EXPECT_FALSE(m_home.ExecuteCommand(WaypointAt(VX5Vector(20.0f, 20.0f)).get()));
    EXPECT_EQ(nullptr, m_home.currentCommand);
}

// The three points are city ground on land, closed water, and a place outside the map with no
// region at all.
INSTANTIATE_TEST_SUITE_P(Ground, RMCmdObjectBlockedWaypointTest,
                         testing::Values(VX5Vector(20.0f, 60.0f), VX5Vector(60.0f, 60.0f),
                                         VX5Vector(90.0f, 90.0f)));

// Both refusals leave the current command in place, unlike a way point on blocked ground, which
// ends the plotting. The start is the home's water node, and the city has a land node alone, so
// there is nothing of the same kind to end at.
TEST_F(RMCmdObjectTradeRouteTest, ShouldRefuseARouteWhoseStartIsGoneOrWhoseEndHasNoNodeOfItsKind)
{
    std::unique_ptr<RMEntityCommand> first = WaypointAt(VX5Vector(20.0f, 20.0f));
    SetStart(*first, HomeWater);
    ASSERT_TRUE(m_home.ExecuteCommand(first.get()));
    EXPECT_FALSE(m_home.ExecuteCommand(RouteTo(m_city).get())) << "the city has no water node";
    ASSERT_NE(nullptr, m_home.currentCommand) << "the plotting goes on";
    m_home.RemoveNodes();
    EXPECT_FALSE(m_home.ExecuteCommand(RouteTo(m_city).get())) << "the start node is gone";
    EXPECT_NE(nullptr, m_home.currentCommand);
    EXPECT_EQ(nullptr, LastRoute());
}

// A route that would join another faction's post, or a post with itself, is refused before the
// routes the posts carry are taken down: the executing object, then the clicked holding.
enum class Party
{
    Home,
    City,
    Enemy,
};

struct ForeignCase
{
    const char* name;
    Party executor;
    Party target;
};

class RMCmdObjectForeignRouteTest : public RMCmdObjectTradeRouteTest,
                                    public testing::WithParamInterface<ForeignCase>
{
protected:
    RMCmdObjectForeignRouteTest() : m_enemy(App(), VX5Vector(30.0f, 30.0f))
    {
        m_enemy.faction = 1;
        // The enemy has a land node, the kind that HomeLand would match, so a refusal cannot be
        // put down to a missing node.
        m_enemy.AddNode(0x20020, false, VX5Vector(30.0f, 28.0f));
    }
    TestHolding& Of(Party party)
    {
        return party == Party::Home ? m_home : party == Party::City ? m_city : m_enemy;
    }

    TestHolding m_enemy;
};

// A good route from the home to the city is made first, so there is something to lose. After the
// refusal it must still be the last route, still be initializing rather than detaching, and still
// be the one its start node carries.
TEST_P(RMCmdObjectForeignRouteTest, ShouldRefuseAndKeepTheRoutesAndTheRequests)
{
    std::unique_ptr<RMEntityCommand> first = RouteTo(m_city);
    SetStart(*first, HomeLand);
    ASSERT_TRUE(m_home.ExecuteCommand(first.get()));
    RMTradeRoute* old = LastRoute();
    std::unique_ptr<RMEntityCommand> command = RouteTo(Of(GetParam().target));
    SetStart(*command, HomeLand);
    // The request is filed under the executing object's ID, not always the home's, as the enemy
    // executes one of the cases. A reference count of 1 afterwards means the command still holds
    // it.
    const int32_t key = static_cast<int32_t>(Of(GetParam().executor).GetID());
    RMPathRequest* request = Finder().CreatePath(VX5Vector(12.0f, 10.0f), VX5Vector(30.0f, 28.0f), false,
                                                 1.0f, false, false, false, "Test");
    command->AddPathRequest(key, request);
    EXPECT_FALSE(Of(GetParam().executor).ExecuteCommand(command.get()));
    EXPECT_EQ(old, LastRoute());
    EXPECT_EQ(RMTradeRoute::StateInitializing, old->GetState());
    EXPECT_EQ(old, Game().FindTradeNode(HomeLand)->GetRoute());
    EXPECT_EQ(1, request->GetRefCount()) << "the caller's command keeps its request";
}

INSTANTIATE_TEST_SUITE_P(Refusals, RMCmdObjectForeignRouteTest,
                         testing::Values(ForeignCase{"PostWithItself", Party::Home, Party::Home},
                                         ForeignCase{"EnemyUsingOurPost", Party::Enemy, Party::City},
                                         ForeignCase{"RouteToAnEnemy", Party::Home, Party::Enemy}),
                         [](const testing::TestParamInfo<ForeignCase>& info) { return info.param.name; });

// Three inputs leave the preview with nothing to do: a command of another type, one that already
// carries an error, and null. It returns true for them, keeps error 9 as it was, sets no variables
// and asks for no path.
TEST_F(RMCmdObjectTradeRouteTest, ShouldPreviewNothingButAnUnrefusedTradeRoute)
{
    std::unique_ptr<RMEntityCommand> move = CommandAt("move", m_city);
    EXPECT_TRUE(m_home.PreviewCommand(0, move.get(), 1.0f));
    EXPECT_FALSE(move->HasError());
    EXPECT_TRUE(move->GetVariables().empty());
    std::unique_ptr<RMEntityCommand> refused = RouteTo(m_city);
    refused->SetError(9);
    EXPECT_TRUE(m_home.PreviewCommand(0, refused.get(), 1.0f));
    EXPECT_EQ(9u, refused->GetError());
    EXPECT_TRUE(refused->GetVariables().empty());
    EXPECT_TRUE(m_home.PreviewCommand(0, nullptr, 1.0f));
    EXPECT_TRUE(Finder().GetRequests().empty());
}

// With the extra node both places have a land and a water node, so either pair would do, and the
// water pair is chosen. The path runs between the nodes, not between the centres of the two
// holdings.
TEST_F(RMCmdObjectTradeRouteTest, ShouldPreviewAWaterRouteBetweenTwoWaterNodesWithItsPath)
{
    m_city.AddNode(CityWater, true, VX5Vector(50.0f, 14.0f));
    std::unique_ptr<RMEntityCommand> command = RouteTo(m_city);
    EXPECT_TRUE(m_home.PreviewCommand(0, command.get(), 1.0f));
    EXPECT_EQ(0u, command->GetError());
    EXPECT_EQ(HomeWater, NodeVariable(*command, Variable::VariableStartNodeId));
    EXPECT_EQ(CityWater, NodeVariable(*command, Variable::VariableEndNodeId));
    ASSERT_TRUE(command->HasPathRequests(Key));
    const RMPathRequest* preview = command->GetPathRequests(Key).front();
    EXPECT_EQ(RMPathRequest::LabelTradeRoutePreview, preview->GetLabel());
    EXPECT_EQ(VX5Vector(10.0f, 14.0f), preview->GetStartPoint());
    EXPECT_EQ(VX5Vector(50.0f, 14.0f), preview->GetEndPoint());
    EXPECT_EQ(RMPathRegion::FlagWater, preview->GetMediumMask());
    EXPECT_TRUE(preview->GetRefine());
    EXPECT_TRUE(preview->GetBuildSegments());
    EXPECT_TRUE(preview->GetUseSubSearches());
    EXPECT_EQ(1.0f, preview->GetWidth());
}

// The home has a water node, but the city does not, so the land pair is used. The path ends at the
// city's land node (48, 10), not at the city itself at (50, 10).
TEST_F(RMCmdObjectTradeRouteTest, ShouldFallBackToTheLandNodesWithoutAWaterNodeAtTheHolding)
{
    std::unique_ptr<RMEntityCommand> command = RouteTo(m_city);
    m_home.PreviewCommand(0, command.get(), 1.0f);
    EXPECT_EQ(0u, command->GetError());
    EXPECT_EQ(HomeLand, NodeVariable(*command, Variable::VariableStartNodeId));
    EXPECT_EQ(CityLand, NodeVariable(*command, Variable::VariableEndNodeId));
    EXPECT_EQ(VX5Vector(48.0f, 10.0f), command->GetPathEndPoint(Key));
}

// A first leg at a holding that refuses the route: its error, and no node variables.
struct RefusalCase
{
    const char* name;
    bool cityNodes;
    int32_t cityFaction;
    bool connected;
    uint32_t error;
};

class RMCmdObjectRefusedLegTest : public RMCmdObjectTradeRouteTest,
                                  public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(RMCmdObjectRefusedLegTest, ShouldStoreTheErrorAndRemoveTheNodeVariables)
{
    if (!GetParam().cityNodes)
        m_city.RemoveNodes();
    m_city.faction = GetParam().cityFaction;
    if (GetParam().connected)
        m_home.connectedTo = &m_city;
    std::unique_ptr<RMEntityCommand> command = RouteTo(m_city);
    // The IDs 77 and 78 are planted as leftovers from an earlier preview. Without them the checks
    // below would pass even if the refusal removed nothing.
    SetStart(*command, 77);
    command->SetVariable(Variable::VariableEndNodeId, VariableData::FromInt(78));
    m_home.PreviewCommand(0, command.get(), 1.0f);
    EXPECT_EQ(GetParam().error, command->GetError());
    EXPECT_FALSE(Has(*command, Variable::VariableStartNodeId));
    EXPECT_FALSE(Has(*command, Variable::VariableEndNodeId));
    EXPECT_FALSE(command->HasPathRequests(Key));
}

// Each row breaks one condition and leaves the others in order, so its error has a single cause:
// 40 without nodes, 6 for a holding of another faction, and 42 for two holdings already connected.
INSTANTIATE_TEST_SUITE_P(Refusals, RMCmdObjectRefusedLegTest,
                         testing::Values(RefusalCase{"NoNodes", false, 0, false, 40},
                                         RefusalCase{"OtherFaction", true, 1, false, 6},
                                         RefusalCase{"Connected", true, 0, true, 42}),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// The farm and the mine are refused with 39 although their nodes are free and both on land. Later
// HomeLand carries a route and gives 40, while HomeWater is free but of the other kind and gives
// 37. Once the mine's node is under fire, HomeLand gives 41 although it is still occupied, so that
// check comes before the one for a route.
TEST_F(RMCmdObjectTradeRouteTest, ShouldRefuseAnOccupiedNodeAndTwoFarms)
{
    TestHolding farm(App(), VX5Vector(20.0f, 30.0f), RMWorldObject::KindFarm);
    TestHolding mine(App(), VX5Vector(30.0f, 30.0f), RMWorldObject::KindMine);
    RMTradeNode& farmNode = farm.AddNode(0x20010, false, VX5Vector(20.0f, 28.0f));
    RMTradeNode& mineNode = mine.AddNode(0x20011, false, VX5Vector(30.0f, 28.0f));
    EXPECT_EQ(39u, farmNode.GetTradeRouteError(mineNode));
    std::unique_ptr<RMEntityCommand> first = RouteTo(m_city);
    SetStart(*first, HomeLand);
    ASSERT_TRUE(m_home.ExecuteCommand(first.get()));
    EXPECT_EQ(40u, Game().FindTradeNode(HomeLand)->GetTradeRouteError(mineNode));
    EXPECT_EQ(37u, Game().FindTradeNode(HomeWater)->GetTradeRouteError(mineNode));
    mineNode.SetUnderFire(true);
    EXPECT_EQ(41u, Game().FindTradeNode(HomeLand)->GetTradeRouteError(mineNode));
}

// A first leg on open ground: the node of the ground's kind, or error 1 on ground no route crosses.
struct GroundCase
{
    VX5Vector point;
    uint32_t error;
    // Compared when error is 0; the refused rows leave it at 0 and check that the variable is
    // absent.
    uint32_t start;
};

class RMCmdObjectGroundLegTest : public RMCmdObjectTradeRouteTest,
                                 public testing::WithParamInterface<GroundCase>
{
};

TEST_P(RMCmdObjectGroundLegTest, ShouldStartAtTheNodeOfTheGroundsKind)
{
    std::unique_ptr<RMEntityCommand> command = Command("createtraderoute", GetParam().point);
    // Open ground has no end node, so a leftover ID is planted here to show that a refused leg
    // removes it.
    command->SetVariable(Variable::VariableEndNodeId, VariableData::FromInt(78));
    m_home.PreviewCommand(0, command.get(), 1.0f);
    EXPECT_EQ(GetParam().error, command->GetError());
    if (GetParam().error != 0)
    {
        EXPECT_FALSE(Has(*command, Variable::VariableStartNodeId));
        EXPECT_FALSE(Has(*command, Variable::VariableEndNodeId));
        EXPECT_FALSE(command->HasPathRequests(Key));
    }
    else
    {
        EXPECT_EQ(GetParam().start, NodeVariable(*command, Variable::VariableStartNodeId));
        EXPECT_EQ(GetParam().point, command->GetPathEndPoint(Key));
    }
}

// The two open points lie at y 20, one on each side of x 40, and pick the home's land or water
// node by the region under them. City ground, closed water and a point off the map give error 1.
INSTANTIATE_TEST_SUITE_P(Ground, RMCmdObjectGroundLegTest,
                         testing::Values(GroundCase{VX5Vector(20.0f, 20.0f), 0, HomeLand},
                                         GroundCase{VX5Vector(60.0f, 20.0f), 0, HomeWater},
                                         GroundCase{VX5Vector(20.0f, 60.0f), 1, 0},
                                         GroundCase{VX5Vector(60.0f, 60.0f), 1, 0},
                                         GroundCase{VX5Vector(90.0f, 90.0f), 1, 0}));

TEST_F(RMCmdObjectTradeRouteTest, ShouldKeepThePreviewPathWhileItsEndStaysAndAskOnlyForALongEnoughLeg)
{
    std::unique_ptr<RMEntityCommand> command = Command("createtraderoute", VX5Vector(20.0f, 20.0f));
    m_home.PreviewCommand(0, command.get(), 1.0f);
    ASSERT_TRUE(command->HasPathRequests(Key));
    // The pointer is kept to tell whether a later preview reuses the same request or replaces it
    // with an equal one.
    const RMPathRequest* preview = command->GetPathRequests(Key).front();
    m_home.PreviewCommand(0, command.get(), 0.0f);
    ASSERT_TRUE(command->HasPathRequests(Key));
    EXPECT_EQ(preview, command->GetPathRequests(Key).front()) << "the same end keeps the path";

    // The leg is measured from HomeLand at (12, 10): 0.5 squared twice makes 0.5, too short for a
    // path. The first target at (20, 20) was 64 + 100 = 164 away in the same measure. Moving the
    // end also drops the old path, so none is left for the new target.
    command->SetTargetOffset(VX5Vector(12.5f, 10.5f));
    m_home.PreviewCommand(0, command.get(), 1.0f);
    EXPECT_FALSE(command->HasPathRequests(Key)) << "a leg of squared length 0.5 asks for no path";
    m_home.PreviewCommand(0, command.get(), 0.05f);
    EXPECT_FALSE(command->HasPathRequests(Key));
    // Target and length are unchanged, so the path that appears now is due to the chosen flag
    // alone, which overrides the minimum length.
    command->SetTargetChosen(true);
    m_home.PreviewCommand(0, command.get(), 0.0f);
    EXPECT_TRUE(command->HasPathRequests(Key)) << "a chosen target always asks";
}

// Both holdings change faction together. If the home alone did, the leg would be refused with
// error 6 and the missing path would prove nothing about control. The nodes and the error are
// worked out without control; the path request needs it, and is taken back when control ends.
TEST_F(RMCmdObjectTradeRouteTest, ShouldComputeTheErrorButAskForNoPathForAnObjectThePlayerDoesNotControl)
{
    m_home.faction = 1;
    m_city.faction = 1;
    std::unique_ptr<RMEntityCommand> command = RouteTo(m_city);
    m_home.PreviewCommand(0, command.get(), 1.0f);
    EXPECT_EQ(0u, command->GetError());
    EXPECT_EQ(HomeLand, NodeVariable(*command, Variable::VariableStartNodeId));
    EXPECT_FALSE(command->HasPathRequests(Key));
    Game().SetControlAll(true);
    m_home.PreviewCommand(0, command.get(), 1.0f);
    EXPECT_TRUE(command->HasPathRequests(Key)) << "every object is the player's under control-all";
    Game().SetControlAll(false);
    m_home.PreviewCommand(0, command.get(), 1.0f);
    EXPECT_FALSE(command->HasPathRequests(Key)) << "the player's path is released";
}

class RMCmdObjectLaterLegTest : public RMCmdObjectTradeRouteTest
{
protected:
    // The plotting has reached the way point (20, 20) from the home's land node.
    RMCmdObjectLaterLegTest()
    {
        std::unique_ptr<RMEntityCommand> first = WaypointAt(VX5Vector(20.0f, 20.0f));
        SetStart(*first, HomeLand);
        m_home.ExecuteCommand(first.get());
    }
};

// From (20, 20) the new node at (42, 30) is 22² + 10² = 584 away in squared length and the one at
// (48, 10) is 28² + 10² = 884, so the new node wins. No start variable is written, since the start
// belongs to the current command.
TEST_F(RMCmdObjectLaterLegTest, ShouldPlotTheNextLegFromTheLastWayPoint)
{
    m_city.AddNode(0x20005, false, VX5Vector(42.0f, 30.0f));
    std::unique_ptr<RMEntityCommand> command = RouteTo(m_city);
    m_home.PreviewCommand(0, command.get(), 1.0f);
    EXPECT_EQ(0u, command->GetError());
    EXPECT_EQ(0x20005u, NodeVariable(*command, Variable::VariableEndNodeId))
        << "the city's node nearest the point";
    EXPECT_FALSE(Has(*command, Variable::VariableStartNodeId));
    ASSERT_TRUE(command->HasPathRequests(Key));
    EXPECT_EQ(VX5Vector(20.0f, 20.0f), command->GetPathRequests(Key).front()->GetStartPoint());
    EXPECT_EQ(VX5Vector(42.0f, 30.0f), command->GetPathEndPoint(Key));
}

// The start is a land node, which binds the whole route to land. Water at (60, 20) is open to a
// first leg, but here it gives error 1 and the leftover end node is removed. A city without nodes
// gives 40, as on a first leg.
TEST_F(RMCmdObjectLaterLegTest, ShouldRefuseGroundOfTheOtherKindAndAHoldingWithoutANodeOfTheStartsKind)
{
    std::unique_ptr<RMEntityCommand> water = Command("createtraderoute", VX5Vector(60.0f, 20.0f));
    water->SetVariable(Variable::VariableEndNodeId, VariableData::FromInt(78));
    m_home.PreviewCommand(0, water.get(), 1.0f);
    EXPECT_EQ(1u, water->GetError());
    EXPECT_FALSE(Has(*water, Variable::VariableEndNodeId));
    m_city.RemoveNodes();
    std::unique_ptr<RMEntityCommand> city = RouteTo(m_city);
    m_home.PreviewCommand(0, city.get(), 1.0f);
    EXPECT_EQ(40u, city->GetError());
    EXPECT_FALSE(city->HasPathRequests(Key));
}

TEST_F(RMCmdObjectLaterLegTest, ShouldReportAFailedLegAndTakeItBack)
{
    // The caption and the log use different strings of the same error: the caption puts its TITLE
    // into the notice, while the log puts its TOOLTIP into the span with the ID error. Both sets
    // of names have to be there before the preview reports anything.
    VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    static const char* const names[] = {"Command_Test",
                                        "CmdErrPathNotFound",
                                        "ErrorNotice",
                                        "Formatting",
                                        "TITLE",
                                        "TOOLTIP",
                                        "CmdErrPathNotFound::TITLE",
                                        "CmdErrPathNotFound::TOOLTIP",
                                        "Formatting::ErrorNotice"};
    strings.RegisterNames(names, VX5MakeNameCodes(names));
    strings.LoadLanguageContent("trade.str",
                                "%%LANGUAGE=en\n%%NAME=Formatting::ErrorNotice\n%%STRING=Failed: %ERROR%\n"
                                "%%NAME=CmdErrPathNotFound::TITLE\n%%STRING=No way there\n"
                                "%%NAME=CmdErrPathNotFound::TOOLTIP\n%%STRING=The path is blocked\n"
                                "%%NAME=Num::1011\n%%STRING=<p><span id='error'/></p>\n",
                                "en");
    // The message log explains the refusal by the error's text, which the error table binds.
    const TempFolder folder;
    folder.Write("resources/data/commanderrors.xnt",
                 "<commanderrors><string cmderr=\"cmderrpathnotfound\">CmdErrPathNotFound</string></commanderrors>");
    TestApplication files(folder.WideText());
    RMEntityCommand::LoadCommandErrors(&files);
    std::unique_ptr<RMEntityCommand> leg = WaypointAt(VX5Vector(30.0f, 25.0f));
    // This request makes ExecuteCommand create a path for the leg. Without it the way point would
    // move with no path, and nothing could fail.
    AddRequest(*leg, VX5Vector(20.0f, 20.0f), VX5Vector(30.0f, 25.0f));
    ASSERT_TRUE(m_home.ExecuteCommand(leg.get()));
    RMPathRequest* failed = m_home.currentCommand->GetPathRequests(Key).front();
    // Ends the leg's search with no path. Nothing reacts yet, and the current command still holds
    // the request; it is the next preview that notices the failure and reports it.
    failed->Finish(true, nullptr);
    EXPECT_EQ(1, failed->GetRefCount());

    std::unique_ptr<RMEntityCommand> command = Command("createtraderoute", VX5Vector(35.0f, 30.0f));
    m_home.PreviewCommand(0, command.get(), 1.0f);
    const RMCaptionManager::Caption& caption = Scene().GetCaptionManager().GetErrorCaption();
    EXPECT_EQ(1u, caption.id);
    ASSERT_NE(nullptr, caption.text);
    EXPECT_TRUE(caption.text->Equals(VX5XMLTree(std::string_view("Failed: No way there"), true)));
    EXPECT_EQ(4u, Scene().GetLastCommandError());
    ASSERT_EQ(1u, Scene().GetLogMessages().size()) << "the refusal is explained in the message log";
    EXPECT_TRUE(Scene().GetLogMessages()[0].message->Equals(
        VX5XMLTree(std::string_view("<p><span id='error'>The path is blocked</span></p>"), true)));
    // The error table is shared beyond this test, so it is emptied once the messages have been
    // checked.
    RMEntityCommand::ClearCommandErrors();
    EXPECT_EQ(VX5Vector(20.0f, 20.0f), m_home.currentCommand->GetTargetPoint()) << "back to the leg's start";
    EXPECT_FALSE(m_home.currentCommand->HasPathRequests(Key));
    EXPECT_EQ(0, failed->GetRefCount()) << "the plotting let the failed leg go";
    // The new leg starts at (20, 20) and not at (30, 25), so the failed leg was taken back before
    // this path was asked for.
    EXPECT_EQ(VX5Vector(20.0f, 20.0f), command->GetPathRequests(Key).front()->GetStartPoint());
}

// A start node that is gone raises an error in the preview, whereas ExecuteCommand answers the
// same state by returning false. A caller of the preview cannot read this case from the command's
// error number.
TEST_F(RMCmdObjectLaterLegTest, ShouldRaiseWhenTheStartNodeIsGone)
{
    m_home.RemoveNodes();
    std::unique_ptr<RMEntityCommand> command = Command("createtraderoute", VX5Vector(25.0f, 25.0f));
    EXPECT_EQ(L"Error plotting trade route way point. Start node is not defined.",
              ThrownMessage([&] { m_home.PreviewCommand(0, command.get(), 1.0f); }));
}
} // namespace
