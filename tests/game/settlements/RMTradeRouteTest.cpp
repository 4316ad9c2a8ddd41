// Tests of the trade route's model and lifetime: construction between nodes, Detach, the fixed answers, the
// update by state, building, blocking, the grid records and the threat rules.
#include "game/settlements/RMTradeRoute.h"

#include "RMTradeRouteFixture.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using RMTradeRouteTest = RMTradeRouteFixture;

// Counts its refreshes.
struct CountingObserver : RMCmdObject::Observer
{
    // Holdings keep only a pointer to the observer, so a test that adds a local one clears the
    // holding's list before it ends.
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

// The two node ids handed to the constructor and the exact message it must throw.
struct RefusedCase
{
    uint32_t from;
    uint32_t to;
    const wchar_t* message;
};

TEST_F(RMTradeRouteTest, ShouldRefuseARouteAndLeaveEveryNodeAsItWas)
{
    // An existing route occupies both nodes first, so that a refused one has something it could
    // wrongly replace.
    RMTradeRoute& old = MakeRoute(HomeLand, TownLand);
    // The town changes sides only after the old route is made, since a route between different
    // factions is refused. Only the last case gets as far as this mismatch; the others fail on
    // their node ids.
    m_town.faction = 1;
    // The messages print the ids in decimal: 0x29999 is 170393, and 131073 is 0x20001, the id of
    // HomeLand.
    const RefusedCase cases[] = {
        {HomeLand, HomeLand,
         L"Error creating trade route. Start node and node cannot be the same. (131073)"},
        {0x29999, TownLand, L"Can't create trade route, start node not found (170393)"},
        {HomeLand, 0x29999, L"Can't create trade route, end node not found (170393)"},
        {HomeLand, TownLand, L"Error setting trade route faction. Start/End object factions don't match."},
    };
    for (const RefusedCase& c : cases)
    {
        std::vector<RMPathRequest*> requests;
        // The constructor throws, so no destructor runs for the refused route; whatever it had
        // changed in the game or the nodes would stay. The checks below look for such traces.
        EXPECT_EQ(c.message, ThrownMessage([&] { RMTradeRoute route(App(), c.from, c.to, requests); }));
        EXPECT_EQ(1u, Game().GetTradeRoutes().size()) << c.message;
        EXPECT_EQ(&old, Game().FindTradeNode(HomeLand)->GetRoute()) << c.message;
        EXPECT_EQ(&old, Game().FindTradeNode(TownLand)->GetRoute()) << c.message;
    }
}

TEST_F(RMTradeRouteTest, ShouldJoinTheNodesHoldingsWithTheStartHoldingsFaction)
{
    m_home.faction = 2;
    m_town.faction = 2;
    // The constructor takes the requests over: the caller's vector is left empty and the route
    // holds the one request.
    std::vector<RMPathRequest*> requests{PendingRequest()};
    auto route = std::make_unique<RMTradeRoute>(App(), HomeLand, TownLand, requests);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(1u, route->GetPathRequests().size());
    EXPECT_EQ(2, route->faction);
    EXPECT_EQ(&m_home, route->GetStartHolding());
    EXPECT_EQ(&m_town, route->GetEndHolding());
    EXPECT_EQ(HomeLand, route->GetStartNodeId());
    EXPECT_EQ(TownLand, route->GetEndNodeId());
    EXPECT_EQ(HomeId, route->GetStartObjId());
    EXPECT_EQ(TownId, route->GetEndObjId());
    EXPECT_EQ(route.get(), Game().FindTradeNode(HomeLand)->GetRoute());
    EXPECT_EQ(RMTradeRoute::StateInitializing, route->GetState());
    EXPECT_EQ(0, route->hasmineend);
    EXPECT_FALSE(route->HasMineOrVillaEnd());
    // GetOtherEnd goes by the ids of the holdings, not of their nodes. That is why the node id
    // HomeLand, though it belongs to this route, is refused below.
    EXPECT_EQ(&m_home, route->GetOtherEnd(TownId));
    EXPECT_EQ(&m_town, route->GetOtherEnd(HomeId));
    EXPECT_EQ(L"Error finding trade route object. Given id doesn't match start or end object.",
              ThrownMessage([&] { route->GetOtherEnd(HomeLand); }));
}

TEST_F(RMTradeRouteTest, ShouldMarkAMineEnd)
{
    TestHolding mine(App(), VX5Vector(10.0f, 10.0f), RMWorldObject::KindMine);
    mine.CheckIDConflict(0x10003);
    mine.AddNode(0x20010, false, VX5Vector(10.0f, 10.0f));
    // The mine is recognised at construction, before any update and without a path.
    RMTradeRoute& route = MakeRoute(HomeLand, 0x20010);
    EXPECT_EQ(1, route.hasmineend);
    EXPECT_TRUE(route.HasMineOrVillaEnd());
}

TEST_F(RMTradeRouteTest, ShouldAnswerForItsOwnKindsAndItsFixedValues)
{
    // This constructor takes no nodes, so the route has no holdings and its start node id is 0.
    RMTradeRoute route(App());
    // Of the kinds 0 to 21, the route answers only to 0 and to its own kind, 14.
    for (uint32_t kind = 0; kind < 22; ++kind)
        EXPECT_EQ(kind == 0 || kind == 14, route.IsKindOf(kind)) << kind;
    EXPECT_EQ(14u, route.GetKind());
    EXPECT_EQ(34, route.GetPortraitSlot());
    // The portrait follows the water flag at once: 34 for a land route, 40 for a water route.
    route.waterroute = true;
    EXPECT_EQ(40, route.GetPortraitSlot());
    EXPECT_EQ(VX5Vector(), route.GetAnchorPoint(3));
    EXPECT_EQ(VX5Vector(2.0f, 3.0f), route.GetExitOffset(VX5Vector(2.0f, 3.0f)));
    EXPECT_EQ(-1, route.GetIconSlot(0));
    EXPECT_FALSE(route.IsWithinRange(5.0f));
    EXPECT_EQ(0u, route.GetStartNodeId());
    // The menu offers closing the route, and nothing else.
    RMCommandMenu menu;
    route.BuildCommandMenu(menu);
    for (size_t slot = 0; slot < RMCommandMenu::SlotCount; ++slot)
        EXPECT_EQ(slot == RMTradeRoute::MenuSlot ? "deletetraderoute" : "", menu[slot].commandType) << slot;
    EXPECT_EQ(0u, menu[RMTradeRoute::MenuSlot].error);
    // A route without holdings gives its own message, different from the one for an id that
    // matches neither end.
    EXPECT_EQ(L"Error finding trade route object. Trade route objects not valid.",
              ThrownMessage([&] { route.GetOtherEnd(0); }));
}

TEST_F(RMTradeRouteTest, ShouldDetachFromNodesGridAndSelectionAndBeDeletedAtItsNextUpdate)
{
    RMTradeRoute& route = RouteOfLength(10.0f);
    CountingObserver observer;
    m_home.observers.push_back(&observer);
    // Without a segment in the patch to begin with, the check that Detach removes it would prove
    // nothing.
    ASSERT_FALSE(m_patch->GetRouteSegments().empty());
    route.Detach();
    EXPECT_EQ(RMTradeRoute::StateDetaching, route.GetState());
    // Detach tells the holding of the change exactly once, and it clears the nodes, the holdings
    // and the grid records immediately, not at the next update.
    EXPECT_EQ(1, observer.refreshes);
    EXPECT_EQ(nullptr, Game().FindTradeNode(HomeLand)->GetRoute());
    EXPECT_EQ(nullptr, Game().FindTradeNode(TownLand)->GetRoute());
    EXPECT_EQ(nullptr, route.GetStartHolding());
    EXPECT_EQ(0u, route.GetEndObjId());
    EXPECT_TRUE(m_patch->GetRouteSegments().empty());
    EXPECT_TRUE(route.gridcells.empty());
    // A detaching route is no longer blocked.
    route.MarkInterrupted(VX5Vector());
    // The day of the last block keeps its old value, so the call had no effect.
    EXPECT_EQ(-10.0f, route.lastinterupt);
    // Detach only marks the route; the update moves it on to StateDelete, so the object can still
    // be used in between.
    route.Update();
    EXPECT_EQ(RMTradeRoute::StateDelete, route.GetState());
    // The observer is a local of this test and the holding outlives it.
    m_home.observers.clear();
}

TEST_F(RMTradeRouteTest, ShouldWaitForAPendingRequestAndJoinTheFinishedOnesInOrder)
{
    RMPathRequest* first = PendingRequest();
    RMPathRequest* second = PendingRequest();
    RMTradeRoute& route = MakeRoute(HomeLand, TownLand, {first, second});
    // Finish takes whether the search failed, then the path. The second request is still pending,
    // so the route must go on waiting.
    first->Finish(false, Line(0.0f, 0.0f, 4.0f, 0.0f));
    route.Update();
    EXPECT_EQ(1u, route.GetPathRequests().size());
    // The route gives up its reference as soon as it has taken the path, without waiting for the
    // other request.
    EXPECT_EQ(0, first->GetRefCount());
    // This piece starts at (4, 0), where the first one ends. Joined in order they measure 4 + 6 =
    // 10, from (0, 0) to (4, 6).
    second->Finish(false, Line(4.0f, 0.0f, 4.0f, 6.0f));
    route.Update();
    EXPECT_TRUE(route.GetPathRequests().empty());
    EXPECT_EQ(RMTradeRoute::StateInitializing, route.GetState());
    // Taking the last path and starting to build are two separate updates: the one before emptied
    // the requests but left the state as it was.
    route.Update();
    EXPECT_EQ(RMTradeRoute::StateBuilding, route.GetState());
    EXPECT_FLOAT_EQ(10.0f, route.pathlength);
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), route.startpos);
    EXPECT_EQ(VX5Vector(4.0f, 6.0f), route.endpos);
    EXPECT_FALSE(route.waterroute);
    EXPECT_TRUE(route.fwrd);
    EXPECT_EQ(4u, route.GetMarkerCount());
}

TEST_F(RMTradeRouteTest, ShouldDetachAFailedRouteWithOneAlertForThePlayer)
{
    RMPathRequest* first = PendingRequest();
    RMPathRequest* second = PendingRequest();
    RMTradeRoute& route = MakeRoute(HomeLand, TownLand, {first, second});
    first->Finish(true, nullptr);
    second->Finish(true, nullptr);
    // Caption ids count upwards, so a last id higher by exactly one means a single alert, although
    // both requests failed.
    const uint32_t captions = Scene().GetCaptionManager().GetLastId();
    route.Update();
    EXPECT_EQ(RMTradeRoute::StateDetaching, route.GetState());
    EXPECT_EQ(captions + 1, Scene().GetCaptionManager().GetLastId());
    EXPECT_TRUE(route.GetPathRequests().empty());
    EXPECT_EQ(nullptr, Game().FindTradeNode(HomeLand)->GetRoute());
    route.Update();
    EXPECT_EQ(RMTradeRoute::StateDelete, route.GetState());
}

TEST_F(RMTradeRouteTest, ShouldAskForItsOwnPathWhenItHasNone)
{
    RMTradeRoute& route = MakeRoute(HomeLand, TownLand);
    // There is neither a request nor a path, so the route has only these two positions to ask
    // with.
    route.startpos = VX5Vector(0.0f, 0.0f);
    route.endpos = VX5Vector(30.0f, 0.0f);
    route.Update();
    ASSERT_EQ(1u, route.GetPathRequests().size());
    const RMPathRequest* request = route.GetPathRequests().front();
    EXPECT_EQ(std::string(RMPathRequest::LabelTradeRouteDebug), request->GetLabel());
    EXPECT_EQ(5.0f, request->GetWidth());
    // The single reference is the one the route holds on its own request.
    EXPECT_EQ(1, request->GetRefCount());
}

TEST_F(RMTradeRouteTest, ShouldBecomeActiveInTheUpdateThatCrossesItsBuildingTime)
{
    // At 10 a day a length of 25 takes 2.5 days, so each step of 0.6 days adds 0.24. Four steps
    // reach 0.96; the fifth would reach 1.2, and build is held at 1.
    SetRule("consttraderoutebuildkmperday", 10.0f);
    RMTradeRoute& route = RouteOfLength(25.0f);
    ASSERT_EQ(RMTradeRoute::StateBuilding, route.GetState());
    RMEntityFaction& red = *Game().GetFactions()[0];
    // The income day and the number of log messages are noted before the building time runs, to
    // tell what the last update adds.
    const float lastIncomeDay = red.GetLastIncomeDay();
    const size_t logs = Scene().GetLogMessages().size();
    for (int k = 0; k < 4; ++k)
    {
        PassDays(0.6f);
        route.Update();
        EXPECT_EQ(RMTradeRoute::StateBuilding, route.GetState()) << k;
    }
    EXPECT_NEAR(0.96f, route.build, 1e-4f);
    PassDays(0.6f);
    route.Update();
    EXPECT_EQ(RMTradeRoute::StateActive, route.GetState());
    EXPECT_EQ(1.0f, route.build);
    // The owner's budget was counted at once, on the day the route became active.
    EXPECT_EQ(Game().GetGameTime().GetDay(), red.GetLastIncomeDay());
    EXPECT_NE(lastIncomeDay, red.GetLastIncomeDay());
    // Becoming active writes one message; the four updates before it wrote none.
    ASSERT_EQ(logs + 1, Scene().GetLogMessages().size());
    EXPECT_EQ(RMTradeRoute::LogKindTradeRoute, Scene().GetLogMessages().back().sound);
}

TEST_F(RMTradeRouteTest, ShouldStayBlockedForItsBlockDaysAndNotifyItsEndsADayLonger)
{
    // With 5 days of block, the factor stays 0 for the first half day and then grows over the
    // remaining 4.5: on day 102.75 it is (2.75 - 0.5) / 4.5 = 0.5. The route is free again at
    // exactly 5 days, while its ends are still refreshed until 6 days have passed.
    SetRule("consttraderouteblockdays", 5.0f);
    RMTradeRoute& route = ActiveRoute(10.0f);
    SetDay(100.0f);
    route.Update();
    route.MarkInterrupted(VX5Vector(3.0f, 3.0f));
    EXPECT_FLOAT_EQ(100.0f, route.lastinterupt);
    EXPECT_TRUE(route.IsInterrupted());
    EXPECT_EQ(0.0f, route.GetInterruptionFactor());
    CountingObserver observer;
    m_town.observers.push_back(&observer);
    // A day and what is expected after the update on it: whether the route is blocked, whether its
    // ends were refreshed in that update, and the factor.
    struct Moment
    {
        float day;
        bool interrupted;
        bool notified;
        float factor;
    };
    const Moment moments[] = {{100.5f, true, true, 0.0f},
                              {102.75f, true, true, 0.5f},
                              {104.9f, true, true, 4.4f / 4.5f},
                              {105.0f, false, true, 1.0f},
                              {105.9f, false, true, 1.0f},
                              {106.0f, false, false, 1.0f}};
    for (const Moment& m : moments)
    {
        SetDay(m.day);
        // The counter is never reset, so each moment compares it with its value just before the
        // update.
        const int before = observer.refreshes;
        route.Update();
        EXPECT_NEAR(m.day, Day(), 1e-3f);
        EXPECT_EQ(m.interrupted, route.IsInterrupted()) << m.day;
        EXPECT_EQ(m.notified, observer.refreshes > before) << m.day;
        EXPECT_NEAR(m.factor, route.GetInterruptionFactor(), 1e-3f) << m.day;
    }
    // The local observer has to leave the town's list before it goes out of scope.
    m_town.observers.clear();
}

TEST_F(RMTradeRouteTest, ShouldRegisterItsPathInTheGridAndWidenItsBounds)
{
    // The path lies along y = 0 from x = 0, and the distance is measured to its samples, not to
    // the line. For the point (4, 2) the nearest sample is (3, 0), which gives 1 + 4 = 5; the line
    // itself would give 4.
    RMTradeRoute& route = RouteOfLength(10.5f);
    ASSERT_EQ(1u, route.gridcells.size());
    ASSERT_EQ(1u, m_patch->GetRouteSegments().size());
    const RMWorldPatch::RouteSegment& record = m_patch->GetRouteSegments().front();
    EXPECT_EQ(&route, record.route.Get());
    EXPECT_EQ(0.0f, record.start);
    EXPECT_EQ(11.0f, record.end);
    EXPECT_EQ(-2.0f, route.bounds[0]);
    EXPECT_EQ(-2.0f, route.bounds[1]);
    EXPECT_EQ(12.0f, route.bounds[2]);
    EXPECT_EQ(2.0f, route.bounds[3]);
    // Read back through the patch: samples at 0, 3, 6 and 9.
    EXPECT_FLOAT_EQ(2.0f * 2.0f + 1.0f, m_patch->GetTradeRouteDistanceSq(route.GetID(), VX5Vector(4.0f, 2.0f)));
}

// A fort of the plain building type, whose hit points the type sets.
class TestFort : public RMStandaloneBuilding
{
public:
    // RMWorldObject is a virtual base, so the most derived class has to construct it; the call
    // made by RMStandaloneBuilding's constructor is skipped.
    explicit TestFort(RMApp* application) : RMWorldObject(application), RMStandaloneBuilding(application) {}
    // The plain building type does not make this a fort, so the kind is added here to those of
    // RMEntityBuilding.
    bool IsKindOf(uint32_t kind) const override { return kind == KindFort || RMEntityBuilding::IsKindOf(kind); }
};

// The hit points are measured against the type's 100, scaled by the stage. At stage 1.0 the limit
// is 75; at 1.5 only half of the second stage stands, so the limit is 75 per cent of 50, or 37.5.
// Below stage 1 even 100 points do not block.
struct ThreatCase
{
    const char* name;
    int32_t routeFaction;
    int32_t fortFaction;
    float stage;
    float hitpoints;
    bool blocks;
};

class RMTradeRouteThreats : public RMTradeRouteFixture, public testing::WithParamInterface<ThreatCase>
{
};

TEST_P(RMTradeRouteThreats, ShouldBeBlockedByAnEnemyFortThatCanFire)
{
    const ThreatCase& c = GetParam();
    SetRule("constfortcatapultrange", 5.0f);
    SetRule("consttraderouteblockdays", 5.0f);
    // Both holdings get the same faction, since the route's constructor refuses ends that differ.
    m_home.faction = c.routeFaction;
    m_town.faction = c.routeFaction;
    TestFort fort(App());
    fort.GetBuildingType()->consthitpoints = 100.0f;
    fort.faction = c.fortFaction;
    fort.position = VX5Vector(6.0f, 3.0f);
    fort.SetStage(c.stage);
    fort.SetHitPoints(c.hitpoints);
    // The game's list and the patch both refer to this local fort. It must be taken out of both
    // before the test ends, so no fatal assertion may stand between here and the removal.
    const auto entry = Game().GetBuildings().Add(&fort, false);
    m_patch->AddCmdObject(&fort);
    RMTradeRoute& route = CheckedRouteWithOneThreat();
    EXPECT_EQ(c.blocks, route.IsInterrupted()) << c.name;
    // The check is noted as done whether or not the fort blocks the route.
    EXPECT_FLOAT_EQ(10.0f, route.lastthreatcheck);
    m_patch->RemoveCmdObject(&fort);
    Game().GetBuildings().Remove(entry);
}

// Routes of the player are blocked by computer factions and the other way round, but computer
// factions leave each other's routes alone. The tests are named by index because the case names
// contain spaces and commas, which GoogleTest does not accept.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMTradeRouteThreats,
    testing::Values(ThreatCase{"player route, enemy fort at three quarters", 0, 1, 1.0f, 75.0f, true},
                    ThreatCase{"player route, weakened enemy fort", 0, 1, 1.0f, 74.9f, false},
                    ThreatCase{"player route, fort half way up its second stage", 0, 1, 1.5f, 37.5f, true},
                    ThreatCase{"player route, fort below its first stage", 0, 1, 0.5f, 100.0f, false},
                    ThreatCase{"computer route, another computer's fort", 1, 2, 1.0f, 100.0f, false},
                    ThreatCase{"computer route, the player's fort", 1, 0, 1.0f, 100.0f, true},
                    ThreatCase{"own fort", 0, 0, 1.0f, 100.0f, false}),
    [](const testing::TestParamInfo<ThreatCase>& info) { return "Case" + std::to_string(info.index); });

struct CityThreatCase
{
    float walls;
    float hitpoints;
    bool blocks;
};

class RMTradeRouteCityThreats : public RMTradeRouteFixture, public testing::WithParamInterface<CityThreatCase>
{
};

// An enemy city blocks a route once its walls are whole and its defences hold both wall defence values.
TEST_P(RMTradeRouteCityThreats, ShouldBeBlockedByAnEnemyCityWithWholeWallsAndDefences)
{
    const CityThreatCase& c = GetParam();
    SetRule("constcitycatapultrange", 5.0f);
    SetRule("consttraderouteblockdays", 5.0f);
    // The two values add up to 50, the least a city's hit points may be to block: 50.0 does, 49.9
    // does not.
    SetRule("constwall1defenseval", 30.0f);
    SetRule("constwall2defenseval", 20.0f);
    RMCity city(App());
    city.faction = 1;
    city.SetPosition(VX5Vector(6.0f, 3.0f));
    city.SetWalls(c.walls);
    city.SetHitPoints(c.hitpoints);
    // As with the fort, the city is a local and leaves the list and the patch before the test
    // ends.
    const auto entry = Game().GetCities().Add(&city, false);
    m_patch->AddCmdObject(&city);
    const RMTradeRoute& route = CheckedRouteWithOneThreat();
    EXPECT_EQ(c.blocks, route.IsInterrupted());
    m_patch->RemoveCmdObject(&city);
    Game().GetCities().Remove(entry);
}

// The last case has hit points to spare, so only its walls, just short of whole, keep it from
// blocking.
INSTANTIATE_TEST_SUITE_P(Cases, RMTradeRouteCityThreats,
                         testing::Values(CityThreatCase{1.0f, 50.0f, true}, CityThreatCase{1.0f, 49.9f, false},
                                         CityThreatCase{0.99f, 100.0f, false}));

TEST_F(RMTradeRouteTest, ShouldLeaveOutAFortBeyondItsCatapultRange)
{
    SetRule("constfortcatapultrange", 2.0f);
    TestFort fort(App());
    fort.faction = 1;
    // The fort stands 40 away in y, far beyond the range of 2, but is still put into the patch by
    // hand, so that the scan can come across it.
    fort.position = VX5Vector(6.0f, 40.0f);
    const auto entry = Game().GetBuildings().Add(&fort, false);
    m_patch->AddCmdObject(&fort);
    RMTradeRoute& route = ActiveRoute(20.0f);
    // The scan runs in steps after it has been started; the steps are called directly here instead
    // of through Update.
    route.StartThreatScan();
    route.ScanThreatStep();
    route.ScanThreatStep();
    m_patch->RemoveCmdObject(&fort);
    Game().GetBuildings().Remove(entry);
    EXPECT_TRUE(route.threats.empty());
}
} // namespace
