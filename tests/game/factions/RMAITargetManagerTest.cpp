// Tests of RMAITargetManager and RMAIPlan: numbering, queueing, the evaluation pass and the deletion of plans.
#include "support/AIWorldModelSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Runs the target manager on plans whose evaluation answers and scores are scripted, then checks
// queue, state, score and call counts after each update. A plan is made for a goal, handed over
// through AddPlan, and from then on watched through the link that call returns; the link turns
// invalid once the plan is deleted. Plans enter evaluation only by way of the queue, and Update is
// what works it off. The comparison and step-count tests keep their plans on the stack and never
// register them.
class RMAITargetManagerTest : public AIWorldModelWorld
{
protected:
    // Returns a raw pointer that the tests pass on to AddPlan. The score is what an evaluation
    // yields, so it does not show in GetScore until the plan has been evaluated.
    RMTestPlan* Plan(RMTestGoal& goal, std::vector<int32_t> answers, float score = 1.0f)
    {
        return new RMTestPlan(goal.GetSelf(), std::move(answers), score);
    }
};

TEST_F(RMAITargetManagerTest, ShouldStartEnabledAndEmpty)
{
    EXPECT_TRUE(Manager().Init());
    EXPECT_TRUE(Manager().IsEnabled());
    EXPECT_EQ(0u, Manager().GetPlanCounter());
    EXPECT_EQ(0u, Manager().GetPlans().size());
}

TEST_F(RMAITargetManagerTest, ShouldNumberOwnAndQueueRegisteredPlansOnly)
{
    RMTestGoal& goal = MakeGoal();
    RMTestPlan* first = Plan(goal, {1});
    RMTestPlan* second = Plan(goal, {1});
    // The goal numbers its plans at construction, while the manager's own number stays 0 until
    // AddPlan.
    EXPECT_EQ(1u, first->GetGoalPlanNumber());
    EXPECT_EQ(2u, second->GetGoalPlanNumber());
    EXPECT_EQ(0u, first->GetNumber());
    EXPECT_EQ(RMAIPlan::UnscoredScore, first->GetScore());
    // Floats of this size lie 1024 apart, so -9e9 cannot be held exactly and rounds to this value.
    EXPECT_FLOAT_EQ(-8999999488.0f, first->GetScore());

    // With true the plan also enters the queue and the goal's pending plans; with false the
    // manager only numbers and owns it, so the update below never calls it.
    const auto registered = Manager().AddPlan(first, true);
    const auto owned = Manager().AddPlan(second, false);
    EXPECT_EQ(1u, registered->GetNumber());
    EXPECT_EQ(2u, owned->GetNumber());
    EXPECT_EQ(&Manager(), owned->GetOwner());
    EXPECT_EQ(2u, Manager().GetPlans().size());
    ASSERT_EQ(1u, Manager().GetQueue().size());
    EXPECT_EQ(first, Manager().GetQueue().front().Get());
    ASSERT_EQ(1u, goal.GetPendingPlans().size());
    EXPECT_EQ(first, goal.GetPendingPlans().front().Get());

    Manager().Update(0.0f);
    EXPECT_EQ(1u, first->calls);
    EXPECT_EQ(0u, second->calls);
}

struct EvaluationCase
{
    int32_t answer;
    int32_t state;
    bool staysQueued;
    // Whether the plan's scripted score replaces the one set beforehand.
    bool scored;
};

class RMAITargetManagerAnswerTest : public RMAITargetManagerTest, public testing::WithParamInterface<EvaluationCase>
{
};

TEST_P(RMAITargetManagerAnswerTest, ShouldTreatTheAnswerOfAnEvaluation)
{
    const EvaluationCase& expected = GetParam();
    RMTestGoal& goal = MakeGoal();
    RMTestPlan* plan = Plan(goal, {expected.answer}, 4.0f);
    // 7 differs from both the scripted 4 and the unscored value, so the three outcomes can be told
    // apart: answer 0 leaves 7, answer 1 gives 4, answer 2 resets to UnscoredScore.
    plan->SetScore(7.0f);
    Manager().AddPlan(plan, true);
    Manager().Update(0.0f);
    EXPECT_EQ(expected.state, plan->GetState());
    EXPECT_EQ(expected.staysQueued ? 1u : 0u, Manager().GetQueue().size());
    EXPECT_EQ(expected.scored ? 4.0f : (expected.staysQueued ? 7.0f : RMAIPlan::UnscoredScore), plan->GetScore());
    // A second pass proves the queue state by its effect: only a plan that stayed queued is called
    // again.
    Manager().Update(0.0f);
    EXPECT_EQ(expected.staysQueued ? 2u : 1u, plan->calls);
}

// 0 means wait and 2 means failure; the other values tried, 3 and -1 included, count as evaluated
// just like 1.
INSTANTIATE_TEST_SUITE_P(Answers, RMAITargetManagerAnswerTest,
                         testing::Values(EvaluationCase{0, RMAIPlan::StateQueued, true, false},
                                         EvaluationCase{1, RMAIPlan::StateEvaluated, false, true},
                                         EvaluationCase{2, RMAIPlan::StateFailed, false, false},
                                         EvaluationCase{3, RMAIPlan::StateEvaluated, false, true},
                                         EvaluationCase{-1, RMAIPlan::StateEvaluated, false, true}));

TEST_F(RMAITargetManagerTest, ShouldStillEvaluateThePlansBehindOneThatWaits)
{
    RMTestGoal& goal = MakeGoal();
    RMTestPlan* waiting = Plan(goal, {0});
    RMTestPlan* behind = Plan(goal, {1});
    Manager().AddPlan(waiting, true);
    Manager().AddPlan(behind, true);
    // Several passes show that a waiting plan is asked again each time, while the one behind it is
    // evaluated once and leaves the queue.
    for (int pass = 0; pass < 3; ++pass)
        Manager().Update(0.0f);
    EXPECT_EQ(3u, waiting->calls);
    EXPECT_EQ(1u, behind->calls);
    EXPECT_EQ(RMAIPlan::StateEvaluated, behind->GetState());
    ASSERT_EQ(1u, Manager().GetQueue().size());
    EXPECT_EQ(waiting, Manager().GetQueue().front().Get());
}

struct ScoringWorkCase
{
    const char* name;
    std::vector<uint32_t> pieces;
    // One entry for each piece, in the order asked.
    std::vector<bool> granted;
    uint32_t left;
};

class RMAITargetManagerWorkTest : public RMAITargetManagerTest,
                                  public testing::WithParamInterface<ScoringWorkCase>
{
};

// Pieces of a frame's scoring work are granted while any is left, the last one however large.
TEST_P(RMAITargetManagerWorkTest, ShouldGrantScoringWorkWhileAnyIsLeftThisFrame)
{
    const ScoringWorkCase& c = GetParam();
    // The pass fills the work allowance, so each case starts from the full FrameWork.
    Manager().Update(0.0f);
    std::vector<bool> granted;
    for (const uint32_t piece : c.pieces)
        granted.push_back(Manager().TakeScoringWork(piece));
    EXPECT_EQ(c.granted, granted);
    EXPECT_EQ(c.left, Manager().GetScoringWorkLeft());
}

constexpr uint32_t FrameWork = RMAITargetManager::ScoringWorkPerFrame;
// In LastPieceOverTheEnd the first piece leaves 1, the 5 is still granted and brings the rest to 0
// instead of wrapping the unsigned count, and the final 1 is refused. A piece of 0 follows the
// same rule: granted while work is left, refused at 0.
INSTANTIATE_TEST_SUITE_P(
    Pieces, RMAITargetManagerWorkTest,
    testing::Values(ScoringWorkCase{"Nothing", {}, {}, FrameWork},
                    ScoringWorkCase{"AllAtOnce", {FrameWork, 1}, {true, false}, 0},
                    ScoringWorkCase{"MoreThanAFrame", {FrameWork * 3, 0}, {true, false}, 0},
                    ScoringWorkCase{"LastPieceOverTheEnd", {FrameWork - 1, 5, 1}, {true, true, false}, 0},
                    ScoringWorkCase{
                        "ZeroWhileSomeIsLeft", {0, FrameWork / 2}, {true, true}, FrameWork - FrameWork / 2}),
    [](const testing::TestParamInfo<ScoringWorkCase>& info) { return std::string(info.param.name); });

TEST_F(RMAITargetManagerTest, ShouldRenewTheScoringWorkAtEachPass)
{
    // Taken before any Update, so a new manager must already hold a full allowance.
    EXPECT_TRUE(Manager().TakeScoringWork(FrameWork));
    EXPECT_FALSE(Manager().TakeScoringWork(1));
    Manager().Update(0.0f);
    EXPECT_EQ(FrameWork, Manager().GetScoringWorkLeft());
    EXPECT_TRUE(Manager().TakeScoringWork(1));
}

TEST_F(RMAITargetManagerTest, ShouldEvaluateAPlanRequeuedWhileQueuedTwice)
{
    RMTestGoal& goal = MakeGoal();
    RMTestPlan* plan = Plan(goal, {1});
    const auto link = Manager().AddPlan(plan, true);
    // Requeueing does not look for an entry already present, so queue and pending plans hold the
    // plan twice and a single pass calls it twice, even though the first answer already settles
    // it.
    Manager().RequeuePlan(link);
    EXPECT_EQ(2u, Manager().GetQueue().size());
    EXPECT_EQ(2u, goal.GetPendingPlans().size());
    Manager().Update(0.0f);
    EXPECT_EQ(2u, plan->calls);
    EXPECT_TRUE(Manager().GetQueue().empty());
}

TEST_F(RMAITargetManagerTest, ShouldDeleteThePlansOfADeletedGoalOnTheNextPass)
{
    RMTestGoal& doomed = MakeGoal();
    RMTestGoal& kept = MakeGoal();
    const auto queued = Manager().AddPlan(Plan(doomed, {0}), true);
    const auto owned = Manager().AddPlan(Plan(doomed, {1}), false);
    const auto other = Manager().AddPlan(Plan(kept, {0}), true);
    doomed.SetFinished(true);
    // The finished goal goes away here, so doomed must not be used afterwards. Its plans outlive
    // it until the manager's next pass, whether queued or not.
    Wardens().ThinkGoals();
    EXPECT_TRUE(queued.IsValid());
    Manager().Update(0.0f);
    EXPECT_FALSE(queued.IsValid());
    EXPECT_FALSE(owned.IsValid());
    EXPECT_TRUE(other.IsValid());
    EXPECT_EQ(1u, Manager().GetPlans().size());
    // The other goal's plan answers 0, which is why it is still waiting in the queue.
    EXPECT_EQ(1u, Manager().GetQueue().size());
}

TEST_F(RMAITargetManagerTest, ShouldRemoveTheGoalsPlansRegisteredOrNotAndEmptyItsPendingPlans)
{
    RMTestGoal& goal = MakeGoal();
    RMTestGoal& other = MakeGoal();
    const auto registered = Manager().AddPlan(Plan(goal, {0}), true);
    const auto owned = Manager().AddPlan(Plan(goal, {0}), false);
    const auto kept = Manager().AddPlan(Plan(other, {0}), true);
    // Unlike the deletion of a goal, this removes the plans at once, with no pass in between.
    Manager().RemoveGoalPlans(goal);
    EXPECT_FALSE(registered.IsValid());
    EXPECT_FALSE(owned.IsValid());
    EXPECT_TRUE(kept.IsValid());
    EXPECT_TRUE(goal.GetPendingPlans().empty());
    EXPECT_EQ(1u, other.GetPendingPlans().size());
    // The dead queue entry is dropped on the next pass.
    Manager().Update(0.0f);
    EXPECT_EQ(1u, Manager().GetQueue().size());
}

TEST_F(RMAITargetManagerTest, ShouldComparePlansByTheirStepsInOrder)
{
    RMTestGoal& goal = MakeGoal();
    MakeGrid(2, 1);
    const auto agent = goal.AddPOI(VX5Vector(1, 1), &Region(0, 0), false, nullptr, nullptr);
    const auto target = goal.AddPOI(VX5Vector(15, 5), &Region(1, 0), false, nullptr, nullptr);
    const auto elsewhere = goal.AddPOI(VX5Vector(5, 5), &Region(0, 0), false, nullptr, nullptr);
    RMTestPlan a(goal.GetSelf(), {1});
    RMTestPlan b(goal.GetSelf(), {1}, 9.0f);
    RMTestPlan c(goal.GetSelf(), {1});
    // a and b differ in plan score, command position, flag and the step's last number, yet compare
    // equal; c differs only in its target point and does not.
    a.AddStep(new RMAISubPlan(agent, target, Command("move", VX5Vector()).release(), false, 3.0f));
    b.AddStep(new RMAISubPlan(agent, target, Command("move", VX5Vector(4, 4)).release(), true, 1.0f));
    c.AddStep(new RMAISubPlan(agent, elsewhere, Command("move", VX5Vector()).release(), false, 3.0f));
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != c);
    // An extra step alone makes the plans unequal.
    b.AddStep(new RMAISubPlan(agent, target, nullptr, false, 3.0f));
    EXPECT_TRUE(a != b);

    RMTestPlan d(goal.GetSelf(), {1});
    // The same points with another kind of command make a different plan.
    d.AddStep(new RMAISubPlan(agent, target, Command("attack", VX5Vector()).release(), false, 3.0f));
    EXPECT_TRUE(a != d);
    RMTestPlan e(goal.GetSelf(), {1});
    // A step without a command still matches a's move step, so a missing command does not count as
    // a difference here.
    e.AddStep(new RMAISubPlan(agent, target, nullptr, false, 3.0f));
    EXPECT_TRUE(a == e);
}

TEST_F(RMAITargetManagerTest, ShouldCountTheStepsThatNameAPointWhileTheyLive)
{
    RMTestGoal& goal = MakeGoal();
    MakeGrid(1, 1);
    const auto agent = goal.AddPOI(VX5Vector(1, 1), &Region(0, 0), false, nullptr, nullptr);
    const auto target = goal.AddPOI(VX5Vector(8, 8), &Region(0, 0), false, nullptr, nullptr);
    {
        RMTestPlan plan(goal.GetSelf(), {1});
        // The agent is also listed as its own member, yet this step counts once for it: two steps
        // give 2, not 3.
        plan.AddStep(new RMAISubPlan(agent, {agent}, target, Command("move", VX5Vector()).release(), false, 3.0f));
        plan.AddStep(new RMAISubPlan(agent, target, nullptr, false, 3.0f));
        EXPECT_EQ(2u, agent->GetStepCount());
        EXPECT_EQ(2u, target->GetStepCount());
        EXPECT_EQ(1u, plan.GetSteps().front()->GetAgentMembers().size());
    }
    // Leaving the scope destroys the plan and with it its steps, which give back their counts on
    // both points.
    EXPECT_EQ(0u, agent->GetStepCount());
    EXPECT_EQ(0u, target->GetStepCount());
}

TEST_F(RMAITargetManagerTest, ShouldLetABrigadeGoOnWithItsOrderWhenThePlanThatGaveItIsDeleted)
{
    RMTestGoal& goal = MakeGoal();
    MakeGrid(1, 1);
    RMBrigade& brigade = PlaceBrigade(40, Region(0, 0));
    const auto agent = goal.AddObjectPOI(Link(brigade), false, nullptr, nullptr);
    const auto target = goal.AddPOI(VX5Vector(8, 8), &Region(0, 0), false, nullptr, nullptr);
    RMTestPlan* plan = new RMTestPlan(goal.GetSelf(), {1});
    plan->AddStep(new RMAISubPlan(agent, target, Command("move", VX5Vector(8, 8)).release(), false, 3.0f));
    const auto link = Manager().AddPlan(plan, false);
    // The brigade gets its own clone; sharing the step's command would leave it dangling once the
    // plan is gone.
    brigade.SetCurrentCommand(plan->GetSteps().front()->GetCommand()->Clone());
    // Entered by hand, as no evaluation runs here to make the plan active.
    goal.GetActivePlans().push_back(link);
    EXPECT_TRUE(goal.IsPlanUnderway(link));
    // Deletes the active plan immediately, without waiting for an Update.
    goal.ClearPlan();
    EXPECT_FALSE(link.IsValid());
    ASSERT_NE(nullptr, brigade.currentCommand);
    EXPECT_EQ(RMEntityCommandType::CommandMove, brigade.currentCommand->GetCommand());
}
} // namespace
