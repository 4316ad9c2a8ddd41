// Tests of the defense manager's targets: their records and saved flags, the threat and exposure around them, the tasks of the assessment and the raid nodes' gates.
#include "game/factions/ai/RMAIDefenseFixture.h"
#include "support/ThrownMessage.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
using Manager = RMAIGoalDefenseManager;
using Target = RMAIGoalDefenseManager::POITargetData;

// Most tests here give an object a record, let the manager assess it once and read the outcome
// from the same record. Their tables give tasks and exposures as numbers: task 0 is none, 2
// capture, 3 construct, 6 a raid and 7 a route; exposure 0 is frontier and 2 interior, with one
// grade between them.
class RMAIDefenseTargetsTest : public RMAIDefenseWorld
{
protected:
    // The Wardens' city at the centre of the world square, where the exposure looks around it.
    static constexpr float Centre = 1000.0f;
    RMCity& OwnCity(uint32_t id = 500) { return CityOf(Own, id, VX5Vector(Centre, Centre)); }
    Target& Assess(Manager& manager, const RMCmdObject& object)
    {
        // The record must exist before the assessment, which writes into it. The returned
        // reference is to the manager's own record, so a test that calls this again for the same
        // object sees the state carried over, such as the day of the last measuring.
        Target& target = TargetOf(manager, object);
        manager.AssessTarget(POIOf(manager, object));
        return target;
    }
    // The brigade's point with the manager, as the region search gives it.
    void Watch(Manager& manager, const RMBrigade& brigade)
    {
        manager.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
    }
};

TEST_F(RMAIDefenseTargetsTest, ShouldGiveANewTargetARecordAndAskForSeedingOnlyOnce)
{
    Manager& manager = MakeManager();
    Settle(manager);
    RMEntityFort& fort = FortOf(Player, 600);
    manager.AddFactionTarget(Link(fort));
    EXPECT_TRUE(manager.NeedsSeeding());
    // The argument false asks for the record without creating one, so a missing record shows up as
    // null here instead of being hidden by a fresh one.
    Target* target = POIOf(manager, fort)->GetTargetData(false);
    ASSERT_NE(nullptr, target);
    EXPECT_EQ(Target::TaskNone, target->task);
    EXPECT_EQ(Target::StatusIdle, target->status);
    EXPECT_EQ(Target::ExposureInterior, target->exposure);
    EXPECT_FLOAT_EQ(20.0f, target->defendRadius);
    // The task is changed to tell the two possible outcomes of the second call apart: a replaced
    // record would read TaskNone again. Settling in between clears the first request for seeding,
    // so that a second request would be visible.
    target->task = Target::TaskCapture;
    Settle(manager);
    manager.AddFactionTarget(Link(fort));
    EXPECT_FALSE(manager.NeedsSeeding());
    EXPECT_EQ(Target::TaskCapture, POIOf(manager, fort)->GetTargetData(false)->task);
}

TEST_F(RMAIDefenseTargetsTest, ShouldSaveAndLoadOnlyTheTwoFlagsOfTheRecord)
{
    Manager& manager = MakeManager();
    RMEntityFort& fort = FortOf(Player, 600);
    Target& target = TargetOf(manager, fort);
    // One flag is set and the other left alone, so that a mix-up of the two would show after
    // loading. The task is set as well, to show that it is not saved.
    target.dontCapture = true;
    target.task = Target::TaskCapture;
    VX5XMLTree element(L"poi");
    POIOf(manager, fort)->Save(element);
    std::vector<std::string> dataTypes;
    // Collects the type names of the saved user data. One entry means that the point writes its
    // record once and adds no further data to it.
    for (VX5XMLChildIterator child(element, L"userdata"); !child.AtEnd(); child.Next())
    {
        std::string dataType;
        VX5Serializer<std::string>().Bind(dataType)->LoadAttribute(L"datatype", child.Current());
        dataTypes.push_back(dataType);
    }
    EXPECT_EQ((std::vector<std::string>{"target"}), dataTypes);

    RMAIPointOfInterest loaded(&manager);
    loaded.Load(element, Game());
    const Target* read = loaded.GetTargetData();
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(read->dontCapture);
    EXPECT_FALSE(read->dontBuild);
    // The task was capture when the point was saved and is none after loading: it belongs to the
    // running assessment and is worked out again.
    EXPECT_EQ(Target::TaskNone, read->task);
}

TEST_F(RMAIDefenseTargetsTest, ShouldRefuseTwoRecordsOnOneSavedPoint)
{
    Manager& manager = MakeManager();
    RMEntityFort& fort = FortOf(Player, 600);
    TargetOf(manager, fort);
    VX5XMLTree element(L"poi");
    POIOf(manager, fort)->Save(element);
    // A point read twice meets its record a second time.
    RMAIPointOfInterest loaded(&manager);
    loaded.Load(element, Game());
    EXPECT_EQ(L"Can't set POI user data. Data of same type already exists.",
              ThrownMessage([&] { loaded.Load(element, Game()); }));
}

// One brigade near the Wardens' city and whether it adds to the threat. The distance is measured
// along one axis, so it is also the true distance.
struct ThreatCase
{
    const char* name;
    int32_t side;
    float distance;
    RMBrigade::BrigadeCaptiveState state;
    bool held;
    bool counts;
};

class RMAIDefenseTargetsThreat : public RMAIDefenseTargetsTest, public testing::WithParamInterface<ThreatCase>
{
};

TEST_P(RMAIDefenseTargetsThreat, ShouldAddTheThreatOfFreePlayerBrigadesWithinTwenty)
{
    const ThreatCase& c = GetParam();
    Manager& manager = MakeManager();
    RMCity& city = OwnCity();
    // The brigade becomes a point of the manager before it may be put into the other city. That
    // way the held row tests the threat sum itself, not whether a held brigade would be watched.
    RMBrigade& brigade = BrigadeOf(c.side, 20, VX5Vector(Centre + c.distance, Centre));
    brigade.SetCaptiveState(c.state);
    Watch(manager, brigade);
    if (c.held)
        Hold(CityOf(Nobody, 501), brigade);
    const Target& target = Assess(manager, city);
    // The expected value comes from the same threat calculation that goals use, so the test does
    // not depend on the table's numbers. The assertion after it rules out a threat of zero, with
    // which a brigade that was ignored would pass as counted.
    const float expected = c.counts ? RMAIGoal::CalcBrigadeThreat(brigade, false, RMAIGoal::GetGameThreatTable()) : 0.0f;
    ASSERT_TRUE(!c.counts || expected > 0.0f);
    EXPECT_FLOAT_EQ(expected, target.threat);
    // A threat makes the holding frontier at once.
    EXPECT_EQ(c.counts ? Target::ExposureFrontier : Target::ExposureInterior, target.exposure);
}

// The radius includes its edge: 20.0 counts and 20.01 does not. The remaining rows are all at
// distance 10, so that the state, the holder or the side is the one reason for leaving the brigade
// out.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIDefenseTargetsThreat,
    testing::Values(ThreatCase{"Close", 1, 10.0f, RMBrigade::CaptiveNormal, false, true},
                    ThreatCase{"AtTwenty", 1, 20.0f, RMBrigade::CaptiveNormal, false, true},
                    ThreatCase{"JustBeyondTwenty", 1, 20.01f, RMBrigade::CaptiveNormal, false, false},
                    ThreatCase{"Routing", 1, 10.0f, RMBrigade::CaptiveRouting, false, false},
                    ThreatCase{"Surrendered", 1, 10.0f, RMBrigade::CaptiveSurrendered, false, false},
                    ThreatCase{"Held", 1, 10.0f, RMBrigade::CaptiveNormal, true, false},
                    ThreatCase{"NotThePlayers", 0, 10.0f, RMBrigade::CaptiveNormal, false, false}),
    [](const testing::TestParamInfo<ThreatCase>& info) { return std::string(info.param.name); });

// Holdings around the centre and the exposure they add up to. A negative distance means that there
// is no such holding. The city lies along one axis and the fort along the other, so both can be
// present without standing on the same spot.
struct ExposureCase
{
    const char* name;
    float cityDistance;
    float fortDistance;
    int32_t cityOwner;
    float sum;
    int32_t exposure;
};

class RMAIDefenseTargetsExposure : public RMAIDefenseTargetsTest, public testing::WithParamInterface<ExposureCase>
{
};

TEST_P(RMAIDefenseTargetsExposure, ShouldGradeTheExposureByThePlayersHoldingsAround)
{
    const ExposureCase& c = GetParam();
    Manager& manager = MakeManager();
    RMCity& city = OwnCity();
    if (c.cityDistance >= 0.0f)
        CityOf(c.cityOwner, 501, VX5Vector(Centre + c.cityDistance, Centre));
    if (c.fortDistance >= 0.0f)
        FortOf(Player, 600, VX5Vector(Centre, Centre + c.fortDistance));
    // The lists are rebuilt after the holdings have been placed and before the measuring, so that
    // it works on their final positions.
    Game().GetCities().Rebuild();
    Game().GetBuildings().Rebuild();
    EXPECT_FLOAT_EQ(c.sum, manager.MeasureExposure(VX5Vector(Centre, Centre)));
    // The assessment measures the exposure only when more than ten days have passed since the last
    // time, which for a new record is day 0. On an earlier day every row would keep the interior
    // exposure of a new record.
    SetDay(10.5f);
    EXPECT_EQ(c.exposure, Assess(manager, city).exposure);
}

// A fort gives 0.1 for each unit of distance short of 50: 1 at 40 and 2 at 30. A city at distance
// 0 gives 10. Both limits must be exceeded: a sum of 10 is still the middle grade and 11 is
// frontier, while 1 is still interior and 2 is the middle grade.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIDefenseTargetsExposure,
    testing::Values(ExposureCase{"NothingNear", -1.0f, -1.0f, 1, 0.0f, 2},
                    ExposureCase{"ACityAtTheDoorSumsTen", 0.0f, -1.0f, 1, 10.0f, 1},
                    ExposureCase{"AboveTen", 0.0f, 40.0f, 1, 11.0f, 0},
                    ExposureCase{"AFortAtFortySumsOne", -1.0f, 40.0f, 1, 1.0f, 2},
                    ExposureCase{"AboveOne", -1.0f, 30.0f, 1, 2.0f, 1},
                    ExposureCase{"BeyondFifty", 60.0f, -1.0f, 1, 0.0f, 2},
                    ExposureCase{"NobodysCityCountsNothing", 0.0f, -1.0f, 0, 0.0f, 2}),
    [](const testing::TestParamInfo<ExposureCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIDefenseTargetsTest, ShouldMeasureTheExposureOnlyAfterTenQuietDays)
{
    Manager& manager = MakeManager();
    RMCity& city = OwnCity();
    // The city at distance 0 gives 10 and the fort at distance 10 gives 4. The sum of 14 is above
    // the limit for frontier, so an exposure that stays interior on day 10 can only mean that
    // nothing was measured.
    CityOf(Player, 501, VX5Vector(Centre, Centre));
    FortOf(Player, 600, VX5Vector(Centre, Centre + 10.0f));
    Game().GetCities().Rebuild();
    Game().GetBuildings().Rebuild();
    SetDay(10.0f);
    EXPECT_EQ(Target::ExposureInterior, Assess(manager, city).exposure);
    SetDay(10.01f);
    Target& target = Assess(manager, city);
    EXPECT_EQ(Target::ExposureFrontier, target.exposure);
    // The day of measuring is stored in the record, and the next ten days count from it.
    EXPECT_FLOAT_EQ(10.01f, target.exposureDay);
}

TEST_F(RMAIDefenseTargetsTest, ShouldMeasureEveryObjectOfTheSquare)
{
    Manager& manager = MakeManager();
    // Far more than a fixed query array would hold, each a fort near the edge of the reach.
    for (uint32_t i = 0; i < 300; ++i)
        FortOf(Player, 1000 + i, VX5Vector(Centre + 45.0f, Centre));
    Game().GetBuildings().Rebuild();
    // Each fort is 5 units short of the reach of 50 and gives 0.5, so 300 of them give 150. Any
    // limit on the number of objects found would lower the sum. The tolerance allows for the
    // rounding of 300 float additions.
    EXPECT_NEAR(300.0f * 0.1f * 5.0f, manager.MeasureExposure(VX5Vector(Centre, Centre)), 1e-2f);
}

// Factions up to index 7, so that the scenario's factions 6 and 7 can be tested.
class RMAIDefenseTargetsPhase : public RMAIDefenseTargetsTest,
                                public testing::WithParamInterface<std::tuple<RMGame::GamePhase, int32_t, int32_t>>
{
};

TEST_P(RMAIDefenseTargetsPhase, ShouldAssignTasksBeforeTheLastPhaseOnlyForTheScenariosFactions)
{
    const auto [phase, index, task] = GetParam();
    // Factions get their index in the order of adding, and the world already has 0 to 2. All of 3
    // to 7 must therefore be added, even in the rows that test faction 2.
    for (int32_t i = 3; i <= 7; ++i)
        AddFaction("Faction" + std::to_string(i));
    Game().SetGamePhase(phase);
    auto* manager = new Manager(&Faction(index));
    RMCity& city = CityOf(Player, 500, VX5Vector(Centre, Centre));
    EXPECT_EQ(task, Assess(*manager, city).task);
}

// The same city of the player is offered each time. In the phase SecondLeader faction 2 gets no
// task for it, while 6 and 7 already get the capture; in the phase Game faction 2 gets it too.
INSTANTIATE_TEST_SUITE_P(Cases, RMAIDefenseTargetsPhase,
                         testing::Values(std::make_tuple(RMGame::GamePhase::SecondLeader, 2, 0),
                                         std::make_tuple(RMGame::GamePhase::SecondLeader, 6, 2),
                                         std::make_tuple(RMGame::GamePhase::SecondLeader, 7, 2),
                                         std::make_tuple(RMGame::GamePhase::Game, 2, 2)));

struct OtherCase
{
    const char* name;
    int32_t owner;
    float stage;
    bool dontCapture;
    int32_t task;
};

class RMAIDefenseTargetsOthers : public RMAIDefenseTargetsTest, public testing::WithParamInterface<OtherCase>
{
};

TEST_P(RMAIDefenseTargetsOthers, ShouldCaptureBuiltHoldingsOfThePlayerOrOfNobody)
{
    const OtherCase& c = GetParam();
    // This faction becomes index 3, the owner in the last row. It is added in each row, so that
    // the rows differ only in the fort.
    AddFaction("Rivals");
    Manager& manager = MakeManager();
    RMEntityFort& fort = FortOf(c.owner, 600, VX5Vector(Centre, Centre), c.stage);
    Target& target = TargetOf(manager, fort);
    // The flag has to be set between the creation of the record and the assessment, which is why
    // the two steps are written out here.
    target.dontCapture = c.dontCapture;
    manager.AssessTarget(POIOf(manager, fort));
    EXPECT_EQ(c.task, target.task);
}

// A fort must be finished, stage 1.0, before it is worth capturing. Forts of nobody are treated
// like the player's, but those of another computer faction are left alone.
INSTANTIATE_TEST_SUITE_P(Cases, RMAIDefenseTargetsOthers,
                         testing::Values(OtherCase{"PlayerFortHalfBuilt", 1, 0.5f, false, 0},
                                         OtherCase{"PlayerFortBuilt", 1, 1.0f, false, 2},
                                         OtherCase{"NobodysFortBuilt", 0, 1.0f, false, 2},
                                         OtherCase{"PlayerFortNotToBeCaptured", 1, 1.0f, true, 0},
                                         OtherCase{"AnotherComputerFactionsFort", 3, 1.0f, false, 0}),
                         [](const testing::TestParamInfo<OtherCase>& info) { return std::string(info.param.name); });

// A brigade of the player that can fight is no target for capture unless it has surrendered. One
// that cannot fight is a target on land, but not on water.
struct BrigadeTaskCase
{
    const char* name;
    bool fights;
    RMBrigade::BrigadeCaptiveState state;
    bool water;
    int32_t task;
};

class RMAIDefenseTargetsBrigades : public RMAIDefenseTargetsTest, public testing::WithParamInterface<BrigadeTaskCase>
{
};

TEST_P(RMAIDefenseTargetsBrigades, ShouldCaptureAPlayerBrigadeOnlyWhenItCannotFightBack)
{
    const BrigadeTaskCase& c = GetParam();
    Manager& manager = MakeManager();
    RMBrigade& brigade = BrigadeOf(Player, 20, VX5Vector(Centre, Centre), 10, c.fights);
    brigade.SetCaptiveState(c.state);
    TypeOf(brigade).waterunit = c.water;
    EXPECT_EQ(c.task, Assess(manager, brigade).task);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIDefenseTargetsBrigades,
    testing::Values(BrigadeTaskCase{"Fighting", true, RMBrigade::CaptiveNormal, false, 0},
                    BrigadeTaskCase{"FightingButSurrendered", true, RMBrigade::CaptiveSurrendered, false, 2},
                    BrigadeTaskCase{"Unarmed", false, RMBrigade::CaptiveNormal, false, 2},
                    BrigadeTaskCase{"UnarmedOnWater", false, RMBrigade::CaptiveNormal, true, 0}),
    [](const testing::TestParamInfo<BrigadeTaskCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIDefenseTargetsTest, ShouldDefendAnOwnCityWithThePlayerClose)
{
    Manager& manager = MakeManager();
    RMCity& city = OwnCity();
    // At distance 10 the brigade is within the threat radius of 20, and a threatened holding of
    // its own is what the manager defends. The brigade must be watched, because the threat is
    // summed over the manager's points.
    Watch(manager, BrigadeOf(Player, 20, VX5Vector(Centre + 10.0f, Centre)));
    const Target& target = Assess(manager, city);
    EXPECT_EQ(Target::TaskDefend, target.task);
    EXPECT_FLOAT_EQ(20.0f, target.defendRadius);
}

struct OwnFortCase
{
    const char* name;
    float stage;
    bool dontBuild;
    int32_t task;
};

class RMAIDefenseTargetsOwnForts : public RMAIDefenseTargetsTest, public testing::WithParamInterface<OwnFortCase>
{
};

// The flag against building stops the construction task but not the ones after it. An unfinished
// fort with the flag is thus treated like a finished one and asks for a route, as neither has any.
TEST_P(RMAIDefenseTargetsOwnForts, ShouldBuildAnOwnFortUpAndThenAskForARoute)
{
    const OwnFortCase& c = GetParam();
    Manager& manager = MakeManager();
    RMEntityFort& fort = FortOf(Own, 600, VX5Vector(Centre, Centre), c.stage);
    Target& target = TargetOf(manager, fort);
    target.dontBuild = c.dontBuild;
    manager.AssessTarget(POIOf(manager, fort));
    EXPECT_EQ(c.task, target.task);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMAIDefenseTargetsOwnForts,
                         testing::Values(OwnFortCase{"Unfinished", 0.5f, false, 3},
                                         OwnFortCase{"UnfinishedButNotToBeBuilt", 0.5f, true, 7},
                                         OwnFortCase{"FinishedWithoutRoutes", 1.0f, false, 7}),
                         [](const testing::TestParamInfo<OwnFortCase>& info) { return std::string(info.param.name); });

// A raid node worth 100 (a city of nobody without defences), evaluated on day 20, with every
// gate open unless a case closes one.
struct RaidGateCase
{
    const char* name;
    RMGame::GamePhase phase;
    bool allied;
    float lastRaid;
    float lastPrimaryOffense;
    bool raided;
    uint32_t offensives;
    bool holder;
    float value;
    int32_t task;
};

class RMAIDefenseTargetsRaidGates : public RMAIDefenseTargetsTest, public testing::WithParamInterface<RaidGateCase>
{
};

TEST_P(RMAIDefenseTargetsRaidGates, ShouldRaidOnlyWhenEveryGateIsOpen)
{
    const RaidGateCase& c = GetParam();
    Manager& manager = MakeManager();
    Game().SetGamePhase(c.phase);
    SetDay(20.0f);
    RMRaidNode& node = RaidNode(700);
    // Evaluated today, so the node's worth is not worked out again. Without this the value set by
    // hand would be replaced by one taken from its nearby objects, of which it has none.
    node.lastEvaluationDay = 20.0f;
    node.raidValue = c.value;
    node.SetLastRaid(c.lastRaid);
    Manager::SetLastPrimaryOffenseDay(c.lastPrimaryOffense);
    if (c.allied)
        Computer().SetAlliance(Player, 0, 0.0f, 0);
    // One goal serves for both gates. Its link stands for the raid that is already under way at
    // the node, and the same link, entered twice, fills the list of offensives to its limit of 2.
    auto* raid = new RMTestGoal(&Computer(), {}, RMAIGoal::GoalRaid);
    if (c.raided)
        node.raider = raid->GetSelf();
    for (uint32_t i = 0; i < c.offensives; ++i)
        Manager::GetPrimaryOffensives().push_back(raid->GetSelf());
    // The manager has to ask for the token itself, as outside a pass nobody holds it.
    if (c.holder)
        manager.TakeOffenseControl();
    Target& target = TargetOf(manager, node);
    // The task starts as capture so that a closed gate has something to clear. A node that was
    // simply skipped would keep the capture and not read 0.
    target.task = Target::TaskCapture;
    // The return value is 1 whether the gates are open or closed; it does not tell if a raid was
    // chosen.
    EXPECT_EQ(1, manager.AssessRaidNode(POIOf(manager, node)));
    EXPECT_EQ(c.task, target.task);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIDefenseTargetsRaidGates,
    testing::Values(RaidGateCase{"AllOpen", RMGame::GamePhase::Game, false, 0.0f, 0.0f, false, 0, true, 100.0f, 6},
                    RaidGateCase{"FourthPhaseForFactionTwo", RMGame::GamePhase::SecondLeader, false, 0.0f, 0.0f, false,
                                 0, true, 100.0f, 6},
                    RaidGateCase{"ThirdPhase", RMGame::GamePhase::FirstLeader, false, 0.0f, 0.0f, false, 0, true,
                                 100.0f, 0},
                    RaidGateCase{"AlliedWithThePlayer", RMGame::GamePhase::Game, true, 0.0f, 0.0f, false, 0, true,
                                 100.0f, 0},
                    RaidGateCase{"RaidedTooRecently", RMGame::GamePhase::Game, false, 15.01f, 0.0f, false, 0, true,
                                 100.0f, 0},
                    RaidGateCase{"RaidedExactlyTheDelayAgo", RMGame::GamePhase::Game, false, 15.0f, 0.0f, false, 0,
                                 true, 100.0f, 6},
                    RaidGateCase{"OffensiveExactlyTheDelayAgo", RMGame::GamePhase::Game, false, 0.0f, 15.0f, false, 0,
                                 true, 100.0f, 0},
                    RaidGateCase{"ARaidRunsThere", RMGame::GamePhase::Game, false, 0.0f, 0.0f, true, 0, true, 100.0f,
                                 0},
                    RaidGateCase{"OffensivesFull", RMGame::GamePhase::Game, false, 0.0f, 0.0f, false, 2, true, 100.0f,
                                 0},
                    RaidGateCase{"WithoutTheToken", RMGame::GamePhase::Game, false, 0.0f, 0.0f, false, 0, false,
                                 100.0f, 0},
                    RaidGateCase{"WorthExactlyFifty", RMGame::GamePhase::Game, false, 0.0f, 0.0f, false, 0, true, 50.0f,
                                 0}),
    [](const testing::TestParamInfo<RaidGateCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIDefenseTargetsTest, ShouldRebuildARaidNodesWorthFromItsNearbyObjects)
{
    // The rival city below needs an owner with index 3, which the plain world does not have.
    AddFaction("Rivals");
    Manager& manager = MakeManager();
    // Day 4 is more than three days after day 0, so a node that has not been evaluated yet is due.
    SetDay(4.0f);
    RMRaidNode& node = RaidNode(700);
    RMCity& open = CityOf(Nobody, 500);
    RMCity& rival = CityOf(3, 501);
    RMEntityFort& fort = FortOf(Player, 600);
    Garrison(fort, 20, 10);
    for (const RMCmdObject* object : {static_cast<RMCmdObject*>(&open), static_cast<RMCmdObject*>(&rival),
                                      static_cast<RMCmdObject*>(&fort)})
        node.nearbyObjects.push_back(Link(*object));
    TargetOf(manager, node);
    manager.AssessRaidNode(POIOf(manager, node));
    // The open city 100, the rival's city -50, the player's undefended fort 10.
    EXPECT_FLOAT_EQ(60.0f, node.raidValue);
    // The threat of the node comes from the fort's garrison alone, as the two cities hold no
    // brigades.
    EXPECT_FLOAT_EQ(RMAIGoal::CalcGarrisonThreat(fort, RMAIGoal::GetGameThreatTable()), node.raidThreat);
    EXPECT_GT(node.raidThreat, 0.0f);
    EXPECT_FLOAT_EQ(4.0f, node.lastEvaluationDay);
    // Within three days the worth stands.
    node.nearbyObjects.clear();
    SetDay(7.0f);
    manager.AssessRaidNode(POIOf(manager, node));
    EXPECT_FLOAT_EQ(60.0f, node.raidValue);
}

TEST_F(RMAIDefenseTargetsTest, ShouldCountAFarmInARaidNodesWorthOnlyWhileItDoesNotBurn)
{
    Manager& manager = MakeManager();
    SetDay(4.0f);
    RMRaidNode& node = RaidNode(700);
    RMEntityFarm& farm = FarmOf(Nobody, 610);
    node.nearbyObjects.push_back(Link(farm));
    TargetOf(manager, node);
    manager.AssessRaidNode(POIOf(manager, node));
    EXPECT_FLOAT_EQ(25.0f, node.raidValue);
    // Day 8 is four days after the first evaluation, so the worth is worked out anew and the fire
    // can take effect. Before that the old 25 would remain.
    farm.activeburnlevel = 0.5f;
    SetDay(8.0f);
    manager.AssessRaidNode(POIOf(manager, node));
    EXPECT_FLOAT_EQ(0.0f, node.raidValue);
}

// A command pending on one of the Wardens' holdings and the days since it was given. A null
// command stands for a holding where nothing is going on.
struct AttackCase
{
    const char* name;
    bool farm;
    const char* command;
    float daysAgo;
    bool underAttack;
};

class RMAIDefenseTargetsAttacks : public RMAIDefenseTargetsTest, public testing::WithParamInterface<AttackCase>
{
protected:
    // Both command types are defined before a test body runs, because the rows refer to them by
    // name when they place a pending command.
    RMAIDefenseTargetsAttacks()
    {
        for (const char* type : {"capture", "burncrops"})
            RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_AI"));
    }
};

TEST_P(RMAIDefenseTargetsAttacks, ShouldTellAFreshCaptureOrAFarmsFreshFireAsAnAttack)
{
    const AttackCase& c = GetParam();
    Manager& manager = MakeManager();
    SetDay(10.0f);
    // The casts bring farm and fort to their common base, since the conditional operator would not
    // find a common type for the two by itself.
    RMEntityBuilding& holding =
        c.farm ? static_cast<RMEntityBuilding&>(FarmOf(Own, 610)) : static_cast<RMEntityBuilding&>(FortOf(Own, 600));
    if (c.command != nullptr)
        Pending(holding, c.command, 10.0f - c.daysAgo);
    TargetOf(manager, holding);
    EXPECT_EQ(c.underAttack, manager.IsUnderAttack(POIOf(manager, holding)));
}

// A fire counts as an attack on a farm but not on a fort, whereas a capture counts on both. The
// fire must be less than half a day old: 0.2 counts and exactly 0.5 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIDefenseTargetsAttacks,
    testing::Values(AttackCase{"QuietFarm", true, nullptr, 0.0f, false},
                    AttackCase{"FarmSetOnFire", true, "burncrops", 0.2f, true},
                    AttackCase{"FarmFireOfHalfADayAgo", true, "burncrops", 0.5f, false},
                    AttackCase{"FarmBeingCaptured", true, "capture", 0.2f, true},
                    AttackCase{"FortSetOnFire", false, "burncrops", 0.2f, false},
                    AttackCase{"FortBeingCaptured", false, "capture", 0.2f, true}),
    [](const testing::TestParamInfo<AttackCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIDefenseTargetsTest, ShouldAssessOnlyRaidNodesWithARecordAsRaidNodes)
{
    Manager& manager = MakeManager();
    RMRaidNode& node = RaidNode(700);
    manager.AddObjectPOI(Link(node), false, nullptr, nullptr);
    // The node is a point but has no record, which gives the result 2 instead of the 1 of an
    // assessed node. A target that has a record but is no raid node is a mistake of the caller and
    // throws.
    EXPECT_EQ(2, manager.AssessRaidNode(POIOf(manager, node)));
    RMEntityFort& fort = FortOf(Player, 600);
    TargetOf(manager, fort);
    EXPECT_EQ(L"Target is not a raid node.", ThrownMessage([&] { manager.AssessRaidNode(POIOf(manager, fort)); }));
}
} // namespace
