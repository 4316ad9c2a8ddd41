// Tests of the raid goal: its making and end, the stages and modes of its think, when it stays and when it goes home, and its saved form.
#include "game/factions/ai/RMAIGoalRaid.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalRaidFixture.h"
#include "support/ThrownMessage.h"
#include "vx5/xml/VX5XMLTree.h"
#include "support/XMLChildNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs the raid goal through its life: claiming the node, gathering, marching, raiding,
// retreating, ending, and being saved and loaded. A raid's mode says what it is about and its
// stage says which part of the think comes next; most tests set both through Running() and then
// call Think() or SelectTarget() once to see where the raid goes. Node, home city, task force and
// defense manager keep links to or from the raid, and several tests check that these are made and
// released together. Tests that plan for real also have to update the target manager and finish
// path requests between thinks.
class RMAIGoalRaidTest : public RMAIRaidWorld
{
protected:
    // A raid with a task force of one land fighter at the position, in the mode and stage.
    Raid& Running(int32_t mode, int32_t stage, const VX5Vector& at = At(-20.0f, 0.0f))
    {
        // The force has to exist before the raid thinks, because a raid past gathering without a
        // force ends at once. By default it stands 20 west of the node, outside the distance of 10
        // that counts as having arrived.
        Raid& raid = MakeRaid();
        Force(raid, {&Raider(10, at)});
        raid.SetMode(mode);
        raid.SetStage(stage);
        return raid;
    }
    // The raid thinks until it leaves the stage (at most the frames).
    void ThinkWhile(Raid& raid, int32_t stage, int frames = 20)
    {
        // The stage is checked before each think, so a raid that is already elsewhere does not
        // think at all. Running out of frames is not reported, which is why callers check the
        // stage afterwards. The target manager is not updated here, so stages that wait for scores
        // do not get on with this helper.
        for (int frame = 0; frame < frames && raid.GetStage() == stage; ++frame)
        {
            raid.Think(0.0f);
            FinishRequests();
        }
    }
    // A plan of one step: the brigade's point moves to the node; scored and in the raid's scored plans.
    RMAIGoal::PlanLink ScoredPlan(Raid& raid, const RMBrigade& brigade, float score)
    {
        // The plan has no scoring function, so its score can be chosen freely by the test.
        auto* plan = new RMAIPlan(nullptr, raid.GetSelf(), "test", Raid::KindTarget);
        // The step gets a real move command because some of these plans are carried out and not
        // just compared.
        plan->AddStep(new RMAISubPlan(raid.FindObjectPOI(static_cast<int32_t>(brigade.GetID())), raid.GetNodePOI(),
                                      raid.MakeStepCommand("move", nullptr, node.position, VX5Vector()), false,
                                      Raid::StepRange));
        // The plan is handed to the target manager first and then marked as evaluated by hand, in
        // place of a real scoring. CollectScoredPlans() can then move it over to the raid's scored
        // plans.
        const RMAIGoal::PlanLink link = TargetManager().AddPlan(plan, true);
        plan->SetState(RMAIPlan::StateEvaluated);
        plan->SetScore(score);
        raid.CollectScoredPlans();
        return link;
    }
    // A raid made for loading, loaded from the element.
    Raid& Loaded(const VX5XMLTree& element)
    {
        // The short constructor makes an empty raid that waits for Load() to give it a node, a
        // home and a force.
        Raid& raid = *new Raid(&Computer(), {});
        raid.Load(element);
        return raid;
    }
    // The saved raid without its points: their ids stay taken in the faction that saved them.
    static std::unique_ptr<VX5XMLTree> WithoutPOIs(const VX5XMLTree& element)
    {
        // Everything except the point elements is cloned, plain values as well as subtrees, so the
        // copy does not depend on the element it came from.
        auto copy = std::make_unique<VX5XMLTree>(element.GetName().c_str());
        for (const VX5XMLElement* child : element.GetChildren())
        {
            // The cast only gets at AsTree(); the child is not changed. Children that are not
            // trees give null here and are copied.
            const VX5XMLTree* tree = const_cast<VX5XMLElement*>(child)->AsTree();
            if (tree == nullptr || tree->GetName() != L"poi")
                copy->AddChild(child->Clone());
        }
        return copy;
    }
};

TEST_F(RMAIGoalRaidTest, ShouldStartGatheringWithTheNodeAndHomeInMindAndTheNodeTaken)
{
    // Making the raid already claims the node and sets up its points for node and home. Until
    // something else is chosen, reinforcements are to gather at the home's point.
    Raid& raid = MakeRaid();
    EXPECT_EQ(Raid::StageGatherForces, raid.GetStage());
    EXPECT_EQ(Raid::ModeGatherForces, raid.GetMode());
    EXPECT_EQ(&raid, node.raider.Get());
    ASSERT_NE(nullptr, raid.GetNodePOI().Get());
    EXPECT_EQ(NodeId, raid.GetNodePOI()->GetObject()->GetID());
    ASSERT_NE(nullptr, raid.GetHomePOI().Get());
    EXPECT_EQ(HomeId, raid.GetHomePOI()->GetObject()->GetID());
    EXPECT_EQ(&home, raid.GetForceBase().Get());
    EXPECT_EQ(raid.GetHomePOI().Get(), raid.GetReinforcementPOI().Get());
    EXPECT_EQ(RMAIGoal::GoalRaid, raid.GetGoalType());
}

TEST_F(RMAIGoalRaidTest, ShouldStartALoadingRaidInTheMonitorStageMovingToTheNode)
{
    // Compared with a raid made for the defense manager, this one starts in another stage and mode
    // and leaves the node unclaimed. Both values are what a saved raid falls back on when its
    // element does not say otherwise.
    Raid& raid = *new Raid(&Computer(), {});
    EXPECT_EQ(Raid::StageMonitor, raid.GetStage());
    EXPECT_EQ(Raid::ModeMoveNode, raid.GetMode());
    EXPECT_EQ(nullptr, raid.GetNode());
    EXPECT_EQ(nullptr, raid.GetTaskForceLink().Get());
    EXPECT_EQ(nullptr, node.raider.Get());
}

TEST_F(RMAIGoalRaidTest, ShouldReleaseTheForceAndTheNodeWhenItGoes)
{
    Raid& raid = MakeRaid();
    RMFactionTaskForce& force = Force(raid, {&Raider(10, At(-20.0f, 0.0f))});
    ASSERT_EQ(&raid, force.GetGoal().Get());
    // Removing the goal destroys the raid while the force and the node live on, so both of their
    // links to it must be empty afterwards.
    Computer().RemoveGoal(raid.GetSelf());
    EXPECT_EQ(nullptr, force.GetGoal().Get());
    EXPECT_EQ(nullptr, node.raider.Get());
}

TEST_F(RMAIGoalRaidTest, ShouldAnswerTheFrameworkByModeAndStage)
{
    Raid& land = MakeRaid(false);
    EXPECT_TRUE(land.AcceptsJoin(nullptr));
    // The first raid still holds the node, so the claim is cleared by hand before a second raid is
    // made on it.
    node.raider = {};
    Raid& sea = MakeRaid(true);
    EXPECT_FALSE(sea.AcceptsJoin(&land));
    for (int32_t mode = 0; mode < Raid::ModeCount; ++mode)
    {
        land.SetMode(mode);
        // Retreat is the one mode in which fresh brigades are not wanted, since the raid is on its
        // way to end.
        EXPECT_EQ(mode != Raid::ModeRetreat, land.WantsReinforcements()) << Raid::GetModeName(mode);
    }
    // Planning is stages 2 to 5; only stage 7 is complete.
    for (int32_t stage = Raid::StageGatherForces; stage <= Raid::StageAdopt; ++stage)
    {
        land.SetStage(stage);
        EXPECT_EQ(stage >= 2 && stage <= 5, land.IsPlanning()) << stage;
        EXPECT_EQ(stage == Raid::StageFinished, land.IsPlanComplete()) << stage;
    }
    // The loop leaves the raid in its last stage, so this shows the reset taking it all the way
    // back to the start of planning. Gathering is not repeated.
    land.ResetPlanStage();
    EXPECT_EQ(Raid::StageStartPlanning, land.GetStage());
    EXPECT_EQ(nullptr, land.GetTaskForce(1).Get());
}

TEST_F(RMAIGoalRaidTest, ShouldNameTheModesAsSavedGamesDo)
{
    // The position in this list is the number of the mode, and names and numbers have to convert
    // both ways because saved games hold the name. A number out of range gives an empty name. The
    // search is case-sensitive, so "Raid" finds nothing and gives -1.
    const char* const names[] = {"gatherforces", "movenode", "raid", "retreat"};
    for (int32_t mode = 0; mode < Raid::ModeCount; ++mode)
    {
        EXPECT_STREQ(names[mode], Raid::GetModeName(mode));
        EXPECT_EQ(mode, Raid::FindMode(names[mode]));
    }
    EXPECT_STREQ("", Raid::GetModeName(4));
    EXPECT_EQ(-1, Raid::FindMode("Raid"));
}

TEST_F(RMAIGoalRaidTest, ShouldEndWhenTheHomeWasLostBeforeGathering)
{
    Raid& raid = MakeRaid();
    // The city changes hands after the raid was made but before its first think, so the loss has
    // to be noticed during gathering.
    home.faction = Player;
    raid.Think(0.0f);
    EXPECT_EQ(nullptr, raid.GetHome().Get());
    EXPECT_EQ(nullptr, raid.GetHomePOI().Get());
    EXPECT_EQ(Raid::StageFinished, raid.GetStage());
    // The first think moves the raid to its last stage; it takes this second one before the goal
    // reports itself finished.
    raid.Think(0.0f);
    EXPECT_TRUE(raid.IsFinished());
}

TEST_F(RMAIGoalRaidTest, ShouldCancelWhenTheHomeGivesNoBrigades)
{
    // The home city has no garrison in this test, so the first think finds nothing to send and the
    // raid ends with its reason in the debug output.
    Raid& raid = MakeRaid();
    raid.Think(0.0f);
    EXPECT_EQ(Raid::StageFinished, raid.GetStage());
    EXPECT_EQ("** Raid Cancelled. Could not find reinforcements\n", DebugOutput().Text());
}

TEST_F(RMAIGoalRaidTest, ShouldTakeTheHomesBrigadesAsReinforcementsAndSetOut)
{
    // The home has to be able to feed the brigades it sends, so it is stocked before the raid
    // first thinks.
    home.cargo[RMCmdObject::CargoSupplies].amount = 1000.0f;
    Garrison(home, 11, 10);
    Garrison(home, 12, 10);
    // The wanted threat of 15 is more than the 10 of a single brigade of ten units, and the home
    // has two of them.
    node.raidThreat = 15.0f;
    // The threat remembered from before must be cleared when the raid sets out. The node keeps the
    // largest threat met, so an old 3 would otherwise hide a smaller one met on this raid.
    node.SetLastThreat(3.0f);
    Raid& raid = MakeRaid();
    raid.Think(0.0f);
    EXPECT_EQ(Raid::StageMonitor, raid.GetStage());
    EXPECT_EQ(Raid::ModeMoveNode, raid.GetMode());
    EXPECT_FALSE(raid.GetReinforcements().empty());
    EXPECT_FLOAT_EQ(0.0f, node.GetLastThreat());
    EXPECT_EQ("", DebugOutput().Text());
}

class RMAIGoalRaidLostForce : public RMAIGoalRaidTest, public testing::WithParamInterface<int32_t>
{
};

// Without a force the planning stages fall back to monitoring, which ends the raid at once.
TEST_P(RMAIGoalRaidLostForce, ShouldEndInTheSameThinkWhenTheForceIsGone)
{
    Raid& raid = MakeRaid();
    // The mode has to be past gathering: in that mode the monitor stage would send the raid back
    // to gather instead of ending it.
    raid.SetMode(Raid::ModeMoveNode);
    raid.SetStage(GetParam());
    raid.Think(0.0f);
    EXPECT_EQ(Raid::StageFinished, raid.GetStage());
}

INSTANTIATE_TEST_SUITE_P(Stages, RMAIGoalRaidLostForce,
                         testing::Values(RMAIGoalRaid::StageStartPlanning, RMAIGoalRaid::StageRegisterTargets,
                                         RMAIGoalRaid::StagePlan, RMAIGoalRaid::StageWaitScores,
                                         RMAIGoalRaid::StageChoose, RMAIGoalRaid::StageMonitor,
                                         RMAIGoalRaid::StageRegions, RMAIGoalRaid::StageWaitRescores,
                                         RMAIGoalRaid::StageAdopt, RMAIGoalRaid::StageFinished));

TEST_F(RMAIGoalRaidTest, ShouldEndWhenTheForceLosesItsLastBrigadeWhilePlanning)
{
    Raid& raid = MakeRaid();
    RMBrigade& brigade = Raider(10, At(-20.0f, 0.0f));
    Force(raid, {&brigade});
    raid.SetMode(Raid::ModeMoveNode);
    raid.SetStage(Raid::StageWaitScores);
    // The raid still has a task force here, but the force is empty. The check has to come before
    // the wait for scores, since no scores are on their way and the raid would stay in that stage.
    DropBrigade(brigade);
    raid.Think(0.0f);
    EXPECT_EQ(Raid::StageFinished, raid.GetStage());
}

TEST_F(RMAIGoalRaidTest, ShouldDropATaskForceThatAnotherGoalCommands)
{
    Raid& raid = Running(Raid::ModeMoveNode, Raid::StageWaitScores);
    RMTestGoal& other = MakeGoal(RMAIGoal::GoalHoldGround);
    // The force now answers to another goal, so the raid gives up its link in the next think and
    // leaves the force to its new commander.
    raid.GetTaskForceLink()->SetGoal(other.GetSelf());
    raid.Think(0.0f);
    EXPECT_EQ(nullptr, raid.GetTaskForceLink().Get());
}

TEST_F(RMAIGoalRaidTest, ShouldMarkTheNodeRaidedWhileTheForceIsOutAndNotRetreating)
{
    SetDay(12.0f);
    Raid& raid = Running(Raid::ModeMoveNode, Raid::StageWaitScores);
    raid.Think(0.0f);
    // The first think stamps the node with day 12. On day 13 the raid is in retreat, so the node
    // keeps the older day although the force is still out.
    EXPECT_FLOAT_EQ(12.0f, node.GetLastRaid());
    SetDay(13.0f);
    raid.SetMode(Raid::ModeRetreat);
    raid.Think(0.0f);
    EXPECT_FLOAT_EQ(12.0f, node.GetLastRaid());
}

struct EnemyCase
{
    const char* name;
    float distance;
    float morale;
    bool counted;
};

class RMAIGoalRaidEnemies : public RMAIGoalRaidTest, public testing::WithParamInterface<EnemyCase>
{
};

TEST_P(RMAIGoalRaidEnemies, ShouldCountEnemiesCloserThanSixteenThatStillStand)
{
    const EnemyCase& c = GetParam();
    // The force stands 40 from the node, so the rules for arriving there do not interfere with the
    // count.
    Raid& raid = Running(Raid::ModeMoveNode, Raid::StageMonitor, At(-40.0f, 0.0f));
    RMBrigade& enemy = BrigadeOf(Player, 20, At(-40.0f + c.distance, 0.0f), 1);
    enemy.morale = c.morale;
    raid.AddObjectPOI(Link(enemy), false, nullptr, nullptr);
    // SelectTarget() is what fills the list of enemies, and it draws on the points the raid knows;
    // the enemy was therefore added as a point first.
    raid.SelectTarget();
    EXPECT_EQ(c.counted ? 1u : 0u, raid.GetEnemies().size());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMAIGoalRaidEnemies,
                         testing::Values(EnemyCase{"JustInside", 15.99f, 1.0f, true},
                                         EnemyCase{"AtSixteen", 16.0f, 1.0f, false},
                                         EnemyCase{"MoraleAboveATenth", 5.0f, 0.11f, true},
                                         EnemyCase{"MoraleExactlyATenth", 5.0f, 0.1f, false}),
                         [](const testing::TestParamInfo<EnemyCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalRaidTest, ShouldCountNeitherItsOwnNorHeldNorSeaBrigadesAsEnemies)
{
    // All four brigades stand 2 from the force, far inside the limit of 16, and have full morale.
    // Each is left out for its own reason: the owner, being held in a city, moving on water, or
    // being newly raised.
    Raid& raid = Running(Raid::ModeMoveNode, Raid::StageMonitor, At(-40.0f, 0.0f));
    RMBrigade& friendly = BrigadeOf(Own, 20, At(-38.0f, 0.0f), 1);
    RMBrigade& held = BrigadeOf(Player, 21, At(-38.0f, 0.0f), 1);
    Hold(home, held);
    RMBrigade& ship = BrigadeOf(Player, 22, At(-38.0f, 0.0f), 1);
    TypeOf(ship).waterunit = true;
    RMBrigade& fresh = BrigadeOf(Player, 23, At(-38.0f, 0.0f), 1);
    fresh.SetNewRecruit(true);
    for (const RMBrigade* brigade : {&friendly, &held, &ship, &fresh})
        raid.AddObjectPOI(Link(*brigade), false, nullptr, nullptr);
    raid.SelectTarget();
    EXPECT_TRUE(raid.GetEnemies().empty());
}

TEST_F(RMAIGoalRaidTest, ShouldKeepTheLargestThreatMetAtTheNode)
{
    node.SetLastThreat(2.0f);
    Raid& raid = Running(Raid::ModeMoveNode, Raid::StageMonitor, At(-40.0f, 0.0f));
    // One unit brings a threat of 1, which is below the remembered 2, so the node keeps the 2.
    raid.AddObjectPOI(Link(BrigadeOf(Player, 20, At(-30.0f, 0.0f), 1)), false, nullptr, nullptr);
    raid.SelectTarget();
    EXPECT_FLOAT_EQ(2.0f, node.GetLastThreat());
    // Four more units join the first one, which is still there: 1 + 4 = 5 is above 2 and replaces
    // it.
    raid.AddObjectPOI(Link(BrigadeOf(Player, 21, At(-30.0f, 0.0f), 4)), false, nullptr, nullptr);
    raid.SelectTarget();
    EXPECT_FLOAT_EQ(5.0f, node.GetLastThreat());
}

// A case starts from a force that would stay and spoils one thing: the food, the odds or the
// morale. Ten enemy units make even odds, so they do not affect the cases about food and morale.
struct StayCase
{
    const char* name;
    float foodDays;
    uint32_t enemyUnits;
    float morale;
    bool stays;
};

class RMAIGoalRaidStays : public RMAIGoalRaidTest, public testing::WithParamInterface<StayCase>
{
};

// The force of 10 units (threat 10) is attacked by an enemy close by but not engaged.
TEST_P(RMAIGoalRaidStays, ShouldStayOnlyWithFoodMoraleAndNoOverwhelmingThreat)
{
    // The force has ten units, so its threat is 10. Forty enemy units give 40 / 10 = 4, which is
    // still accepted, while 41 give 4.1 and send the raid home. Food works the other way round:
    // exactly 2 days are enough and 1.9 are not.
    const StayCase& c = GetParam();
    Raid& raid = MakeRaid();
    RMBrigade& brigade = Raider(10, At(-40.0f, 0.0f), 10, c.foodDays);
    brigade.morale = c.morale;
    Force(raid, {&brigade});
    raid.SetMode(Raid::ModeMoveNode);
    // At 12 the enemy weighs in fully.
    raid.AddObjectPOI(Link(BrigadeOf(Player, 20, At(-28.0f, 0.0f), c.enemyUnits)), false, nullptr, nullptr);
    raid.SelectTarget();
    EXPECT_EQ(c.stays ? Raid::ModeMoveNode : Raid::ModeRetreat, raid.GetMode());
    // A raid that turns home does not count as being in combat, even with the enemy 12 away, so
    // both answers follow the same value.
    EXPECT_EQ(c.stays, raid.IsInCombat());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMAIGoalRaidStays,
                         testing::Values(StayCase{"TwoDaysOfFood", 2.0f, 10, 1.0f, true},
                                         StayCase{"LessThanTwoDays", 1.9f, 10, 1.0f, false},
                                         StayCase{"RatioFour", 10.0f, 40, 1.0f, true},
                                         StayCase{"RatioAboveFour", 10.0f, 41, 1.0f, false},
                                         StayCase{"Shaken", 10.0f, 10, 0.4f, false}),
                         [](const testing::TestParamInfo<StayCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalRaidTest, ShouldStayInCombatWhenEngagedWhateverTheOdds)
{
    Raid& raid = MakeRaid();
    // Half a day of food and odds of 100 to 10 would each be reason enough to retreat. The melee
    // timer set next makes the force engaged, and that comes before both: a force already fighting
    // does not turn its back.
    RMBrigade& brigade = Raider(10, At(-40.0f, 0.0f), 10, 0.5f);
    brigade.meleeTimer = 0.1f;
    Force(raid, {&brigade});
    raid.SetMode(Raid::ModeMoveNode);
    raid.AddObjectPOI(Link(BrigadeOf(Player, 20, At(-35.0f, 0.0f), 100)), false, nullptr, nullptr);
    raid.SelectTarget();
    EXPECT_EQ(Raid::ModeMoveNode, raid.GetMode());
    EXPECT_TRUE(raid.IsInCombat());
}

// The text is the whole debug output expected, so an empty string also shows that no cancellation
// was reported.
struct ArrivalCase
{
    const char* name;
    float distance;
    bool targetValid;
    int32_t mode;
    const char* text;
};

class RMAIGoalRaidArrival : public RMAIGoalRaidTest, public testing::WithParamInterface<ArrivalCase>
{
};

TEST_P(RMAIGoalRaidArrival, ShouldRaidOrTurnBackOnceNearTheNode)
{
    // One building serves all cases: a mine at stage 2.0 is a valid target and the same mine at
    // 1.5 is not.
    const ArrivalCase& c = GetParam();
    // A mine that is not working yet is no target; a farm is.
    auto& target = Building<RMEntityMine>(600, Player, At(5.0f, 0.0f), c.targetValid ? 2.0f : 1.5f);
    AddTarget(target);
    // The distance runs west from the node, so at 30 the force stands where the home city is.
    Raid& raid = Running(Raid::ModeMoveNode, Raid::StageMonitor, At(-c.distance, 0.0f));
    // Far away, the target is only looked for among the points the raid has.
    raid.AddObjectPOI(Link(target), false, nullptr, nullptr);
    raid.SelectTarget();
    EXPECT_EQ(c.mode, raid.GetMode());
    EXPECT_EQ(c.text, DebugOutput().Text());
}

// Arrival means closer than 10: at 9.99 without a target the raid turns back, while at exactly 10
// it keeps marching and decides later. A valid target among the raid's points switches it to
// raiding even from 30 away.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIGoalRaidArrival,
    testing::Values(ArrivalCase{"NearWithTarget", 9.99f, true, RMAIGoalRaid::ModeRaid, ""},
                    ArrivalCase{"NearWithoutTarget", 9.99f, false, RMAIGoalRaid::ModeRetreat,
                                "** Raid Cancelled. No valid targets.\n"},
                    ArrivalCase{"AtTenWithoutTarget", 10.0f, false, RMAIGoalRaid::ModeMoveNode, ""},
                    ArrivalCase{"FarWithTargetInMind", 30.0f, true, RMAIGoalRaid::ModeRaid, ""}),
    [](const testing::TestParamInfo<ArrivalCase>& info) { return std::string(info.param.name); });

// Day 680 lies in the second year: 680 - 360 = 320, which is past 315 again, so the day is taken
// within its year. Day 315 itself still belongs to the time in which a sea raid may go on.
struct SeasonCase
{
    const char* name;
    bool amphibious;
    float day;
    int32_t mode;
};

class RMAIGoalRaidSeason : public RMAIGoalRaidTest, public testing::WithParamInterface<SeasonCase>
{
};

TEST_P(RMAIGoalRaidSeason, ShouldSendASeaRaidHomeInTheLastEighthOfTheYear)
{
    // The force stands 5 from the node and a farm is there to be raided, so the season is the only
    // thing that can change the mode.
    const SeasonCase& c = GetParam();
    SetDay(c.day);
    AddTarget(Building<RMEntityFarm>(600, Player, At(5.0f, 0.0f)));
    Raid& raid = MakeRaid(c.amphibious);
    Force(raid, {&Raider(10, At(-5.0f, 0.0f))});
    raid.SetMode(Raid::ModeRaid);
    raid.SelectTarget();
    EXPECT_EQ(c.mode, raid.GetMode());
}

// A year of 360 days: its last eighth starts after day 315 (3.5 quarters).
INSTANTIATE_TEST_SUITE_P(Cases, RMAIGoalRaidSeason,
                         testing::Values(SeasonCase{"SeaRaidInAutumn", true, 315.0f, RMAIGoalRaid::ModeRaid},
                                         SeasonCase{"SeaRaidLate", true, 316.0f, RMAIGoalRaid::ModeRetreat},
                                         SeasonCase{"SeaRaidLateInTheSecondYear", true, 680.0f,
                                                    RMAIGoalRaid::ModeRetreat},
                                         SeasonCase{"LandRaidLate", false, 316.0f, RMAIGoalRaid::ModeRaid}),
                         [](const testing::TestParamInfo<SeasonCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalRaidTest, ShouldRetreatWhenNoPlanIsLeftOutsideRetreat)
{
    // The raid is put into the choice stage with no scored plan to choose from. Outside retreat
    // this does not end it: the mode changes and planning starts again, now for the way home.
    Raid& raid = Running(Raid::ModeRaid, Raid::StageChoose);
    raid.Think(0.0f);
    EXPECT_EQ(Raid::ModeRetreat, raid.GetMode());
    EXPECT_EQ(Raid::StageStartPlanning, raid.GetStage());
    EXPECT_EQ("** Raid Retreating. No valid plans.\n", DebugOutput().Text());
}

TEST_F(RMAIGoalRaidTest, ShouldGiveUpOnTheSixthEmptyRetreatPass)
{
    // Already in retreat there is no other mode to fall back on, so empty passes are counted. Five
    // leave the raid waiting in the same stage without a message, and the sixth ends it within
    // that very think.
    Raid& raid = Running(Raid::ModeRetreat, Raid::StageChoose);
    for (uint32_t pass = 1; pass <= 5; ++pass)
    {
        raid.Think(0.0f);
        EXPECT_EQ(pass, raid.GetFailedPlanPasses());
        EXPECT_EQ(Raid::StageChoose, raid.GetStage());
        EXPECT_FALSE(raid.IsFinished());
    }
    EXPECT_EQ("", DebugOutput().Text());
    raid.Think(0.0f);
    EXPECT_EQ(Raid::StageFinished, raid.GetStage());
    EXPECT_TRUE(raid.IsFinished());
    EXPECT_EQ("** Raid Cancelled. No valid plans.\n", DebugOutput().Text());
}

// The plans test has a table type of the same name. Both are in unnamed namespaces, so the two do
// not meet when the tests are linked together.
struct ChoiceCase
{
    const char* name;
    int32_t mode;
    float active;
    float best;
    bool replaced;
};

class RMAIGoalRaidChoice : public RMAIGoalRaidTest, public testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(RMAIGoalRaidChoice, ShouldKeepTheRunningPlanUnlessTheBestBeatsItByAFifth)
{
    const ChoiceCase& c = GetParam();
    SetDay(3.0f);
    Raid& raid = Running(c.mode, Raid::StageChoose);
    const RMBrigade& brigade = *raid.GetTaskForceLink()->GetBrigades(0).front().Get();
    // The first plan is taken out of the scored plans and carried out before the second is made.
    // Left among the scored ones, it would stand for choice against itself.
    const RMAIGoal::PlanLink running = ScoredPlan(raid, brigade, c.active);
    raid.TakeScoredPlan(running);
    ASSERT_TRUE(raid.ImplementPlan(running));
    const RMAIGoal::PlanLink best = ScoredPlan(raid, brigade, c.best);
    raid.Think(0.0f);
    ASSERT_FALSE(raid.GetActivePlans().empty());
    EXPECT_EQ(c.replaced ? best.Get() : running.Get(), raid.GetActivePlans().front().Get());
    // A replaced plan is destroyed, so its link turns null; a plan that was kept must still be
    // there.
    EXPECT_EQ(c.replaced, running.Get() == nullptr);
    EXPECT_EQ(0u, raid.GetFailedPlanPasses());
    // Both days are set by the choice whether or not the running plan was replaced, so the next
    // planning is counted from here in either case.
    EXPECT_FLOAT_EQ(3.0f, raid.GetPlanDay());
    EXPECT_FLOAT_EQ(3.0f, raid.GetRetargetDay());
}

// A running score of 10 sets the bar at 10 * 1.2 = 12: a best of exactly 12 is not enough, while
// 12.5 is. At or below zero a fifth more means little, and there a small positive score takes
// over. In raid mode the running plan stays at the front as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMAIGoalRaidChoice,
    testing::Values(ChoiceCase{"WithinAFifth", RMAIGoalRaid::ModeMoveNode, 10.0f, 12.0f, false},
                    ChoiceCase{"BeyondAFifth", RMAIGoalRaid::ModeMoveNode, 10.0f, 12.5f, true},
                    ChoiceCase{"RunningBelowZero", RMAIGoalRaid::ModeRetreat, -1.0f, 0.5f, true},
                    ChoiceCase{"RunningAtZero", RMAIGoalRaid::ModeMoveNode, 0.0f, 0.1f, true},
                    ChoiceCase{"RaidTakesEveryPositivePlan", RMAIGoalRaid::ModeRaid, 10.0f, 11.0f, false}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalRaidTest, ShouldRecordTheRaidPlanOnItsTarget)
{
    Raid& raid = Running(Raid::ModeRaid, Raid::StageChoose);
    const RMBrigade& brigade = *raid.GetTaskForceLink()->GetBrigades(0).front().Get();
    const RMAIGoal::PlanLink plan = ScoredPlan(raid, brigade, 4.0f);
    raid.Think(0.0f);
    EXPECT_EQ(plan.Get(), raid.GetActivePlans().front().Get());
    // The record is kept on the point the step aims at, which in this helper's plan is the node.
    // It is what stops the raid from planning for the same target twice while the plan runs.
    const Raid::POIRaidData* data = Raid::GetRaidData(raid.GetNodePOI(), false);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(plan.Get(), data->plan.Get());
    // Every land brigade is busy now: monitoring follows.
    EXPECT_EQ(Raid::StageMonitor, raid.GetStage());
}

TEST_F(RMAIGoalRaidTest, ShouldReturnToGatheringWhileItsModeIsStillGathering)
{
    // The raid has a force and is past gathering by its stage, but the mode decides: while it
    // still says gathering, the monitor stage hands the raid back.
    Raid& raid = Running(Raid::ModeGatherForces, Raid::StageMonitor);
    raid.Think(0.0f);
    EXPECT_EQ(Raid::StageGatherForces, raid.GetStage());
}

TEST_F(RMAIGoalRaidTest, ShouldWaitInMonitoringWhileReinforcementsAreOnTheirWay)
{
    home.cargo[RMCmdObject::CargoSupplies].amount = 1000.0f;
    RMBrigade& brigade = Garrison(home, 11, 10);
    // A threat of 5 can be met by the one garrison brigade of ten units, so the first think sets
    // out with brigade 11 alone.
    node.raidThreat = 5.0f;
    Raid& raid = MakeRaid();
    raid.Think(0.0f);
    ASSERT_FALSE(raid.GetReinforcements().empty());
    // A freshly raised brigade keeps its reinforcement waiting.
    brigade.SetNewRecruit(true);
    SetDay(5.0f);
    // The raid has no task force yet, which would normally end it in this stage. Reinforcements
    // still on their way keep it alive, even days later.
    raid.Think(0.0f);
    EXPECT_EQ(Raid::StageMonitor, raid.GetStage());
    EXPECT_FALSE(raid.GetReinforcements().empty());
    // Handed over, the force makes the raid's task force and the raid looks around it.
    brigade.SetNewRecruit(false);
    // One think does three things: it takes over the reinforcement, makes a task force of it and
    // starts the look around at the force's position.
    raid.Think(0.0f);
    EXPECT_TRUE(raid.GetReinforcements().empty());
    ASSERT_NE(nullptr, raid.GetTaskForceLink().Get());
    EXPECT_TRUE(raid.GetTaskForceLink()->HasBrigade(11));
    EXPECT_EQ(Raid::StageRegions, raid.GetStage());
}

TEST_F(RMAIGoalRaidTest, ShouldEndTheRetreatOnceTheWholeForceIsHome)
{
    Raid& raid = Running(Raid::ModeRetreat, Raid::StageMonitor);
    // The retreat is over when the brigades are held by the home city, not when they are merely
    // near it. This force has one brigade, so holding it brings the whole force home.
    Hold(home, *raid.GetTaskForceLink()->GetBrigades(0).front().Get());
    raid.Think(0.0f);
    EXPECT_EQ(Raid::StageFinished, raid.GetStage());
}

class RMAIGoalRaidRegions : public RMAIGoalRaidTest, public testing::WithParamInterface<float>
{
};

TEST_P(RMAIGoalRaidRegions, ShouldSeedTheRegionsAgainOnlyAfterAMoveOfMoreThanFive)
{
    const float moved = GetParam();
    Raid& raid = Running(Raid::ModeMoveNode, Raid::StageMonitor);
    // The first think in the monitor stage has no earlier position to compare with, so it starts
    // the look around at once.
    raid.Think(0.0f);
    ASSERT_EQ(Raid::StageRegions, raid.GetStage());
    // The look around must be finished and its position remembered before the force is moved;
    // otherwise the raid would still be in that stage for the first reason.
    ThinkWhile(raid, Raid::StageRegions);
    ASSERT_EQ(Raid::StageMonitor, raid.GetStage());
    RMFactionTaskForce& force = *raid.GetTaskForceLink().Get();
    // The position of the force itself is changed, since that is what the distance is measured on.
    // A move of exactly 5 does not count as far enough.
    force.SetPosition(RMFactionTaskForce::SideLand, At(-20.0f + moved, 0.0f));
    raid.Think(0.0f);
    EXPECT_EQ(moved > 5.0f ? Raid::StageRegions : Raid::StageMonitor, raid.GetStage());
}

INSTANTIATE_TEST_SUITE_P(Moves, RMAIGoalRaidRegions, testing::Values(4.0f, 5.0f, 5.01f));

TEST_F(RMAIGoalRaidTest, ShouldFailWhenNoRegionLiesUnderTheForce)
{
    // The point is given in world coordinates, far outside the home region, which runs from -1000
    // to -900 both ways. The raid needs a region to start its look around from and throws when
    // there is none.
    Raid& raid = Running(Raid::ModeMoveNode, Raid::StageMonitor, VX5Vector(10.0f, 20.0f));
    EXPECT_EQ(L"Region not found at (10.00, 20.00) for Land force.", ThrownMessage([&] { raid.Think(0.0f); }));
}

// The two values lie on either side of 0.3. A quarter and a half can be held exactly in a float,
// so adding them to day 10 does not blur the comparison.
struct ReplanCase
{
    float sincePlan;
    int32_t stage;
};

class RMAIGoalRaidReplan : public RMAIGoalRaidTest, public testing::WithParamInterface<ReplanCase>
{
};

TEST_P(RMAIGoalRaidReplan, ShouldPlanAgainOnlyAfterMoreThanThreeTenthsOfADay)
{
    Raid& raid = Running(Raid::ModeMoveNode, Raid::StageMonitor);
    // The first look around comes before any planning in the monitor stage, so it is completed
    // here and cannot be mistaken for the answer.
    raid.Think(0.0f);
    ThinkWhile(raid, Raid::StageRegions);
    ASSERT_EQ(Raid::StageMonitor, raid.GetStage());
    raid.SetPlanDay(10.0f);
    SetDay(10.0f + GetParam().sincePlan);
    raid.Think(0.0f);
    EXPECT_EQ(GetParam().stage, raid.GetStage());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMAIGoalRaidReplan,
                         testing::Values(ReplanCase{0.25f, RMAIGoalRaid::StageMonitor},
                                         ReplanCase{0.5f, RMAIGoalRaid::StageStartPlanning}));

TEST_F(RMAIGoalRaidTest, ShouldMarchToTheNodeOnceItsForceHasArrived)
{
    Raid& raid = Running(Raid::ModeMoveNode, Raid::StageStartPlanning, At(-40.0f, 0.0f));
    AddTarget(Building<RMEntityFarm>(600, Player, At(5.0f, 0.0f)));
    // This think covers both the start of planning and the registering of targets; the plans
    // themselves are made in the next one.
    raid.Think(0.0f);
    EXPECT_EQ(Raid::StagePlan, raid.GetStage());
    raid.Think(0.0f);
    EXPECT_EQ(Raid::StageWaitScores, raid.GetStage());
    ASSERT_FALSE(PlanNames(raid).empty());
    EXPECT_EQ("move node", PlanNames(raid).front());
    // The scores come from the target manager.
    for (int frame = 0; frame < 20 && raid.GetStage() == Raid::StageWaitScores; ++frame)
    {
        TargetManager().Update(0.0f);
        FinishRequests();
        raid.Think(0.0f);
    }
    // The loop ends right after the think that saw the last score, so the choice has not been made
    // yet. The next think adopts the move, gives its order and returns to monitoring.
    EXPECT_EQ(Raid::StageChoose, raid.GetStage());
    raid.Think(0.0f);
    ASSERT_FALSE(raid.GetActivePlans().empty());
    EXPECT_EQ("move node", raid.GetActivePlans().front()->GetName());
    EXPECT_EQ(Raid::StageMonitor, raid.GetStage());
    const RMBrigade& brigade = *raid.GetTaskForceLink()->GetBrigades(0).front().Get();
    // The plan is really under way: with a single brigade there is no group to lead, so the
    // brigade itself receives the move order.
    ASSERT_NE(nullptr, brigade.currentCommand);
    EXPECT_EQ("move", brigade.currentCommand->GetType()->GetSpec().typeName);
}

TEST_F(RMAIGoalRaidTest, ShouldMarchAForceOfSeveralBrigadesAsOneGroupUnderADummy)
{
    Raid& raid = MakeRaid();
    RMBrigade& first = Raider(10, At(-40.0f, 0.0f));
    RMBrigade& second = Raider(11, At(-41.0f, 0.0f));
    // Both brigades are formed up before they join the force, so that they can march as a group.
    FormUp(first);
    FormUp(second);
    Force(raid, {&first, &second});
    raid.SetMode(Raid::ModeMoveNode);
    raid.SetStage(Raid::StageStartPlanning);
    AddTarget(Building<RMEntityFarm>(600, Player, At(5.0f, 0.0f)));
    // Stops at the first adopted plan, before another round could change the groups. Forty frames
    // are far more than the stages need.
    for (int frame = 0; frame < 40 && raid.GetActivePlans().empty(); ++frame)
    {
        raid.Think(0.0f);
        TargetManager().Update(0.0f);
        FinishRequests();
    }
    ASSERT_FALSE(raid.GetActivePlans().empty());
    EXPECT_EQ("move node", raid.GetActivePlans().front()->GetName());
    // Both brigades have to answer to the same leader, and that leader is a dummy and not one of
    // the two. An order given to a member as well would make it march on its own.
    RMBrigade* leader = first.GetGroupLeader(0);
    ASSERT_NE(nullptr, leader);
    EXPECT_TRUE(leader->IsDummy());
    EXPECT_EQ(leader, second.GetGroupLeader(0));
    // The leader carries the step out; its members follow it without orders of their own.
    EXPECT_EQ(leader, raid.GetActivePlans().front()->GetSteps().front()->GetAgent()->GetBrigade());
    EXPECT_EQ(nullptr, first.currentCommand);
    EXPECT_EQ(nullptr, second.currentCommand);
}

TEST_F(RMAIGoalRaidTest, ShouldWriteItsDebugTextLineByLine)
{
    home.SetName(L"Tarn");
    Raid& raid = Running(Raid::ModeRaid, Raid::StageMonitor, At(-40.0f, 0.0f));
    RMBrigade& enemy = BrigadeOf(Player, 20, At(-35.0f, 0.0f), 1);
    const RMAIGoal::POILink poi = raid.AddObjectPOI(Link(enemy), false, nullptr, nullptr);
    // Fills the list of enemies that the text prints. In raid mode the lack of targets turns the
    // raid home even at 40 from the node, so the text shows mode 3, which is retreat.
    raid.SelectTarget();
    // Without targets the raid turned home.
    ASSERT_EQ(Raid::ModeRetreat, raid.GetMode());
    std::string text;
    raid.GetDebugText(text);
    // Enemies are written by the id of the raid's point and not by that of the brigade, and each
    // is followed by a comma and a space, also the last.
    EXPECT_EQ(std::to_string(raid.GetId()) + " - Raid\nBase: 500 - Tarn\nTarget: 700\nAmphibious: N, Mode: 3\nEnemies: " +
                  std::to_string(poi->GetId()) + ", \n",
              text);
}

TEST_F(RMAIGoalRaidTest, ShouldDrawASquareALabelAndALineToEachTarget)
{
    node.raidValue = 60.0f;
    node.raidThreat = 2.5f;
    AddTarget(Building<RMEntityFarm>(600, Player, At(5.0f, 0.0f)));
    AddTarget(Building<RMEntityFarm>(601, Player, At(0.0f, 5.0f)));
    Raid& raid = MakeRaid();
    RMAIDebugBuffers buffers;
    raid.DrawExtraDebug(buffers);
    // Four lines make the square and one goes to each of the two farms, so 4 + 2 = 6. The label
    // gives the node's id, its value and its threat with two decimals.
    EXPECT_EQ(6u, buffers.GetLineCount());
    ASSERT_EQ(1u, buffers.labels.size());
    EXPECT_EQ("700 60.00/2.50", buffers.labels.front().text);
}

// The saved form.

TEST_F(RMAIGoalRaidTest, ShouldSaveItsKeysAfterTheBaseKeys)
{
    Raid& raid = Running(Raid::ModeRaid, Raid::StageMonitor);
    VX5XMLTree element(L"aigoal");
    raid.Save(element);
    std::vector<std::wstring> names = ChildNames(element);
    // Points and regions depend on what the raid has seen so far, so they are taken out before the
    // order of the remaining keys is compared.
    std::erase_if(names, [](const std::wstring& name) { return name == L"poi" || name == L"region"; });
    EXPECT_EQ((std::vector<std::wstring>{L"goaltype", L"faction", L"scripttag", L"ambphibious", L"mode", L"nodeid",
                                         L"homeid", L"taskforceid"}),
              names);
}

TEST_F(RMAIGoalRaidTest, ShouldLeaveOutTheNodeHomeAndForceItDoesNotHave)
{
    Raid& raid = *new Raid(&Computer(), {});
    VX5XMLTree element(L"aigoal");
    raid.Save(element);
    // What the raid lacks is left out and not written as an id of zero. Such an element can be
    // saved but not loaded again, since a raid without a node is refused.
    EXPECT_EQ((std::vector<std::wstring>{L"goaltype", L"faction", L"scripttag", L"ambphibious", L"mode"}),
              ChildNames(element));
    EXPECT_EQ(L"Raid node not found.", ThrownMessage([&] { Loaded(element); }));
}

TEST_F(RMAIGoalRaidTest, ShouldComeBackFromItsSavedFormLinkedToTheDefenseManager)
{
    Manager& manager = MakeManager();
    Target& record = TargetOf(manager, node);
    Raid& raid = MakeRaid(true);
    RMFactionTaskForce& force = Force(raid, {&Raider(10, At(-20.0f, 0.0f))});
    // Retreat differs from the mode a loading raid starts with, so finding it again proves that
    // the mode was read.
    raid.SetMode(Raid::ModeRetreat);
    VX5XMLTree element(L"aigoal");
    raid.Save(element);
    // The saved raid goes, as it does when a saved game is read into a new game.
    Computer().RemoveGoal(raid.GetSelf());
    Raid& loaded = Loaded(*WithoutPOIs(element));
    EXPECT_TRUE(loaded.IsAmphibious());
    EXPECT_EQ(Raid::ModeRetreat, loaded.GetMode());
    // The stage is not among the saved keys, so a loaded raid resumes from monitoring whatever it
    // was doing before.
    EXPECT_EQ(Raid::StageMonitor, loaded.GetStage());
    EXPECT_EQ(&node, loaded.GetNode());
    EXPECT_EQ(&loaded, node.raider.Get());
    EXPECT_EQ(&home, loaded.GetHome().Get());
    // The point of the home is made anew, as the saved points were taken out of the element.
    ASSERT_NE(nullptr, loaded.GetHomePOI().Get());
    EXPECT_EQ(&force, loaded.GetTaskForceLink().Get());
    EXPECT_EQ(&loaded, force.GetGoal().Get());
    // Loading also ties the raid back to the manager's record for the node and enters it once
    // among the primary offensives, so the manager does not send a second raid there.
    EXPECT_EQ(&loaded, record.goal.Get());
    ASSERT_EQ(1u, Manager::GetPrimaryOffensives().size());
    EXPECT_EQ(&loaded, Manager::GetPrimaryOffensives().front().Get());
}

TEST_F(RMAIGoalRaidTest, ShouldRefuseToLinkToATargetThatHasAGoal)
{
    Manager& manager = MakeManager();
    Target& record = TargetOf(manager, node);
    RMTestGoal& other = MakeGoal(RMAIGoal::GoalRaid);
    // The node itself is free, so loading gets past that check and fails only when it reaches the
    // manager's record.
    record.goal = other.GetSelf();
    Raid& raid = MakeRaid();
    VX5XMLTree element(L"aigoal");
    raid.Save(element);
    Computer().RemoveGoal(raid.GetSelf());
    // Made here and not through Loaded() because the message contains the raid's own id, which has
    // to be known before loading throws.
    Raid& loading = *new Raid(&Computer(), {});
    EXPECT_EQ(L"Error linking raid goal (" + std::to_wstring(loading.GetId()) +
                  L") to faction (Wardens). Target (700) already has goal " + std::to_wstring(other.GetId()) + L".",
              ThrownMessage([&] { loading.Load(*WithoutPOIs(element)); }));
}

TEST_F(RMAIGoalRaidTest, ShouldLeaveOneCombatGoalForTwoSavedAndNoneWhenTheRaidIsRefused)
{
    MakeManager();
    // Finished combat goals may still be in the faction's list, so only those that would go on
    // thinking are counted.
    const auto combatGoals = [this]
    {
        size_t count = 0;
        for (const RMAIGoal* goal : Computer().GetGoals())
            count += goal->GetGoalType() == RMAIGoal::GoalCombat && !goal->IsFinished() ? 1 : 0;
        return count;
    };
    const std::string combat = "<combatgoal><goaltype>combat</goaltype><faction>Wardens</faction></combatgoal>";
    // Mode and the sea flag are missing from this element and it still loads, so both keys are
    // optional. The node is not.
    const VX5XMLTree twice("<aigoal><goaltype>raid</goaltype><faction>Wardens</faction><nodeid>700</nodeid>" + combat +
                               combat + "</aigoal>",
                           false);
    RMAIGoalRaid* loaded = RMAIGoalRaid::Load(&Computer(), twice);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(1u, combatGoals()) << "the second combat goal replaces the first";
    Computer().RemoveGoal(loaded->GetSelf());
    // The combat goal belongs to the raid and ends with it.
    EXPECT_EQ(0u, combatGoals());

    // A combat goal naming an enemy the raid does not know refuses the raid.
    const VX5XMLTree refused("<aigoal><goaltype>raid</goaltype><faction>Wardens</faction><nodeid>700</nodeid>"
                             "<combatgoal><goaltype>combat</goaltype><faction>Wardens</faction><enemy>999</enemy>"
                             "</combatgoal></aigoal>",
                             false);
    // Compared after the refusal: the static Load() has to take away the half-loaded raid as well
    // as the combat goal it had begun, and give the node back.
    const size_t before = Computer().GetGoals().size();
    EXPECT_EQ(L"Error loading combat goal enemy. ID 999 was not found or is not a brigade.",
              ThrownMessage([&] { RMAIGoalRaid::Load(&Computer(), refused); }));
    EXPECT_EQ(before, Computer().GetGoals().size()) << "no orphaned combat goal is left to think";
    EXPECT_EQ(nullptr, node.raider.Get());
}

TEST_F(RMAIGoalRaidTest, ShouldRefuseToLoadWithoutADefenseManager)
{
    // No defense manager is made in this test. The element itself is complete, so the missing
    // manager is the sole reason for the refusal.
    Raid& raid = MakeRaid();
    VX5XMLTree element(L"aigoal");
    raid.Save(element);
    Computer().RemoveGoal(raid.GetSelf());
    EXPECT_EQ(L"Faction does not have defense manager goal.", ThrownMessage([&] { Loaded(*WithoutPOIs(element)); }));
}

TEST_F(RMAIGoalRaidTest, ShouldRefuseSavedKeysThatNameNothingItKnows)
{
    MakeManager();
    // The ids fail for different reasons: 500 exists but is the home city and not a raid node,
    // while 999 does not exist at all. Both give the same message.
    const struct
    {
        const char* keys;
        const wchar_t* message;
    } cases[] = {
        {"<ambphibious>false</ambphibious><mode>charge</mode><nodeid>700</nodeid>", L"Unknown raid mode: charge"},
        {"<ambphibious>false</ambphibious><mode>raid</mode><nodeid>500</nodeid>", L"Raid node not found."},
        {"<ambphibious>false</ambphibious><mode>raid</mode><nodeid>999</nodeid>", L"Raid node not found."},
    };
    for (const auto& c : cases)
    {
        const VX5XMLTree element("<aigoal><goaltype>raid</goaltype><faction>Wardens</faction>" + std::string(c.keys) +
                                     "</aigoal>",
                                 false);
        EXPECT_EQ(c.message, ThrownMessage([&] { Loaded(element); })) << c.keys;
        // The cases share one world, so a refused raid must not keep the node: the next case would
        // otherwise fail because the node is taken.
        EXPECT_EQ(nullptr, node.raider.Get()) << c.keys;
    }
    // A node that another raid holds is refused.
    RMTestGoal& other = MakeGoal(RMAIGoal::GoalRaid);
    // The node is now held by another goal of the raid type. The refused raid must leave that
    // claim as it is and not clear it on its way out.
    node.raider = other.GetSelf();
    const VX5XMLTree taken("<aigoal><goaltype>raid</goaltype><faction>Wardens</faction><nodeid>700</nodeid></aigoal>",
                           false);
    EXPECT_EQ(L"Raid node (700) already has a raid goal.", ThrownMessage([&] { Loaded(taken); }));
    EXPECT_EQ(&other, node.raider.Get());
}
} // namespace
