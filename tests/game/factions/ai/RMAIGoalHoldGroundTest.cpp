// Tests of the hold-ground goal: the faction gives it to goal-less task forces, its stance, and the combat goal it hands its force to when enemies close in.
#include "game/factions/ai/RMAIGoalHoldGround.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAICombatFixture.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "platform/PlatformDebugOutput.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <string>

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
