// Tests of the hold-ground goal: the faction gives it to goal-less task forces, its stance, and the combat goal it hands its force to when enemies close in.
#include "game/factions/ai/RMAIGoalHoldGround.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAICombatFixture.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "platform/PlatformDebugOutput.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Goal = RMAIGoalHoldGround;

/*
 A row of three square regions 10 wide: the Wardens' brigade stands in the middle of the first,
 an enemy of the Raiders in the second, 7 away.
*/
class RMAIGoalHoldGroundTest : public RMAICombatWorld
{
protected:
    RMAIGoalHoldGroundTest()
    {
        MakeGrid(3, 1);
        // The Raiders are the player, so that the Wardens form task forces.
        Game().SetPlayerFaction("Raiders");
    }

    RMBrigade& Standing(uint32_t id, uint32_t column, RMEntityFaction& faction)
    {
        RMBrigade& brigade = PlaceBrigade(id, Region(column, 0));
        auto& type = static_cast<RMSelfTypedBrigade&>(brigade).OwnType();
        type.consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        type.threatclass = RMBrigadeType::ThreatLightMelee;
        brigade.faction = static_cast<int32_t>(faction.GetIndex());
        return brigade;
    }
    RMBrigade& Enemy(uint32_t id)
    {
        RMBrigade& brigade = Standing(id, 1, Raiders());
        brigade.SetPosition(VX5Vector(12.0f, 5.0f));
        return brigade;
    }
    RMBrigade& Filed(RMBrigade& brigade)
    {
        Wardens().AddBrigade(BrigadeLink(brigade));
        return brigade;
    }
    // The faction thinks, its goals' path requests answered, until the test passes.
    template <class Done> bool ThinkUntil(Done done, uint32_t limit = 300)
    {
        for (uint32_t frame = 0; frame < limit; ++frame)
        {
            Wardens().Think(0.0f);
            FinishRequests();
            if (done())
                return true;
        }
        return false;
    }
    Goal* HoldGroundOf(const RMBrigade& brigade) const
    {
        const RMFactionTaskForce* force = brigade.taskForce.Get();
        return force != nullptr ? dynamic_cast<Goal*>(force->GetGoal().Get()) : nullptr;
    }
};

TEST_F(RMAIGoalHoldGroundTest, ShouldRefuseADeadTaskForce)
{
    EXPECT_EQ(L"Error creating offense goal. Taskforce is not valid.",
              ThrownMessage([&] { Goal::Create(&Wardens(), {}); }));
}

TEST_F(RMAIGoalHoldGroundTest, ShouldBeGivenToEachGoallessTaskForceOfTheFaction)
{
    RMBrigade& own = Filed(Standing(10, 0, Wardens()));
    Wardens().Think(0.0f);
    Goal* goal = HoldGroundOf(own);
    ASSERT_NE(nullptr, goal);
    EXPECT_EQ(RMAIGoal::GoalHoldGround, goal->GetGoalType());
    EXPECT_EQ(nullptr, goal->GetParent().Get());
    EXPECT_EQ(own.taskForce.Get(), goal->GetTaskForce(0).Get());
    EXPECT_EQ(nullptr, goal->GetTaskForce(1).Get());
}

TEST_F(RMAIGoalHoldGroundTest, ShouldHandItsForceToACombatGoalThatOrdersTheAttackWhenAnEnemyClosesIn)
{
    SetDay(4.0f);
    RMBrigade& own = Filed(Standing(10, 0, Wardens()));
    Enemy(20);
    ASSERT_TRUE(ThinkUntil([&] { return Order(own) == "attack 20"; })) << "order: " << Order(own);
    const RMFactionTaskForce* force = own.taskForce.Get();
    ASSERT_NE(nullptr, force);
    const RMAIGoal* commander = force->GetGoal().Get();
    ASSERT_NE(nullptr, commander);
    EXPECT_EQ(RMAIGoal::GoalCombat, commander->GetGoalType());
    ASSERT_NE(nullptr, commander->GetParent().Get());
    EXPECT_EQ(RMAIGoal::GoalHoldGround, commander->GetParent()->GetGoalType());
    EXPECT_EQ(Goal::StanceCombat, static_cast<const Goal*>(commander->GetParent().Get())->GetStance());
}

TEST_F(RMAIGoalHoldGroundTest, ShouldEndItsCombatGoalWhenItEndsItself)
{
    SetDay(4.0f);
    RMBrigade& own = Filed(Standing(10, 0, Wardens()));
    Enemy(20);
    ASSERT_TRUE(ThinkUntil([&] { return Order(own) == "attack 20"; }));
    const RMAIGoal::GoalLink combat = own.taskForce->GetGoal()->GetSelf();
    RMAIGoal* holder = combat->GetParent().Get();
    ASSERT_NE(nullptr, holder);
    std::string output;
    const PlatformDebugSink previous = PlatformSetDebugSink([&output](const std::string& text) { output += text; });
    // Ended by whatever took its force away, it goes at the faction's next think.
    holder->SetFinished(true);
    Wardens().Think(0.0f);
    Wardens().Think(0.0f);
    PlatformSetDebugSink(previous);
    EXPECT_EQ(nullptr, combat.Get()) << "the orphaned combat goal went with its parent";
    EXPECT_EQ(std::string::npos, output.find("stopped")) << output;
}

TEST_F(RMAIGoalHoldGroundTest, ShouldTakeItsForceBackOnceTheEnemiesAreGone)
{
    SetDay(4.0f);
    RMBrigade& own = Filed(Standing(10, 0, Wardens()));
    RMBrigade& enemy = Enemy(20);
    ASSERT_TRUE(ThinkUntil([&] { return Order(own) == "attack 20"; }));
    RMAIGoal* combat = own.taskForce->GetGoal().Get();
    Goal* holder = dynamic_cast<Goal*>(combat->GetParent().Get());
    ASSERT_NE(nullptr, holder);
    // It makes off: headed 35 away, too far to be kept in mind.
    enemy.goalPos = VX5Vector(40.0f, 5.0f);
    SetDay(5.0f);
    ASSERT_TRUE(ThinkUntil([&] { return own.taskForce->GetGoal().Get() == holder; }));
    EXPECT_EQ(Goal::StanceHold, holder->GetStance());
}

TEST_F(RMAIGoalHoldGroundTest, ShouldHoldWhileNoEnemyIsNear)
{
    SetDay(4.0f);
    RMBrigade& own = Filed(Standing(10, 0, Wardens()));
    Wardens().Think(0.0f);
    Goal* goal = HoldGroundOf(own);
    ASSERT_NE(nullptr, goal);
    for (int frame = 0; frame < 30; ++frame)
        Wardens().Think(0.0f);
    EXPECT_EQ(Goal::StanceHold, goal->GetStance());
    EXPECT_EQ(nullptr, goal->GetCombatGoal().Get());
    std::string text;
    EXPECT_EQ("Goal: " + std::to_string(goal->GetId()) + " - Holdground\nThreat: 0.00, 1.00\n",
              goal->GetDebugText(text));
}

// The shares of a run of task-force ids lie in [0, 1), each its own, none farther than 2 / n
// from the next (the first and last wrapping round), so n goals made together come due spread.
TEST(RMAIGoalHoldGroundFirstDecision, ShouldSpreadARunOfTaskForceIdsEvenlyOverTheInterval)
{
    constexpr uint32_t Count = 120;
    std::vector<float> shares;
    for (uint32_t id = 1; id <= Count; ++id)
        shares.push_back(Goal::FirstDecisionShare(id));
    std::sort(shares.begin(), shares.end());
    EXPECT_GE(shares.front(), 0.0f);
    EXPECT_LT(shares.back(), 1.0f);
    float widest = shares.front() + 1.0f - shares.back();
    for (size_t k = 1; k < shares.size(); ++k)
    {
        EXPECT_LT(shares[k - 1], shares[k]);
        widest = std::max(widest, shares[k] - shares[k - 1]);
    }
    EXPECT_LT(widest, 2.0f / static_cast<float>(Count));
}

// A goal made on the first day comes to its first decision once the part of the interval its
// share leaves has passed, not before; one made later decides as soon as it has looked round.
struct FirstDecisionCase
{
    const char* name;
    float madeOn;  // the day the goal is made
    bool firstDay; // made within the first interval, so its first decision is staggered
};

class RMAIGoalHoldGroundFirstDecisionTest : public RMAIGoalHoldGroundTest,
                                            public testing::WithParamInterface<FirstDecisionCase>
{
};

TEST_P(RMAIGoalHoldGroundFirstDecisionTest, ShouldComeToItsFirstDecisionWhenItsShareOfTheIntervalHasPassed)
{
    const FirstDecisionCase& c = GetParam();
    constexpr float Step = 0.005f;
    SetDay(c.madeOn);
    RMBrigade& own = Filed(Standing(10, 0, Wardens()));
    Wardens().Think(0.0f);
    Goal* goal = HoldGroundOf(own);
    ASSERT_NE(nullptr, goal);
    const float due =
        c.firstDay ? Goal::ReplanDays * (1.0f - Goal::FirstDecisionShare(own.taskForce->GetId())) : c.madeOn;
    float decidedOn = -1.0f;
    for (float day = c.madeOn; day < c.madeOn + 2.0f * Goal::ReplanDays && decidedOn < 0.0f; day += Step)
    {
        SetDay(day);
        Wardens().Think(0.0f);
        if (goal->GetStage() != Goal::StageWatch && goal->GetStage() != Goal::StageSearch)
            decidedOn = day;
    }
    ASSERT_GE(decidedOn, 0.0f) << "the goal never came to a decision";
    EXPECT_GE(decidedOn, due - 1e-4f);
    // Looking round (the search, back to the watch) takes two frames of its own.
    EXPECT_LE(decidedOn, due + 3.0f * Step + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Days, RMAIGoalHoldGroundFirstDecisionTest,
                         testing::Values(FirstDecisionCase{"FirstDay", 0.0f, true},
                                         FirstDecisionCase{"LaterDay", 1.0f, false}),
                         [](const testing::TestParamInfo<FirstDecisionCase>& info)
                         { return info.param.name; });

TEST_F(RMAIGoalHoldGroundTest, ShouldFinishWhenItsTaskForceGoes)
{
    RMBrigade& own = Filed(Standing(10, 0, Wardens()));
    Wardens().Think(0.0f);
    Goal* goal = HoldGroundOf(own);
    ASSERT_NE(nullptr, goal);
    Wardens().RemoveTaskForce(own.taskForce);
    goal->Think(0.0f);
    goal->Think(0.0f);
    EXPECT_TRUE(goal->IsFinished());
}
} // namespace
