// Tests of the defend goal: its water force, the places it watches, its forces, the modes of the two forces, its plans, the garrison, its saved keys and its link to the defense manager.
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIDefenseFixture.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "game/factions/ai/RMAIGoalDefend.h"
#include "game/factions/ai/RMAIGoalOffense.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/objects/RMEntityCommand.h"
#include "support/ThrownMessage.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Defend = RMAIGoalDefend;
using Target = RMAIGoalDefenseManager::POITargetData;

// The fixture puts each goal and its brigades into one small world where Own is the computer
// faction that holds the goal and Player is the enemy. The city and the brigades without a given
// position stand at the origin, so an enemy's x is its distance from the place defended.
class RMAIGoalDefendTest : public RMAIDefenseWorld
{
protected:
    RMAIGoalDefendTest()
    {
        // Pending commands are set by name, so the types must be defined before Fresh puts
        // "capture" or "burncrops" on a holding.
        for (const char* type : {"capture", "burncrops", "enter"})
            RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_AI"));
        // Today is day 10 for the whole suite. Cases that speak of days ago subtract from this
        // number, so changing it means changing those literals too.
        SetDay(10.0f);
    }
    // The Wardens' city (id 500) defended by a new goal that watches it.
    Defend& DefendCity(RMCity& city)
    {
        // The constructor is told which holding is the base, but that alone does not make the goal
        // watch it; without the call to AddDefendTarget the goal would finish on its first turns.
        // The goal is a bare pointer that is not deleted here: tests that drop one go through
        // Computer().RemoveGoal.
        auto* goal = new Defend(&Computer(), RMAIGoal::GoalLink(), Link(city));
        goal->AddDefendTarget(Link(city));
        return *goal;
    }
    RMCity& OwnCity() { return CityOf(Own, 500); }
    // The Wardens' fort (id 600), whose entrance a retreating force makes for.
    Defend& DefendFort()
    {
        RMEntityFort& fort = FortOf(Own, 600);
        auto* goal = new Defend(&Computer(), RMAIGoal::GoalLink(), Link(fort));
        goal->AddDefendTarget(Link(fort));
        return *goal;
    }
    // A land brigade of the Wardens with food, in the goal's land force.
    RMBrigade& Defender(Defend& goal, uint32_t id, uint32_t units = 10, const VX5Vector& position = VX5Vector())
    {
        RMBrigade& brigade = BrigadeOf(Own, id, position, units);
        brigade.cargo[RMCmdObject::CargoSupplies].amount = 50.0f;
        // Two registrations are needed: AddBrigade places the brigade in the goal's task force,
        // and AddObjectPOI gives the goal a point of interest for it. Enemy makes just the second
        // call, so its brigade is seen but joins no force.
        goal.AddBrigade(&brigade);
        goal.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
        return brigade;
    }
    // A player's brigade seen by the goal at the position.
    RMBrigade& Enemy(Defend& goal, uint32_t id, const VX5Vector& position, uint32_t units = 10)
    {
        RMBrigade& brigade = BrigadeOf(Player, id, position, units);
        goal.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
        return brigade;
    }
    // The game takes ownership of the region, so the reference stays good after the unique_ptr is
    // moved away and a ship can point at it. The flags say whether the region counts as land,
    // water or, with both set, shore.
    RMPathRegion& Water(uint32_t id, uint32_t flags)
    {
        auto region = std::make_unique<RMPathRegion>(nullptr, id);
        region->SetFlags(flags);
        return *Game().AddPathRegion(std::move(region));
    }
    // The command under way on the object began 0.2 days ago.
    void Fresh(RMCmdObject& object, const char* command) { Pending(object, command, 9.8f); }
};

TEST_F(RMAIGoalDefendTest, ShouldStartWatchingWithTheTargetsPointAndTheRecomputeSet)
{
    RMCity& city = OwnCity();
    Defend& goal = DefendCity(city);
    EXPECT_EQ(RMAIGoal::GoalDefend, goal.GetGoalType());
    EXPECT_EQ(Defend::StageWatch, goal.GetStage());
    EXPECT_EQ(Defend::ModeRetreat, goal.GetMode(Defend::ForceLand));
    EXPECT_EQ(Defend::ModeRetreat, goal.GetMode(Defend::ForceWater));
    EXPECT_TRUE(goal.NeedsRecompute());
    ASSERT_NE(nullptr, goal.GetTargetPOI().Get());
    EXPECT_EQ(&city, goal.GetTargetPOI()->GetObject().Get());
    EXPECT_EQ(&city, goal.GetForceBase().Get());
    EXPECT_EQ(goal.GetTargetPOI().Get(), goal.GetReinforcementPOI().Get());
    EXPECT_FALSE(goal.DefendsWater());
    EXPECT_FLOAT_EQ(0.0f, goal.GetDaysSinceCombat());
    // From day 10 to day 2000 is 1990 days, yet 1000 is expected: the count of quiet days is
    // capped.
    SetDay(2000.0f);
    EXPECT_FLOAT_EQ(1000.0f, goal.GetDaysSinceCombat());
}

// Each case that expects no water defence lacks one of the things needed: ships, a coast or a
// city. The coastal field has no effect when the holding is a fort.
struct WaterCase
{
    const char* name;
    bool shipwrights;
    bool coastal;
    bool city;
    bool defendWater;
};

class RMAIGoalDefendWater : public RMAIGoalDefendTest, public testing::WithParamInterface<WaterCase>
{
};

TEST_P(RMAIGoalDefendWater, ShouldDefendWaterOnlyForShipbuildersAtACoastalCity)
{
    const WaterCase& c = GetParam();
    // The type has to exist before AddFaction asks for it by name. The plain computer faction
    // serves as the one that cannot build triremes.
    if (c.shipwrights)
        DefineFactionType("Shipwrights", "<article>Command_AI</article><canbuildtriremes>1</canbuildtriremes>");
    RMEntityFaction& faction = c.shipwrights ? AddFaction("Shipwrights") : Computer();
    RMCmdObject* holding = nullptr;
    if (c.city)
    {
        // The city belongs to nobody, which shows that the choice about water rests on the
        // faction's type and the place, not on who owns it.
        RMCity& city = CityOf(Nobody, 500);
        city.SetCoastal(c.coastal);
        holding = &city;
    }
    else
        holding = &FortOf(Nobody, 600);
    // No target is added and no turn is run, so the answer must already be settled by the
    // constructor.
    auto* goal = new Defend(&faction, RMAIGoal::GoalLink(), Link(*holding));
    EXPECT_EQ(c.defendWater, goal->DefendsWater());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMAIGoalDefendWater,
                         testing::Values(WaterCase{"ShipbuildersAtCoastalCity", true, true, true, true},
                                         WaterCase{"ShipbuildersInland", true, false, true, false},
                                         WaterCase{"ShipbuildersAtFort", true, false, false, false},
                                         WaterCase{"NoShipsAtCoastalCity", false, true, true, false}),
                         [](const testing::TestParamInfo<WaterCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalDefendTest, ShouldWatchEachPlaceOnceAndForgetItByObjectId)
{
    RMCity& city = OwnCity();
    RMEntityFort& fort = FortOf(Own, 600);
    Defend& goal = DefendCity(city);
    // The city is already watched, so this call must change nothing: three additions in all leave
    // two targets.
    goal.AddDefendTarget(Link(city));
    goal.AddDefendTarget(Link(fort));
    ASSERT_EQ(2u, goal.GetDefendTargets().size());
    EXPECT_EQ(&fort, goal.GetDefendTargets().back()->GetObject().Get());

    // One turn from the watch stage clears the recompute flag and moves on to the search. The flag
    // has to be down here, or the checks below could not tell which removal raises it.
    goal.SetStage(Defend::StageWatch);
    goal.Think(0.0f);
    EXPECT_FALSE(goal.NeedsRecompute());
    EXPECT_EQ(Defend::StageSearch, goal.GetStage());

    // An id that is not watched leaves both the list and the flag alone, so a needless call does
    // not cause the area to be worked out again.
    goal.RemoveDefendTarget(999);
    EXPECT_EQ(2u, goal.GetDefendTargets().size());
    EXPECT_FALSE(goal.NeedsRecompute());
    goal.RemoveDefendTarget(600);
    ASSERT_EQ(1u, goal.GetDefendTargets().size());
    EXPECT_EQ(&city, goal.GetDefendTargets().front()->GetObject().Get());
    EXPECT_TRUE(goal.NeedsRecompute());
}

TEST_F(RMAIGoalDefendTest, ShouldCentreTheAreaOnThePlacesWatched)
{
    RMCity& city = OwnCity();
    RMCity& other = CityOf(Own, 501, VX5Vector(-950.0f, -950.0f));
    // Both places lie far from the origin on the negative side. The centre is midway, (-930 +
    // -950) / 2 = -940, and the radius is the 10 from there to either city; a sum that started
    // with the origin in it would miss both numbers.
    city.SetPosition(VX5Vector(-930.0f, -950.0f));
    Defend& goal = DefendCity(city);
    goal.AddDefendTarget(Link(other));
    // The points hold positions of their own, so they are refreshed from the objects before the
    // turn that computes the area.
    goal.RefreshPOIPositions();
    goal.Think(0.0f);
    EXPECT_FLOAT_EQ(-940.0f, goal.GetCentre().x);
    EXPECT_FLOAT_EQ(-950.0f, goal.GetCentre().y);
    EXPECT_FLOAT_EQ(10.0f, goal.GetRadius());
}

struct EndCase
{
    const char* name;
    bool watchNothing;
    int32_t owner;
    bool ends;
};

// Two separate reasons end the goal: an empty watch list while the city is still held, and a city
// in another faction's hands while it is still watched. Each ending case sets up one of them.
class RMAIGoalDefendEnd : public RMAIGoalDefendTest, public testing::WithParamInterface<EndCase>
{
};

TEST_P(RMAIGoalDefendEnd, ShouldEndOnceTheHoldingIsLostOrNothingIsWatched)
{
    const EndCase& c = GetParam();
    RMCity& city = OwnCity();
    auto* goal = new Defend(&Computer(), RMAIGoal::GoalLink(), Link(city));
    if (!c.watchNothing)
        goal->AddDefendTarget(Link(city));
    // The city already belongs to Own, so holding it means having no captor at all. A different
    // owner is expressed as the captor, with the city's original faction left as it was.
    city.captorFaction = c.owner == Own ? RMCmdObject::NoFaction : c.owner;
    // The link shows whether the goal outlives its end. Finishing merely marks the goal, and it
    // must still be there after two turns for IsFinished to be read.
    const RMAIGoal::GoalLink self = goal->GetSelf();
    goal->Think(0.0f);
    goal->Think(0.0f);
    ASSERT_TRUE(self.IsValid());
    EXPECT_EQ(c.ends, goal->IsFinished());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMAIGoalDefendEnd,
                         testing::Values(EndCase{"Holding", false, 2, false}, EndCase{"NothingWatched", true, 2, true},
                                         EndCase{"CapturedByThePlayer", false, 1, true}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalDefendTest, ShouldPutShipsInTheWaterForceAndOthersInTheLandForce)
{
    RMCity& city = OwnCity();
    Defend& goal = DefendCity(city);
    RMBrigade& foot = BrigadeOf(Own, 20);
    RMBrigade& other = BrigadeOf(Own, 21);
    RMBrigade& ship = Ship(22);
    // The Ship helper leaves the owner to the caller, so it is set here before the ship joins; the
    // tests with enemy ships set Player in the same way.
    ship.faction = Own;
    goal.AddBrigade(&foot);
    goal.AddBrigade(&other);
    goal.AddBrigade(&ship);
    const RMFactionTaskForce* land = goal.GetTaskForce(Defend::ForceLand).Get();
    const RMFactionTaskForce* water = goal.GetTaskForce(Defend::ForceWater).Get();
    ASSERT_NE(nullptr, land);
    ASSERT_NE(nullptr, water);
    // Each force has a task force of its own, made when its first brigade arrives. The second foot
    // brigade joins the existing land one, which gives the counts of two and one.
    EXPECT_NE(land, water);
    EXPECT_EQ(2u, land->CountBrigades(RMFactionTaskForce::SideLand));
    EXPECT_EQ(1u, water->CountBrigades(RMFactionTaskForce::SideWater));
    EXPECT_EQ(&goal, land->GetGoal().Get());
    EXPECT_EQ(&goal, water->GetGoal().Get());
    const RMAIGoal::POILink footPOI = goal.FindObjectPOI(20);
    EXPECT_TRUE(goal.OwnsObject(const_cast<RMAIGoal::POILink*>(&footPOI)));
    EXPECT_TRUE(goal.KeepPOI(footPOI));
}

TEST_F(RMAIGoalDefendTest, ShouldReleaseItsForcesAndCancelItsCombatGoalWhenDeleted)
{
    RMCity& city = OwnCity();
    Defend& goal = DefendCity(city);
    Defender(goal, 20);
    // Half as strong and close by: the force attacks.
    Enemy(goal, 30, VX5Vector(5.0f, 0.0f), 5);
    // Starting at the modes stage lets a single turn choose the mode and create the combat goal,
    // without first passing through the watch and search stages.
    goal.SetStage(Defend::StageModes);
    goal.Think(0.0f);
    ASSERT_EQ(Defend::ModeCombat, goal.GetMode(Defend::ForceLand));
    const RMAIGoal::GoalLink combat = goal.GetCombatGoal(Defend::ForceLand);
    ASSERT_TRUE(combat.IsValid());
    const RMAIGoal::TaskForceLink land = goal.GetTaskForce(Defend::ForceLand);
    // While the combat goal runs, it holds the task force in place of the defend goal. Code that
    // looks for a brigade's goal through its task force will therefore find the combat goal.
    EXPECT_EQ(combat.Get(), land->GetGoal().Get());
    // The links are taken before this call because the goal reference must not be used after it.
    // The combat goal is not destroyed along with its parent: it stays in place, marked as
    // finished.
    Computer().RemoveGoal(goal.GetSelf());
    ASSERT_TRUE(combat.IsValid());
    EXPECT_TRUE(combat->IsFinished());
}

// The modes: a land force of threat 10 (one brigade of ten units) and enemies by position.
struct ModeCase
{
    const char* name;
    uint32_t enemyUnits;
    float enemyX;
    bool engaged;
    float foughtDaysAgo;
    bool freshCapture;
    int32_t mode;
};

class RMAIGoalDefendModes : public RMAIGoalDefendTest, public testing::WithParamInterface<ModeCase>
{
};

// The cases follow the order of the rules, and an earlier rule wins over a later one. An engaged
// force fights whatever the odds, and a fresh capture sends ten units against forty. With neither,
// the same forty make the force retreat even though it fought a day ago, when an equal enemy would
// have made it hold.
TEST_P(RMAIGoalDefendModes, ShouldDecideTheLandModeByTheFirstRuleThatApplies)
{
    const ModeCase& c = GetParam();
    RMCity& city = OwnCity();
    Defend& goal = DefendCity(city);
    RMBrigade& defender = Defender(goal, 20);
    // A melee timer above zero is what marks the brigade as engaged.
    if (c.engaged)
        defender.meleeTimer = 0.1f;
    if (c.enemyUnits > 0)
        Enemy(goal, 30, VX5Vector(c.enemyX, 0.0f), c.enemyUnits);
    if (c.freshCapture)
        Fresh(city, "capture");
    // The day is set before the mode is chosen because the hold rule reads it. The limit of three
    // days is inclusive: a fight on day 7 still holds on day 10, while 3.01 days is too long ago.
    goal.SetLastCombatDay(Defend::ForceLand, 10.0f - c.foughtDaysAgo);
    goal.SetMode();
    EXPECT_EQ(c.mode, goal.GetMode(Defend::ForceLand));
    // Choosing combat stamps today as the last day of fighting, so a force last engaged on day 9
    // now shows 10. Hold and retreat leave the stamp alone, otherwise a holding force would keep
    // renewing its own three days.
    EXPECT_EQ(c.mode == Defend::ModeCombat ? 10.0f : 10.0f - c.foughtDaysAgo, goal.GetLastCombatDay(Defend::ForceLand));
}

// City reach: the test city's range value decides the edge distance; enemies are 20 units off
// unless a case says so. A ratio of 100 asks for a force a hundred times stronger.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIGoalDefendModes,
    testing::Values(ModeCase{"EngagedFights", 10, 20.0f, true, 1.0f, false, Defend::ModeCombat},
                    ModeCase{"FreshCaptureMakesAnyForceAttack", 40, 20.0f, false, 1.0f, true, Defend::ModeCombat},
                    ModeCase{"CloseAndStrongEnoughFights", 5, 5.0f, false, 1.0f, false, Defend::ModeCombat},
                    ModeCase{"NoEnemiesRetreats", 0, 0.0f, false, 1.0f, false, Defend::ModeRetreat},
                    ModeCase{"FoughtThreeDaysAgoHolds", 10, 20.0f, false, 3.0f, false, Defend::ModeHold},
                    ModeCase{"FoughtLongerAgoRetreats", 10, 20.0f, false, 3.01f, false, Defend::ModeRetreat},
                    ModeCase{"OutmatchedRetreats", 40, 20.0f, false, 1.0f, false, Defend::ModeRetreat},
                    ModeCase{"BeyondTheReachCountsNot", 10, 60.0f, false, 1.0f, false, Defend::ModeRetreat}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalDefendTest, ShouldRetreatAForceWithoutTaskForceAndRefuseAnythingElse)
{
    RMCity& city = OwnCity();
    Defend& goal = DefendCity(city);
    Enemy(goal, 30, VX5Vector(5.0f, 0.0f));
    // No brigade was added, so there is no task force to fight with, even against an enemy 5 away.
    // The enemy list and its threat are filled all the same: ten units count as a threat of 10.
    goal.SetMode();
    EXPECT_EQ(Defend::ModeRetreat, goal.GetMode(Defend::ForceLand));
    EXPECT_EQ(1u, goal.GetEnemies(Defend::ForceLand).size());
    EXPECT_FLOAT_EQ(10.0f, goal.GetEnemyThreat(Defend::ForceLand));
}

struct ShipCase
{
    const char* name;
    bool defendWater;
    uint32_t regionFlags;
    size_t landEnemies;
    size_t waterEnemies;
};

class RMAIGoalDefendShips : public RMAIGoalDefendTest, public testing::WithParamInterface<ShipCase>
{
};

// The flags of the ship's region decide which force must reckon with it. In open water the land
// force cannot meet it, and when the goal does not defend water the water list stays empty even
// for a ship on the shore.
TEST_P(RMAIGoalDefendShips, ShouldCountAShipInAShoreRegionForBothForces)
{
    const ShipCase& c = GetParam();
    RMCity& city = OwnCity();
    Defend& goal = DefendCity(city);
    // The flag is set directly, which spares the test a shipbuilding faction and a coastal city.
    goal.SetDefendWater(c.defendWater);
    RMBrigade& ship = Ship(30, VX5Vector(5.0f, 0.0f));
    ship.faction = Player;
    ship.region = &Water(77, c.regionFlags);
    goal.AddObjectPOI(Link(ship), false, nullptr, nullptr);
    goal.SetMode();
    EXPECT_EQ(c.landEnemies, goal.GetEnemies(Defend::ForceLand).size());
    EXPECT_EQ(c.waterEnemies, goal.GetEnemies(Defend::ForceWater).size());
    // The goal has no ships of its own in any of the cases, so the water force retreats even where
    // an enemy ship is counted.
    EXPECT_EQ(Defend::ModeRetreat, goal.GetMode(Defend::ForceWater));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIGoalDefendShips,
    testing::Values(ShipCase{"ShoreRegion", true, RMPathRegion::FlagLand | RMPathRegion::FlagWater, 1, 1},
                    ShipCase{"OpenWater", true, RMPathRegion::FlagWater, 0, 1},
                    ShipCase{"NoWaterForce", false, RMPathRegion::FlagLand | RMPathRegion::FlagWater, 1, 0}),
    [](const testing::TestParamInfo<ShipCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalDefendTest, ShouldAskForRatiosByWhatThreatensEachPlace)
{
    RMCity& city = OwnCity();
    RMEntityFort& fort = FortOf(Own, 600);
    Defend& goal = DefendCity(city);
    goal.AddDefendTarget(Link(fort));
    const RMAIGoal::POILink cityPOI = goal.FindObjectPOI(500);
    const RMAIGoal::POILink fortPOI = goal.FindObjectPOI(600);
    // A ratio of 100 is the answer when nothing presses, and it also serves for an empty link, so
    // callers need not check the link first.
    EXPECT_FLOAT_EQ(100.0f, goal.GetRequiredRatio(cityPOI));
    EXPECT_FLOAT_EQ(100.0f, goal.GetRequiredRatio(RMAIGoal::POILink()));
    Fresh(city, "capture");
    // Zero means that a force of any strength is enough. This is how a capture under way makes
    // even an outmatched force attack.
    EXPECT_FLOAT_EQ(0.0f, goal.GetRequiredRatio(cityPOI));
    // The command counts as under way by its last progress. At 0.2 days ago it still does; at half
    // a day it no longer does, and the ratio goes back to 100.
    city.pendingCommand->SetLastProgressDay(9.5f);
    EXPECT_FLOAT_EQ(100.0f, goal.GetRequiredRatio(cityPOI));
    // Burning crops is no reason to attack at bad odds: the command is as fresh as the capture
    // was, yet the fort's ratio stays at 100.
    Fresh(fort, "burncrops");
    EXPECT_FLOAT_EQ(100.0f, goal.GetRequiredRatio(fortPOI));
}

TEST_F(RMAIGoalDefendTest, ShouldKeepOnlyTheEnterPlansOfARetreatAndTheHoldPlansOfAHold)
{
    RMCity& city = OwnCity();
    Defend& goal = DefendCity(city);
    Defender(goal, 20);
    struct PlanCase
    {
        int32_t kind;
        int32_t mode;
        int32_t answer;
    };
    // The enemy stays in the goal once added, so the retreat cases must come before the hold
    // cases, and the flag keeps the second hold case from adding brigade 30 again.
    bool enemySeen = false;
    for (const PlanCase c : {PlanCase{Defend::EnterPlanKind, Defend::ModeRetreat, Defend::PlanKept},
                             PlanCase{Defend::HoldPlanKind, Defend::ModeRetreat, Defend::PlanFailed},
                             PlanCase{Defend::HoldPlanKind, Defend::ModeHold, Defend::PlanKept},
                             PlanCase{Defend::EnterPlanKind, Defend::ModeHold, Defend::PlanFailed}})
    {
        // An enemy 20 away after a fight a day ago makes the force hold.
        if (c.mode == Defend::ModeHold && !enemySeen)
        {
            Enemy(goal, 30, VX5Vector(20.0f, 0.0f));
            goal.SetLastCombatDay(Defend::ForceLand, 9.0f);
            enemySeen = true;
        }
        // EvaluatePlan judges a plan against the goal's current mode, so the mode has to be
        // brought up to date first. A plan made for a retreat fails as soon as the force holds.
        goal.SetMode();
        ASSERT_EQ(c.mode, goal.GetMode(Defend::ForceLand));
        RMAIPlan plan(&Defend::EvaluatePlan, goal.GetSelf(), "plan", c.kind);
        EXPECT_EQ(c.answer, Defend::EvaluatePlan(&plan)) << c.kind << " in mode " << c.mode;
    }
    // An evaluation may run after the goal has gone, or without a plan. Both must answer with a
    // failure, and the plan with no goal also gets the unscored score.
    RMAIPlan stray(&Defend::EvaluatePlan, RMAIGoal::GoalLink(), "stray", Defend::EnterPlanKind);
    EXPECT_EQ(Defend::PlanFailed, Defend::EvaluatePlan(&stray));
    EXPECT_FLOAT_EQ(RMAIPlan::UnscoredScore, stray.GetScore());
    EXPECT_EQ(Defend::PlanFailed, Defend::EvaluatePlan(nullptr));
}

TEST_F(RMAIGoalDefendTest, ShouldBuildOneEnterPlanForARetreatingForceOutsideTheHolding)
{
    Defend& goal = DefendFort();
    Defender(goal, 20, 10, VX5Vector(30.0f, 0.0f));
    // SetMode is not needed here, since a new goal starts out in retreat. The brigade stands 30
    // away from the fort, so retreating means a plan to enter it.
    goal.SetPlan(Defend::ForceLand);
    ASSERT_NE(nullptr, goal.GetNewPlan(Defend::ForceLand).Get());
    EXPECT_EQ(Defend::EnterPlanKind, goal.GetNewPlan(Defend::ForceLand)->GetKind());
    // The slot for the new plan must be empty when SetPlan is called. A second call throws instead
    // of replacing a plan that may still be waiting for its score.
    EXPECT_EQ(L"We shouldn't be overwriting defend plans.", ThrownMessage([&goal] { goal.SetPlan(Defend::ForceLand); }));
}

TEST_F(RMAIGoalDefendTest, ShouldCarryOutOnlyANewPlanItsEvaluationKept)
{
    Defend& goal = DefendFort();
    Defender(goal, 20, 10, VX5Vector(30.0f, 0.0f));
    // The turn at this stage chooses the modes, makes the plan and then waits for the scores,
    // which leaves the new plan in its slot for the steps below.
    goal.SetStage(Defend::StageModes);
    goal.Think(0.0f);
    ASSERT_EQ(Defend::StageWaitScores, goal.GetStage());
    const RMAIGoal::PlanLink made = goal.GetNewPlan(Defend::ForceLand);
    ASSERT_TRUE(made.IsValid());
    // The evaluation fails the plan once the force no longer retreats.
    made->SetState(RMAIPlan::StateFailed);
    // Emptying the list of pending plans ends the wait, as nothing is left to be scored. Two more
    // turns bring the goal back to the watch stage.
    goal.GetPendingPlans().clear();
    goal.Think(0.0f);
    goal.Think(0.0f);
    EXPECT_EQ(Defend::StageWatch, goal.GetStage());
    // The failed plan is destroyed and both slots are empty. It did not become the current plan,
    // and the free slot lets the next round call SetPlan without an error.
    EXPECT_FALSE(made.IsValid());
    EXPECT_EQ(nullptr, goal.GetNewPlan(Defend::ForceLand).Get());
    EXPECT_EQ(nullptr, goal.GetCurrentPlan(Defend::ForceLand).Get());
}

TEST_F(RMAIGoalDefendTest, ShouldWrapAPlanErrorWithTheFactionAndTheBase)
{
    Defend& goal = DefendFort();
    Defender(goal, 20, 10, VX5Vector(30.0f, 0.0f));
    // This plan fills the slot, so the one that the turn tries to make hits the overwriting error.
    // The wrapper adds the faction and base ids and keeps the original text on the second line.
    goal.SetPlan(Defend::ForceLand);
    goal.SetStage(Defend::StageModes);
    EXPECT_EQ(L"Error making defend plan. Faction: 2, Base: 600\nWe shouldn't be overwriting defend plans.",
              ThrownMessage([&goal] { goal.Think(0.0f); }));
}

TEST_F(RMAIGoalDefendTest, ShouldAskMoreOfTheLandForceAgainstALargerRealm)
{
    RMCity& city = OwnCity();
    Defend& goal = DefendCity(city);
    EXPECT_FLOAT_EQ(1.0f, goal.GetThreatFactor());
    // The computer faction holds one city. The player goes from none to eleven (700 to 710) and
    // then to twenty-one (711 to 720), and the factor rises from 1 to 1.5 to 2.
    for (uint32_t id = 700; id < 711; ++id)
        CityOf(Player, id);
    EXPECT_FLOAT_EQ(1.5f, goal.GetThreatFactor());
    for (uint32_t id = 711; id < 721; ++id)
        CityOf(Player, id);
    EXPECT_FLOAT_EQ(2.0f, goal.GetThreatFactor());
}

TEST_F(RMAIGoalDefendTest, ShouldScoreGarrisonCandidatesAndSurplusBrigades)
{
    RMCity& city = OwnCity();
    Defend& goal = DefendCity(city);
    // The offset of 3 and 4 puts the brigade 5 away from the city, the amount taken off the score.
    // Altogether that is 2.5 + 5 - 5 = 2.5.
    RMBrigade& tired = BrigadeOf(Own, 20, VX5Vector(3.0f, 4.0f));
    tired.morale = 0.5f;
    tired.cargo[RMCmdObject::CargoSupplies].amount = 5.0f;
    EXPECT_FLOAT_EQ(10.0f * 0.25f + 0.25f * 20.0f - 5.0f, Defend::ScoreGarrisonCandidate(&goal, nullptr, &tired));
    // Even the smallest melee time rules a brigade out as a garrison candidate, and so does being
    // a general. Neither is a deduction: the score drops straight to ScoreUnfit.
    tired.meleeTimer = 0.01f;
    EXPECT_FLOAT_EQ(Defend::ScoreUnfit, Defend::ScoreGarrisonCandidate(&goal, nullptr, &tired));
    RMBrigade& general = General(21);
    EXPECT_FLOAT_EQ(Defend::ScoreUnfit, Defend::ScoreGarrisonCandidate(&goal, nullptr, &general));

    RMBrigade& inside = Garrison(city, 22);
    EXPECT_FLOAT_EQ(0.0f, Defend::ScoreSurplusBrigade(&goal, nullptr, &inside));
    EXPECT_FLOAT_EQ(Defend::ScoreUnfit, Defend::ScoreSurplusBrigade(&goal, nullptr, &tired));
    // The flag sits on the brigade's type, not on the brigade, so it is changed after the check
    // that expects this brigade to be fit for disbanding.
    TypeOf(inside).disbandable = false;
    EXPECT_FLOAT_EQ(Defend::ScoreUnfit, Defend::ScoreSurplusBrigade(&goal, nullptr, &inside));
}

TEST_F(RMAIGoalDefendTest, ShouldStopBalancingWhenNoSurplusBrigadeCanGo)
{
    // Short of food, over its allowance, and the land force's only brigade stands outside: it
    // scores below the floor, so the balance disbands nothing and ends.
    RMCity& city = OwnCity();
    Defend& goal = DefendCity(city);
    Garrison(city, 21);
    RMBrigade& outside = Defender(goal, 20);
    goal.BalanceGarrison();
    // The day of the check is recorded although nothing was disbanded, so a balance that finds no
    // candidate also waits before it tries again.
    EXPECT_FLOAT_EQ(10.0f, goal.GetLastGarrisonCheck());
    EXPECT_EQ(1u, goal.GetTaskForce(Defend::ForceLand)->CountBrigades(RMFactionTaskForce::SideLand));
    EXPECT_FALSE(outside.IsInContainer());
    // Checked at most every three days.
    SetDay(12.0f);
    goal.BalanceGarrison();
    EXPECT_FLOAT_EQ(10.0f, goal.GetLastGarrisonCheck());
}

TEST_F(RMAIGoalDefendTest, ShouldSendTheFittestOfTheLandForceIntoACityInUnrestUntilItsIncomeIsMet)
{
    // The city's income depends on this constant, which is set before GetIncome is read. The sizes
    // of the brigades below are then taken from the result, so the test does not rely on a
    // particular income.
    g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constincomepercitypopperday"))] = 0.05f;
    RMCity& city = OwnCity();
    city.captorFaction = Own;
    city.SetWalls(1.0f);
    city.totnatpop = 1000;
    city.unrest = 10.0f;
    city.rebellionDelay = 10.0f;
    const uint32_t income = city.GetIncome();
    // The second brigade has income - 1 units. An income of 1 would leave it empty, and 0 would
    // wrap round, because the number is unsigned.
    ASSERT_GT(income, 1u);
    Defend& goal = DefendCity(city);
    // Scored by their distance: the nearest two fill the income; the third would, but is not
    // needed; one is too far and one has just fought.
    RMBrigade& nearest = Defender(goal, 20, 1, VX5Vector(3.0f, 4.0f));
    RMBrigade& next = Defender(goal, 21, income - 1, VX5Vector(30.0f, 40.0f));
    RMBrigade& spare = Defender(goal, 22, income, VX5Vector(60.0f, 80.0f));
    RMBrigade& far = Defender(goal, 23, income, VX5Vector(600.0f, 0.0f));
    RMBrigade& fighting = Defender(goal, 24, income, VX5Vector(3.0f, 4.0f));
    fighting.meleeTimer = 0.01f;

    // The nearest brigade brings 1 unit and the next, 50 away, brings income - 1, which together
    // make exactly the income. The spare one, 100 away, could fill it alone but comes too late in
    // the order.
    goal.BalanceGarrison();
    const RMFactionTaskForce* land = goal.GetTaskForce(Defend::ForceLand).Get();
    ASSERT_NE(nullptr, land);
    EXPECT_EQ(3u, land->CountBrigades(RMFactionTaskForce::SideLand));
    for (const RMBrigade* kept : {&spare, &far, &fighting})
        EXPECT_EQ(land, kept->taskForce.Get()) << kept->GetID();
    for (const RMBrigade* sent : {&nearest, &next})
    {
        // Each brigade sent leaves the land force for a task force of its own, run by a separate
        // offense goal under the defend goal. That goal orders it to enter the city as a
        // reinforcement and is not to be interrupted.
        const RMFactionTaskForce* own = sent->taskForce.Get();
        ASSERT_NE(nullptr, own) << sent->GetID();
        EXPECT_NE(land, own);
        EXPECT_EQ(1u, own->CountBrigades(RMFactionTaskForce::SideLand));
        const auto* offense = dynamic_cast<const RMAIGoalOffense*>(own->GetGoal().Get());
        ASSERT_NE(nullptr, offense) << sent->GetID();
        EXPECT_EQ(&goal, offense->GetParent().Get());
        EXPECT_EQ(RMEntityCommandType::CommandEnter, offense->GetCommand());
        EXPECT_EQ(&city, offense->GetTarget()->GetObject().Get());
        EXPECT_TRUE(offense->IsReinforcement());
        EXPECT_TRUE(offense->GetDontInterrupt());
    }
}

TEST_F(RMAIGoalDefendTest, ShouldWriteTheBaseTheForcesAndTheirModesInTheDebugText)
{
    RMCity& city = OwnCity();
    Defend& goal = DefendCity(city);
    Defender(goal, 20);
    std::string text;
    goal.GetDebugText(text);
    // The modes have not been worked out yet, so the threats are zero and both forces show 2, the
    // starting retreat. The task force line appears just for a force that has one, so the water
    // part lacks it.
    const std::string expected = std::to_string(goal.GetId()) + " - Defend\n" + "Base: 500 - " +
                                 VX5ToNarrow(city.GetDisplayName().Expand()) + "\n" +
                                 "land threat: 0.00, num enemies: 0\n"
                                 "land mode: 2 (combat goal: 0)\n"
                                 "Taskforce: 1, 10.00\n"
                                 "water threat: 0.00, num enemies: 0\n"
                                 "water mode: 2 (combat goal: 0)\n";
    EXPECT_EQ(expected, text);
}

class RMAIGoalDefendSaved : public RMAIGoalDefendTest
{
protected:
    // The manager's record of the city names no goal: a loaded goal links to it.
    RMAIDefenseWorld::Target& ManagedCity(RMCity& city)
    {
        // Loading links the goal to the defense manager's record of its base, so the manager has
        // to exist before Load is called.
        Manager& manager = MakeManager();
        return TargetOf(manager, city);
    }
    static std::unique_ptr<VX5XMLTree> Saved(const Defend& goal)
    {
        auto element = std::make_unique<VX5XMLTree>(L"aigoal");
        goal.Save(*element);
        return element;
    }
    // The goal and its combat goals go, and the ids of their points are free for the loaded ones.
    void Forget(Defend& goal)
    {
        // The ids are gathered first because the points cannot be read once their goals are
        // removed. The combat goals are listed as well, since they have points of their own.
        std::vector<uint32_t> ids;
        std::vector<RMAIGoal::GoalLink> gone{goal.GetSelf()};
        for (int32_t force = Defend::ForceLand; force < Defend::ForceCount; ++force)
            if (goal.GetCombatGoal(force).IsValid())
                gone.push_back(goal.GetCombatGoal(force));
        for (const RMAIGoal::GoalLink& link : gone)
            for (const RMAIPointOfInterest* poi : link->GetPOIs())
                ids.push_back(poi->GetId());
        for (const RMAIGoal::GoalLink& link : gone)
            Computer().RemoveGoal(link);
        // The saved points come back under their old ids, which therefore have to be given back to
        // the faction before the load.
        for (uint32_t id : ids)
            Computer().ReleaseId(id);
    }
    Defend* Load(const VX5XMLTree& element)
    {
        // The goal is created without a holding, so whatever it knows afterwards came from the
        // saved element. If Load throws, the goal is still in the faction's list and has to be
        // removed there.
        auto* goal = new Defend(&Computer(), RMAIGoal::GoalLink());
        goal->Load(element);
        return goal;
    }
};

TEST_F(RMAIGoalDefendSaved, ShouldReadBackItsBaseForcesPlacesAndCombatGoal)
{
    RMCity& city = OwnCity();
    RMEntityFort& fort = FortOf(Own, 600);
    Target& record = ManagedCity(city);
    Defend& goal = DefendCity(city);
    goal.AddDefendTarget(Link(fort));
    // This is not the default for the city, so finding it after the load proves that the flag was
    // saved.
    goal.SetDefendWater(true);
    Defender(goal, 20);
    Enemy(goal, 30, VX5Vector(5.0f, 0.0f), 5);
    goal.SetStage(Defend::StageModes);
    goal.Think(0.0f);
    ASSERT_TRUE(goal.GetCombatGoal(Defend::ForceLand).IsValid());
    // The id is kept because the goal is about to go. The task force itself belongs to the faction
    // and outlives the goal, and the loaded goal finds it again by this id.
    const uint32_t landId = goal.GetTaskForce(Defend::ForceLand)->GetId();
    const auto element = Saved(goal);
    Forget(goal);

    Defend* loaded = Load(*element);
    ASSERT_NE(nullptr, loaded->GetTargetPOI().Get());
    EXPECT_EQ(&city, loaded->GetForceBase().Get());
    EXPECT_TRUE(loaded->DefendsWater());
    ASSERT_EQ(2u, loaded->GetDefendTargets().size());
    EXPECT_EQ(&fort, loaded->GetDefendTargets().back()->GetObject().Get());
    ASSERT_NE(nullptr, loaded->GetTaskForce(Defend::ForceLand).Get());
    EXPECT_EQ(landId, loaded->GetTaskForce(Defend::ForceLand)->GetId());
    EXPECT_EQ(nullptr, loaded->GetTaskForce(Defend::ForceWater).Get());
    const auto* combat = dynamic_cast<const RMAIGoalCombat*>(loaded->GetCombatGoal(Defend::ForceLand).Get());
    ASSERT_NE(nullptr, combat);
    EXPECT_EQ(loaded, combat->GetParent().Get());
    EXPECT_EQ(nullptr, loaded->GetCombatGoal(Defend::ForceWater).Get());
    // The stage is not resumed: the goal was saved past the modes stage but starts again by
    // watching with a recompute due, so modes and plans are worked out afresh.
    EXPECT_EQ(Defend::StageWatch, loaded->GetStage());
    EXPECT_TRUE(loaded->NeedsRecompute());
    // Loading also fills the manager's record, which named no goal before, and marks its goal as
    // running.
    EXPECT_EQ(loaded, record.goal.Get());
    EXPECT_EQ(Target::StatusGoalRuns, record.status);
}

// What a saved goal lacks when it is read back.
enum class Lack
{
    ForceBase,
    TaskForce,
    WaterTaskForce,
    DefendTarget
};

struct LoadErrorCase
{
    const char* name;
    Lack lack;
    const wchar_t* message;
};

class RMAIGoalDefendLoadErrors : public RMAIGoalDefendSaved, public testing::WithParamInterface<LoadErrorCase>
{
};

TEST_P(RMAIGoalDefendLoadErrors, ShouldNameWhatTheSavedGoalLacks)
{
    const LoadErrorCase& c = GetParam();
    RMCity& city = OwnCity();
    ManagedCity(city);
    Defend& goal = DefendCity(city);
    Defender(goal, 20);
    // The goal needs a ship as well as a land brigade so that both task forces are saved and
    // either of them can be the one that is lost.
    RMBrigade& ship = Ship(21);
    ship.faction = Own;
    goal.AddBrigade(&ship);
    // The base is taken away before saving, so the element never names one. The other cases save a
    // complete goal and spoil something afterwards.
    if (c.lack == Lack::ForceBase)
        goal.DeletePOI(goal.GetTargetPOI());
    const auto element = Saved(goal);
    if (c.lack == Lack::DefendTarget)
    {
        // An extra target is written after the save, with an id that none of the points has.
        uint32_t stray = 999;
        VX5Serializer<uint32_t>().Bind(stray)->SaveChild(L"defendtarget", *element);
    }
    const int32_t lostForce = c.lack == Lack::WaterTaskForce ? Defend::ForceWater : Defend::ForceLand;
    // The link is fetched while the goal still exists, and the task force is removed after Forget,
    // which leaves the saved id pointing at nothing. The two other cases do not use it.
    const RMAIGoal::TaskForceLink lost = goal.GetTaskForce(lostForce);
    Forget(goal);
    if (c.lack == Lack::TaskForce || c.lack == Lack::WaterTaskForce)
        Computer().RemoveTaskForce(lost);
    EXPECT_EQ(c.message, ThrownMessage([this, &element] { Load(*element); }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIGoalDefendLoadErrors,
    testing::Values(LoadErrorCase{"ForceBase", Lack::ForceBase, L"Error loading defend goal. Force base not found."},
                    LoadErrorCase{"TaskForce", Lack::TaskForce, L"Error loading defend goal. Task force not found."},
                    LoadErrorCase{"WaterTaskForce", Lack::WaterTaskForce,
                                  L"Error loading defend goal. Task force not found."},
                    LoadErrorCase{"DefendTarget", Lack::DefendTarget,
                                  L"Error loading defend goal. Defend target poi not found."}),
    [](const testing::TestParamInfo<LoadErrorCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalDefendSaved, ShouldRefuseToLinkARecordThatAnotherGoalHolds)
{
    RMCity& city = OwnCity();
    Target& record = ManagedCity(city);
    RMTestGoal& other = MakeGoal(RMAIGoal::GoalOffense);
    record.goal = other.GetSelf();
    Defend& goal = DefendCity(city);
    const std::wstring expected = L"Error linking defend goal (" + std::to_wstring(goal.GetId()) + L") to faction (" +
                                  VX5ToWide(Computer().GetTypeName()) + L"). Target (500) already has goal " +
                                  std::to_wstring(other.GetId()) + L".";
    // A record that already has a goal is not taken over. The error names both goals and the
    // target, and it must be raised before the record changes hands.
    EXPECT_EQ(expected, ThrownMessage([&goal] { goal.LinkToFaction(); }));
}

TEST_F(RMAIGoalDefendSaved, ShouldLeaveNoGoalBehindWhenTheLinkIsRefused)
{
    RMCity& city = OwnCity();
    Target& record = ManagedCity(city);
    Defend& goal = DefendCity(city);
    Defender(goal, 20);
    Enemy(goal, 30, VX5Vector(5.0f, 0.0f), 5);
    goal.SetStage(Defend::StageModes);
    goal.Think(0.0f);
    ASSERT_TRUE(goal.GetCombatGoal(Defend::ForceLand).IsValid());
    const auto element = Saved(goal);
    Forget(goal);
    record.goal = MakeGoal(RMAIGoal::GoalOffense).GetSelf();
    // The count is taken after the old goals are gone and the rival goal is made, so it differs
    // from the later one just by what the failed load leaves behind.
    const size_t before = Computer().GetGoals().size();
    auto* loaded = new Defend(&Computer(), RMAIGoal::GoalLink());
    const RMAIGoal::GoalLink self = loaded->GetSelf();
    // ThrownMessage gives "(nothing thrown)" when the call succeeds, so any other text means that
    // the load did fail.
    EXPECT_NE(L"(nothing thrown)", ThrownMessage([loaded, &element] { loaded->Load(*element); }));
    Computer().RemoveGoal(self);
    // The saved goal had a combat goal, which loading reads back as a child. An equal count shows
    // that neither of the two stays in the faction's list.
    EXPECT_EQ(before, Computer().GetGoals().size());
}

// The manager's defend radius narrows by the days the city's defend goal has gone without a
// fight: an enemy 8 away keeps the defend task while the radius and its margin of 3 reach it.
struct QuietCase
{
    float quietDays;
    int32_t task;
};

class RMAIGoalDefendQuiet : public RMAIGoalDefendTest, public testing::WithParamInterface<QuietCase>
{
};

// After 24 quiet days the radius is 30 - 24 = 6, and with the margin it reaches 9, past the enemy
// at 8. After 25 days it reaches exactly 8, which is no longer enough, so the task lapses.
TEST_P(RMAIGoalDefendQuiet, ShouldNarrowTheManagersDefendRadiusTheLongerItGoesWithoutAFight)
{
    const QuietCase& c = GetParam();
    RMCity& city = OwnCity();
    Manager& manager = MakeManager();
    Target& record = TargetOf(manager, city);
    Defend& goal = DefendCity(city);
    goal.SetLastCombatDay(Defend::ForceLand, 10.0f - c.quietDays);
    // Both forces get the same day, so the quiet time is the same whichever of them fought last.
    goal.SetLastCombatDay(Defend::ForceWater, 10.0f - c.quietDays);
    record.goal = goal.GetSelf();
    RMBrigade& enemy = BrigadeOf(Player, 30, VX5Vector(8.0f, 0.0f));
    // The enemy is made known to the manager, not to the goal, as it is the manager that assesses
    // the city here. The goal supplies the quiet days through the record's link.
    manager.AddObjectPOI(Link(enemy), false, nullptr, nullptr);
    manager.AssessTarget(POIOf(manager, city));
    EXPECT_FLOAT_EQ(30.0f - c.quietDays, record.defendRadius);
    EXPECT_EQ(c.task, record.task);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMAIGoalDefendQuiet,
                         testing::Values(QuietCase{24.0f, Target::TaskDefend}, QuietCase{25.0f, Target::TaskNone}));

TEST_F(RMAIGoalDefendSaved, ShouldRaiseAScriptErrorWithoutADefenseManager)
{
    RMCity& city = OwnCity();
    Defend& goal = DefendCity(city);
    EXPECT_THROW(goal.LinkToFaction(), VX5ScriptException);
    // The refused link leaves the goal unchanged, so a second call fails in the same way and its
    // message can be read.
    EXPECT_EQ(L"Faction does not have defense manager goal.", ThrownMessage([&goal] { goal.LinkToFaction(); }));
}
} // namespace
