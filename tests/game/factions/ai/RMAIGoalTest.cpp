// Tests of RMAIGoal: ids and construction, the base operations, ancestry, plans and the faction's goal walk.
#include "support/AIWorldModelSupport.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TempFolder.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using RMAIGoalTest = AIWorldModelWorld;

// The id is taken before the faction is checked, so a failed construction leaves a gap: the first
// goal gets n + 1, the failure uses n + 2 and the second goal gets n + 3.
TEST_F(RMAIGoalTest, ShouldTakeTheNextIdAndUseOneUpInAFailedConstruction)
{
    const int32_t before = RMAIGoal::GetLastGoalId();
    RMTestGoal& first = MakeGoal();
    EXPECT_EQ(before + 1, first.GetId());
    EXPECT_EQ(L"Faction cannot be null when creating goal.", ThrownMessage([] { RMTestGoal goal(nullptr); }));
    RMTestGoal& second = MakeGoal();
    EXPECT_EQ(before + 3, second.GetId());
}

TEST_F(RMAIGoalTest, ShouldJoinItsFactionsGoalsWithTheApplicationsTargetManager)
{
    RMTestGoal& goal = MakeGoal();
    EXPECT_EQ(&Wardens(), goal.GetFaction());
    EXPECT_EQ(&Manager(), goal.GetTargetManager());
    ASSERT_TRUE(goal.GetSelf().IsValid());
    // The self link is what other objects hold to refer to a goal; it has to work as soon as the
    // constructor is done.
    EXPECT_EQ(&goal, goal.GetSelf().Get());
    EXPECT_EQ(1u, Wardens().GetGoals().size());
    EXPECT_FALSE(goal.IsFinished());
    EXPECT_TRUE(goal.GetScriptTag().empty());
}

TEST_F(RMAIGoalTest, ShouldNameTheKindsInTheirOrder)
{
    // The position in this list is the goal type's value, so a reordered type would fail here. The
    // names matter outside the code too: a saved goal's kind is looked up by "rout".
    const std::vector<std::string> names = {"rout",  "holdground",     "managemigrants", "managetraderoute",
                                            "managesheep", "raid", "defensemanager", "defend", "offense", "combat"};
    for (int32_t type = 0; type < RMAIGoal::GoalTypeCount; ++type)
        EXPECT_EQ(names[static_cast<size_t>(type)], RMAIGoal::GetGoalTypeName(type));
    // 10 is the first value past the last kind. Values outside the range on either side give an
    // empty name and must not read beyond the table.
    EXPECT_EQ("", RMAIGoal::GetGoalTypeName(10));
    EXPECT_EQ("", RMAIGoal::GetGoalTypeName(-1));
}

// Pins the defaults that a kind of goal gets when it overrides nothing. Changing one of them
// changes every kind that relies on it.
TEST_F(RMAIGoalTest, ShouldKeepTheBaseBehavioursOfTheSlots)
{
    RMTestGoal& goal = MakeGoal();
    EXPECT_TRUE(goal.IsAvailable(nullptr));
    EXPECT_FALSE(goal.GetTaskForce(0).IsValid());
    EXPECT_FALSE(goal.GetForceBase().IsValid());
    EXPECT_EQ(nullptr, goal.GetConstants());
    EXPECT_EQ(nullptr, goal.GetThreatTable(0));
    EXPECT_FALSE(goal.WantsReinforcements());
    EXPECT_TRUE(goal.AcceptsJoin(&goal));
    EXPECT_TRUE(goal.IsInterruptible(&goal));
    EXPECT_TRUE(goal.KeepPOI({}));
    EXPECT_FALSE(goal.OwnsObject(nullptr));
    EXPECT_FLOAT_EQ(1.0f, goal.GetWeight(nullptr));
    EXPECT_FALSE(goal.GetReinforcementPOI().IsValid());
    // The base does not ignore an added brigade but raises, so a kind that takes brigades has to
    // override this.
    EXPECT_EQ(L"Goal does not support adding a brigade.", ThrownMessage([&] { goal.AddBrigade(nullptr); }));
}

TEST_F(RMAIGoalTest, ShouldCancelByDroppingItsReinforcementsAndFinishing)
{
    RMTestGoal& goal = MakeGoal();
    // An empty link is enough, as the test is about the list being dropped and not about what it
    // holds.
    goal.GetReinforcements().emplace_back();
    goal.Cancel();
    EXPECT_TRUE(goal.GetReinforcements().empty());
    // Cancelling marks the goal as finished; it is deleted by the faction's next walk and not
    // here, so the reference is still valid.
    EXPECT_TRUE(goal.IsFinished());
}

TEST_F(RMAIGoalTest, ShouldAskAncestryUpTheLiveParents)
{
    RMTestGoal& top = MakeGoal(RMAIGoal::GoalOffense);
    RMTestGoal& middle = MakeGoal(RMAIGoal::GoalDefend, top.GetSelf());
    RMTestGoal& child = MakeGoal(RMAIGoal::GoalCombat, middle.GetSelf());
    // A goal counts as its own ancestor in this question, by id and by type alike.
    EXPECT_TRUE(child.IsOrDescendsFrom(child.GetId()));
    EXPECT_TRUE(child.IsOrDescendsFrom(top.GetId()));
    EXPECT_FALSE(top.IsOrDescendsFrom(child.GetId()));
    EXPECT_TRUE(child.IsOrDescendsFromType(RMAIGoal::GoalOffense));
    EXPECT_FALSE(child.IsOrDescendsFromType(RMAIGoal::GoalRaid));

    const int32_t topId = top.GetId();
    middle.SetFinished(true);
    // Deletes the finished middle goal, so the child's parent link goes dead. The climb ends
    // there, and the top goal is no longer found although it still exists.
    Wardens().ThinkGoals();
    EXPECT_FALSE(child.IsOrDescendsFrom(topId));
    EXPECT_FALSE(child.IsOrDescendsFromType(RMAIGoal::GoalDefend));
    EXPECT_TRUE(child.IsOrDescendsFromType(RMAIGoal::GoalCombat));
}

TEST_F(RMAIGoalTest, ShouldRefuseANullRegionAndAddEachRegionOnce)
{
    RMTestGoal& goal = MakeGoal();
    MakeGrid(2, 1);
    EXPECT_EQ(L"Cannot add NULL ai region to goal.", ThrownMessage([&] { goal.AddRegion(nullptr); }));
    goal.AddRegion(&Region(0, 0));
    goal.AddRegion(&Region(0, 0));
    ASSERT_EQ(1u, goal.GetOpenRegions().size());
    const RMAIRegion& seed = *goal.GetOpenRegions().front();
    // The marks of a starting region: no distance travelled, no edge it was entered by and no
    // region it was reached from.
    EXPECT_EQ(0.0f, seed.GetDistance());
    EXPECT_EQ(-1, seed.GetEntryEdge());
    EXPECT_EQ(nullptr, seed.GetParent());
    // The search moves the region from the open list to the visited one. Adding it again must then
    // do nothing, so the check for duplicates has to cover both lists.
    goal.SearchRegions(0.0f, nullptr, nullptr);
    goal.AddRegion(&Region(0, 0));
    EXPECT_TRUE(goal.GetOpenRegions().empty());
    EXPECT_EQ(1u, goal.GetVisitedRegions().size());
}

struct ClearPlanCase
{
    int32_t stage;
    int32_t stageAfter;
};

class RMAIGoalClearPlanTest : public AIWorldModelWorld, public testing::WithParamInterface<ClearPlanCase>
{
};

// The plans go whatever the stage is. The stage itself is set back to 0 from the planning stages
// and left alone outside them.
TEST_P(RMAIGoalClearPlanTest, ShouldDeleteThePlansAndResetTheStageOnlyWhilePlanning)
{
    RMTestGoal& goal = MakeGoal();
    goal.stage = GetParam().stage;
    const auto pending = Manager().AddPlan(new RMTestPlan(goal.GetSelf(), {1}), true);
    const auto active = Manager().AddPlan(new RMTestPlan(goal.GetSelf(), {1}), false);
    const auto scored = Manager().AddPlan(new RMTestPlan(goal.GetSelf(), {1}), true);
    // The plan added with false is not offered for scoring, so it is put on the active list by
    // hand. The two added with true are both scored by the update and move to the scored list.
    goal.GetActivePlans().push_back(active);
    Manager().Update(0.0f);
    goal.CollectScoredPlans();
    ASSERT_EQ(2u, goal.GetScoredPlans().size());
    goal.ClearPlan();
    // Dead links show that the plans were deleted by the manager and not merely taken off the
    // goal's lists.
    EXPECT_FALSE(pending.IsValid());
    EXPECT_FALSE(active.IsValid());
    EXPECT_FALSE(scored.IsValid());
    EXPECT_TRUE(goal.GetActivePlans().empty());
    EXPECT_TRUE(goal.GetScoredPlans().empty());
    EXPECT_TRUE(goal.GetPendingPlans().empty());
    EXPECT_EQ(GetParam().stageAfter, goal.stage);
}

// Both edges of the planning range are covered: 1 stays, 2 and 5 go back to 0, and 6 stays.
INSTANTIATE_TEST_SUITE_P(Stages, RMAIGoalClearPlanTest,
                         testing::Values(ClearPlanCase{1, 1}, ClearPlanCase{2, 0}, ClearPlanCase{5, 0},
                                         ClearPlanCase{6, 6}, ClearPlanCase{7, 7}));

TEST_F(RMAIGoalTest, ShouldCollectScoredPlansHighestFirstWithEqualScoresInArrivalOrder)
{
    RMTestGoal& goal = MakeGoal();
    // A score that is not a number compares false with everything and would upset the sorting, so
    // it has to be replaced before the plans are put in order.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RMTestPlan* low = new RMTestPlan(goal.GetSelf(), {1}, 1.0f);
    RMTestPlan* firstHigh = new RMTestPlan(goal.GetSelf(), {1}, 5.0f);
    // The scripted answers decide each plan's fate: 1 gives a score, 0 keeps it waiting and 2
    // makes it fail.
    RMTestPlan* waiting = new RMTestPlan(goal.GetSelf(), {0});
    RMTestPlan* secondHigh = new RMTestPlan(goal.GetSelf(), {1}, 5.0f);
    RMTestPlan* broken = new RMTestPlan(goal.GetSelf(), {1}, nan);
    RMTestPlan* failed = new RMTestPlan(goal.GetSelf(), {2});
    for (RMTestPlan* plan : {low, firstHigh, waiting, secondHigh, broken, failed})
        Manager().AddPlan(plan, true);
    Manager().Update(0.0f);
    // True means that plans are still waiting, not that some were collected. The last call
    // collects one more plan and yet returns false, because none is left.
    EXPECT_TRUE(goal.CollectScoredPlans());
    ASSERT_EQ(1u, goal.GetPendingPlans().size());
    EXPECT_EQ(waiting, goal.GetPendingPlans().front().Get());
    std::vector<RMAIPlan*> order;
    std::vector<float> scores;
    for (const auto& [score, plan] : goal.GetScoredPlans())
    {
        order.push_back(plan.Get());
        scores.push_back(score);
    }
    // The two plans with 5 keep their arrival order, then comes 1. The broken and the failed plan
    // share the unscored value and follow at the end, again in arrival order.
    EXPECT_EQ((std::vector<RMAIPlan*>{firstHigh, secondHigh, low, broken, failed}), order);
    EXPECT_EQ(RMAIPlan::UnscoredScore, scores[3]);
    EXPECT_EQ(RMAIPlan::UnscoredScore, scores[4]);

    // Lets the one waiting plan be scored on the next update.
    waiting->answers = {1};
    Manager().Update(0.0f);
    EXPECT_FALSE(goal.CollectScoredPlans());
}

// One agent and the expected answer. For a city the state, units and flags are not applied.
struct UsableCase
{
    const char* name;
    bool city;
    RMBrigade::BrigadeCaptiveState state;
    uint32_t units;
    uint32_t flags;
    bool usable;
};

class RMAIGoalUsableTest : public AIWorldModelWorld, public testing::WithParamInterface<UsableCase>
{
};

TEST_P(RMAIGoalUsableTest, ShouldTellWhetherTheAgentCanBeUsed)
{
    const UsableCase& c = GetParam();
    RMTestGoal& goal = MakeGoal();
    MakeGrid(1, 1);
    RMCmdObject* object = nullptr;
    if (c.city)
    {
        RMCity& city = AddCity(60);
        city.region = &Region(0, 0);
        object = &city;
    }
    else
    {
        RMBrigade& brigade = PlaceBrigade(61, Region(0, 0));
        brigade.SetCaptiveState(c.state);
        brigade.SetUnitCount(c.units);
        // Added to the flags the brigade already has, so the case changes nothing but the flag it
        // is about.
        brigade.SetFlags(brigade.GetFlags() | c.flags);
        object = &brigade;
    }
    const auto agent = goal.AddObjectPOI(Link(*object), false, nullptr, nullptr);
    EXPECT_EQ(c.usable, goal.IsBrigadeUsable(agent));
}

// Each refusal differs from the "ready" case in a single field. The city passes with no units, so
// the unit rule applies to brigades, and a slave is usable while routing and surrendered brigades
// are not.
INSTANTIATE_TEST_SUITE_P(
    Agents, RMAIGoalUsableTest,
    testing::Values(UsableCase{"ready", false, RMBrigade::CaptiveNormal, 2, 0, true},
                    UsableCase{"city", true, RMBrigade::CaptiveNormal, 0, 0, true},
                    UsableCase{"routing", false, RMBrigade::CaptiveRouting, 2, 0, false},
                    UsableCase{"surrendered", false, RMBrigade::CaptiveSurrendered, 2, 0, false},
                    UsableCase{"slave", false, RMBrigade::CaptiveSlave, 2, 0, true},
                    UsableCase{"nounits", false, RMBrigade::CaptiveNormal, 0, 0, false},
                    UsableCase{"newrecruit", false, RMBrigade::CaptiveNormal, 2, 0x100, false},
                    UsableCase{"defeated", false, RMBrigade::CaptiveNormal, 2, 0x400, false},
                    UsableCase{"scripted", false, RMBrigade::CaptiveNormal, 2, 0x800, true}),
    [](const testing::TestParamInfo<UsableCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalTest, ShouldFindADeadAgentUnusable)
{
    RMTestGoal& goal = MakeGoal();
    EXPECT_FALSE(goal.IsBrigadeUsable({}));
    MakeGrid(1, 1);
    // This point is alive but marks a place and has no object, so it cannot act as an agent any
    // more than an empty link can.
    const auto place = goal.AddPOI(VX5Vector(1, 1), &Region(0, 0), false, nullptr, nullptr);
    EXPECT_FALSE(goal.IsBrigadeUsable(place));
}

struct UnderwayCase
{
    const char* name;
    const char* stepCommand;
    VX5Vector stepPoint;
    bool stepTargetsObject;
    // Null when the brigade has no order at all.
    const char* runningCommand;
    VX5Vector runningPoint;
    bool runningTargetsObject;
    bool underway;
};

class RMAIGoalUnderwayTest : public AIWorldModelWorld, public testing::WithParamInterface<UnderwayCase>
{
};

// Compares the order stored in a plan's step with the one its brigade is running now. The answer
// must not rest on the two being the same command object, as they are made separately here.
TEST_P(RMAIGoalUnderwayTest, ShouldTellWhetherAStepsBrigadeRunsItsOrder)
{
    const UnderwayCase& c = GetParam();
    RMTestGoal& goal = MakeGoal();
    MakeGrid(2, 1);
    RMBrigade& brigade = PlaceBrigade(70, Region(0, 0));
    RMCity& city = AddCity(71);
    city.region = &Region(1, 0);
    const auto agent = goal.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
    const auto target = goal.AddObjectPOI(Link(city), false, nullptr, nullptr);
    RMTestPlan* plan = new RMTestPlan(goal.GetSelf(), {1});
    // The commands are released from their owning pointers here because the step takes them over,
    // and the manager in turn takes the plan.
    plan->AddStep(new RMAISubPlan(
        agent, target, Command(c.stepCommand, c.stepPoint, c.stepTargetsObject ? &city : nullptr).release(), false,
        3.0f));
    const auto link = Manager().AddPlan(plan, false);
    if (c.runningCommand != nullptr)
        brigade.SetCurrentCommand(
            Command(c.runningCommand, c.runningPoint, c.runningTargetsObject ? &city : nullptr).release());
    EXPECT_EQ(c.underway, goal.IsPlanUnderway(link));
}

// Points match up to a distance of 1, inclusive: (6, 5) is exactly 1 from (5, 5), while (6, 5.1)
// is about 1.005 away. When both orders aim at an object the points are ignored, but an order at
// an object does not match one at a bare point.
INSTANTIATE_TEST_SUITE_P(
    Steps, RMAIGoalUnderwayTest,
    testing::Values(
        UnderwayCase{"samePoint", "move", {5, 5}, false, "move", {5, 5}, false, true},
        UnderwayCase{"pointOneAway", "move", {5, 5}, false, "move", {6, 5}, false, true},
        UnderwayCase{"pointFurther", "move", {5, 5}, false, "move", {6, 5.1f}, false, false},
        UnderwayCase{"otherCommand", "move", {5, 5}, false, "attack", {5, 5}, false, false},
        UnderwayCase{"noCommand", "move", {5, 5}, false, nullptr, {}, false, false},
        UnderwayCase{"sameTarget", "attack", {0, 0}, true, "attack", {9, 9}, true, true},
        UnderwayCase{"targetAgainstPoint", "attack", {0, 0}, true, "attack", {0, 0}, false, false}),
    [](const testing::TestParamInfo<UnderwayCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalTest, ShouldPruneActivePlansThatAreGoneOrNoLongerUnderway)
{
    RMTestGoal& goal = MakeGoal();
    MakeGrid(1, 1);
    SetDay(4.5f);
    RMBrigade& brigade = PlaceBrigade(80, Region(0, 0));
    const auto agent = goal.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
    const auto target = goal.AddPOI(VX5Vector(8, 8), &Region(0, 0), false, nullptr, nullptr);
    RMTestPlan* running = new RMTestPlan(goal.GetSelf(), {1});
    running->AddStep(new RMAISubPlan(agent, target, Command("move", VX5Vector(8, 8)).release(), false, 3.0f));
    // Same agent, target and point as the running plan, but another command, so it no longer
    // matches what the brigade does.
    RMTestPlan* stale = new RMTestPlan(goal.GetSelf(), {1});
    stale->AddStep(new RMAISubPlan(agent, target, Command("attack", VX5Vector(8, 8)).release(), false, 3.0f));
    const auto runningLink = Manager().AddPlan(running, false);
    const auto staleLink = Manager().AddPlan(stale, false);
    brigade.SetCurrentCommand(Command("move", VX5Vector(8, 8)).release());
    goal.GetActivePlans().push_back(runningLink);
    goal.GetActivePlans().push_back(staleLink);
    // An empty link stands for a plan that was deleted elsewhere; pruning has to remove it without
    // following it.
    goal.GetActivePlans().emplace_back();
    goal.PruneActivePlans();
    ASSERT_EQ(1u, goal.GetActivePlans().size());
    EXPECT_EQ(running, goal.GetActivePlans().front().Get());
    // A plan that is no longer underway is deleted, not just taken off the list, while the running
    // one keeps its place.
    EXPECT_FALSE(staleLink.IsValid());
    EXPECT_FLOAT_EQ(4.5f, goal.GetLastPruneDay());
}

TEST_F(RMAIGoalTest, ShouldRestartByDroppingUnusedVolatilePointsAndPruningRoutes)
{
    RMTestGoal& goal = MakeGoal();
    MakeGrid(1, 1);
    // The third argument makes a point volatile: this one is permanent, the next two may be
    // dropped by a restart.
    const auto kept = goal.AddPOI(VX5Vector(1, 1), &Region(0, 0), false, nullptr, nullptr);
    const auto dropped = goal.AddPOI(VX5Vector(3, 3), &Region(0, 0), true, nullptr, nullptr);
    const auto named = goal.AddPOI(VX5Vector(5, 5), &Region(0, 0), true, nullptr, nullptr);
    // The two routes go into the two separate lists that the flag selects, so the pruning is
    // checked for both.
    kept->GetRoute(dropped, false);
    kept->GetRoute(named, true);
    // Lives on the stack and is not handed to the manager. Its step alone counts as a use of the
    // named point and keeps it through the restart, so the plan must still exist when Restart
    // runs.
    RMTestPlan plan(goal.GetSelf(), {1});
    plan.AddStep(new RMAISubPlan(kept, named, nullptr, false, 3.0f));
    // A plan of the previous round, already scored, which the restart has to delete along with
    // emptying the list.
    const auto scored = Manager().AddPlan(new RMTestPlan(goal.GetSelf(), {1}), true);
    Manager().Update(0.0f);
    goal.CollectScoredPlans();

    goal.Restart();
    EXPECT_FALSE(scored.IsValid());
    EXPECT_TRUE(goal.GetScoredPlans().empty());
    EXPECT_TRUE(kept.IsValid());
    EXPECT_FALSE(dropped.IsValid());
    EXPECT_TRUE(named.IsValid());
    EXPECT_TRUE(kept->GetRoutes(false).empty());
    // A route to a volatile point goes too, even while a step names that point.
    EXPECT_TRUE(kept->GetRoutes(true).empty());
}

TEST_F(RMAIGoalTest, ShouldTellWhetherItsObjectPointsChangedSinceADay)
{
    RMTestGoal& goal = MakeGoal();
    MakeGrid(1, 1);
    SetDay(2.0f);
    // Without object points there is nothing that could have changed, even when asked from day 0.
    EXPECT_FALSE(goal.POIsChangedSince(0.0f));
    goal.AddObjectPOI(Link(PlaceBrigade(90, Region(0, 0))), false, nullptr, nullptr);
    EXPECT_FLOAT_EQ(2.0f, goal.GetLastPOIDay());
    // Adding the point stamped day 2, which is later than 1.5. The comparison is strict, so asking
    // from day 2 itself gives false.
    EXPECT_TRUE(goal.POIsChangedSince(1.5f));
    EXPECT_FALSE(goal.POIsChangedSince(2.0f));
}

TEST_F(RMAIGoalTest, ShouldCountABrigadeOfAPointThatChangedSinceTheDay)
{
    RMTestGoal& goal = MakeGoal();
    MakeGrid(2, 1);
    SetDay(2.0f);
    RMBrigade& brigade = PlaceBrigade(90, Region(0, 0));
    goal.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
    RMCity& city = AddCity(91);
    city.region = &Region(1, 0);
    // A point whose object is a city has no brigade to ask, and the check has to pass over it.
    goal.AddObjectPOI(Link(city), false, nullptr, nullptr);
    EXPECT_FALSE(goal.POIsChangedSince(2.0f));
    // The brigade changes on its own after its point was added on day 2. Asked from 2.5, the
    // point's day alone would say no, so the true must come from this stamp.
    brigade.changeStamp = 3.0f;
    EXPECT_TRUE(goal.POIsChangedSince(2.5f));
    EXPECT_FALSE(goal.POIsChangedSince(3.0f));
}

TEST_F(RMAIGoalTest, ShouldTakeAParentGivenLater)
{
    RMTestGoal& top = MakeGoal(RMAIGoal::GoalOffense);
    RMTestGoal& child = MakeGoal(RMAIGoal::GoalCombat);
    EXPECT_FALSE(child.IsOrDescendsFromType(RMAIGoal::GoalOffense));
    child.SetParent(top.GetSelf());
    EXPECT_EQ(&top, child.GetParent().Get());
    EXPECT_TRUE(child.IsOrDescendsFrom(top.GetId()));
    // An empty link detaches the child again, and the climb then ends at the child itself.
    child.SetParent({});
    EXPECT_FALSE(child.IsOrDescendsFrom(top.GetId()));
}

using RMEntityFactionGoalsTest = AIWorldModelWorld;

// Of two goals of one type, the search by type returns the one made first. A type or id without a
// goal gives null, which callers have to expect.
TEST_F(RMEntityFactionGoalsTest, ShouldFindGoalsByTypeAndById)
{
    RMTestGoal& raid = MakeGoal(RMAIGoal::GoalRaid);
    RMTestGoal& manager = MakeGoal(RMAIGoal::GoalDefenseManager);
    MakeGoal(RMAIGoal::GoalDefenseManager);
    EXPECT_EQ(&raid, Wardens().FindGoalByType(RMAIGoal::GoalRaid));
    EXPECT_EQ(&manager, Wardens().FindGoalByType(RMAIGoal::GoalDefenseManager));
    EXPECT_EQ(nullptr, Wardens().FindGoalByType(RMAIGoal::GoalRout));
    EXPECT_EQ(&manager, Wardens().FindGoalById(manager.GetId()));
    EXPECT_EQ(nullptr, Wardens().FindGoalById(-5));
}

TEST_F(RMEntityFactionGoalsTest, ShouldDeleteFinishedGoalsAndRunTheOthersIncludingThoseMadeMeanwhile)
{
    Game().GetGameTime().Advance(250.0f);
    // The seconds that a goal should receive: the frame time of the game clock, not the 0 given to
    // the faction's Think below.
    const float seconds = Game().GetGameTime().GetFrameTime() / 1000.0f;
    RMTestGoal& finished = MakeGoal();
    const auto finishedLink = finished.GetSelf();
    finished.SetFinished(true);
    RMTestGoal& maker = MakeGoal();
    RMTestGoal* made = nullptr;
    maker.onThink = [&](RMTestGoal& goal) {
        // Makes one goal only, during the first think. The constructor adds it to the faction
        // while the faction is still walking its goals, so the walk has to cope with a list that
        // grows.
        if (made == nullptr)
            made = new RMTestGoal(goal.GetFaction());
    };
    // Kept in a variable so that the scene stays open while the faction thinks.
    const auto scene = OpenGameScene();
    Wardens().Think(0.0f);
    EXPECT_FALSE(finishedLink.IsValid());
    EXPECT_EQ(1u, maker.thinks);
    EXPECT_FLOAT_EQ(seconds, maker.lastSeconds);
    ASSERT_NE(nullptr, made);
    // The new goal got its turn in the same walk that it was made in, and the finished one was
    // gone without being run.
    EXPECT_EQ(1u, made->thinks);
    EXPECT_EQ(2u, Wardens().GetGoals().size());
}

// One failing goal must not stop the others: the walk catches the exception, writes it out, marks
// the goal as finished and continues.
TEST_F(RMEntityFactionGoalsTest, ShouldLogAndFinishAGoalWhoseThinkFailsAndGoOn)
{
    TempFolder folder;
    // Moves the current folder to a temporary one, so that any file written there while the
    // failure is logged does not stay behind.
    ScopedCurrentFolder inFolder(folder.Path());
    RMTestGoal& failing = MakeGoal(RMAIGoal::GoalOffense);
    failing.onThink = [](RMTestGoal&) { VX5_THROW(VX5Exception, L"Broken goal"); };
    RMTestGoal& after = MakeGoal();
    Wardens().ThinkGoals();
    EXPECT_TRUE(failing.IsFinished());
    EXPECT_EQ(1u, after.thinks);
    // The line names the goal by id and kind and carries the text of the exception, which is what
    // a reader needs to trace the failure.
    EXPECT_NE(std::string::npos,
              DebugOutput().Text().find("AI goal " + std::to_string(failing.GetId()) + " (offense) stopped: Broken goal"));
    // The failed goal was still listed after the first walk and is deleted by this one, while the
    // other goal thinks a second time.
    Wardens().ThinkGoals();
    EXPECT_EQ(1u, Wardens().GetGoals().size());
    EXPECT_EQ(2u, after.thinks);
}
} // namespace
