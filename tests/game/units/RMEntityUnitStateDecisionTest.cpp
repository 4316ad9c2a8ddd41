// Tests of the unit's state decision: the effective type, the decision by type, the idle steps in their order, the crouch and Die.
#include "game/units/RMEntityUnit.h"

#include "game/units/RMUnitFightTestSupport.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>

namespace
{
using Action = RMUnitAction;

// The tests write a unit's fields by hand, let one decision run and read the wanted action back
// with NextType. A result therefore depends on each field left on the unit or its brigade
// beforehand, including those set by earlier steps of the same test.
class RMEntityUnitStateDecisionTest : public RMUnitFightFixture
{
protected:
    // Lets a little game time pass, then decides.
    void Decide(RMEntityUnit& unit, float days = 0.01f)
    {
        // The clock moves first so that UpdateState sees a step of the given days. The stamp comes
        // last and closes that step, so the next call measures from here.
        AdvanceDays(days);
        unit.UpdateState();
        unit.StampUpdateTime();
    }
};

TEST_F(RMEntityUnitStateDecisionTest, ShouldDecideNothingWithoutALiveBrigade)
{
    RMEntityUnit& unit = BonesUnit(m_fighter);
    Play(unit, Action::Stop);
    // Decided units end at 1.0, as the table test below checks for its rows, so a 0.5 that
    // survives shows that the decision stopped before it touched the unit.
    unit.animationSpeed = 0.5f;
    Decide(unit);
    EXPECT_EQ(Action::Stop, NextType(unit));
    EXPECT_EQ(0.5f, unit.animationSpeed);
}

TEST_F(RMEntityUnitStateDecisionTest, ShouldWorkOnTheNextTypeOfAnActionThatThinksLikeIt)
{
    RMEntityUnit& unit = Fighter(m_ours);
    EXPECT_EQ(Action::Idle, unit.GetEffectiveActionType());
    RMUnitAction* throwing = Action(unit, Action::AttackRange);
    unit.currentAction = throwing;
    // The next type is set before the flag, so the two checks differ in thinklikenext alone.
    throwing->nextactiontype = Action::Idle;
    EXPECT_EQ(Action::AttackRange, unit.GetEffectiveActionType()) << "without thinklikenext";
    throwing->thinklikenext = true;
    EXPECT_EQ(Action::Idle, unit.GetEffectiveActionType());
    throwing->nextactiontype = Action::None;
    throwing->thinklikenext = false;
    // With no current action there is nothing to read a type from, and the answer is None rather
    // than a dereference of null.
    unit.currentAction = nullptr;
    EXPECT_EQ(Action::None, unit.GetEffectiveActionType());
}

// One row of the decision by effective type: the set-up, the action the unit plays, and what it
// asks for next.
struct TypeCase
{
    const char* name;
    int32_t playing;
    // Runs before Play, so a row that changes modeIndex gets its action from the new mode.
    std::function<void(RMEntityUnit&, RMBrigade&)> setUp;
    int32_t expected;
};

TEST_F(RMEntityUnitStateDecisionTest, ShouldAskForTheNextActionByTheEffectiveType)
{
    const auto none = [](RMEntityUnit&, RMBrigade&) {};
    // Some rows differ in one condition only. Routed in mode 2 gives Idle for a free brigade but
    // SurrenderIdle once the brigade is CaptiveSurrendered, and Stop gives Idle or IdleCombat by
    // combatStance.
    const TypeCase cases[] = {
        {"Stop rests", Action::Stop, none, Action::Idle},
        {"Stop rests in combat stance", Action::Stop, [](RMEntityUnit& u, RMBrigade&) { u.combatStance = 1; },
         Action::IdleCombat},
        {"Mounted rests", Action::Mounted, none, Action::Idle},
        {"DefendMelee rests", Action::DefendMelee, [](RMEntityUnit& u, RMBrigade&) { u.defending = 1; }, Action::Idle},
        {"DefendRange crouches", Action::DefendRange, none, Action::IdleCrouch},
        {"AttackMelee goes to combat idle", Action::AttackMelee, none, Action::IdleCombat},
        {"Dying is followed by Dead", Action::Dying, none, Action::Dead},
        {"Dead stays dead", Action::Dead, none, Action::Dead},
        {"Routed in the routing mode rests", Action::Routed, [](RMEntityUnit& u, RMBrigade&) { u.modeIndex = 2; },
         Action::Idle},
        {"Routed of a surrendered brigade", Action::Routed,
         [](RMEntityUnit& u, RMBrigade& b) {
             u.modeIndex = 2;
             b.SetCaptiveState(RMBrigade::CaptiveSurrendered);
         },
         Action::SurrenderIdle},
        {"SurrenderIdle of a surrendered brigade stays", Action::SurrenderIdle,
         [](RMEntityUnit&, RMBrigade& b) { b.SetCaptiveState(RMBrigade::CaptiveSurrendered); }, Action::SurrenderIdle},
        {"SurrenderIdle of a free brigade rests", Action::SurrenderIdle, none, Action::Idle},
        {"Rebel goes to combat idle", Action::Rebel, none, Action::IdleCombat},
        {"Dismounted rests", Action::Dismounted, none, Action::Idle},
        {"SwordSheathed on foot rests", Action::SwordSheathed, none, Action::Idle},
        {"CargoPickUp rests", Action::CargoPickUp, none, Action::Idle},
        {"Work when just hit rests", Action::Work, [](RMEntityUnit& u, RMBrigade&) { u.sinceHit = 0.0f; }, Action::Idle},
        {"Camp without a camp rests", Action::Camp, none, Action::Idle},
        {"Taunt without hit points rests", Action::Taunt, [](RMEntityUnit& u, RMBrigade&) { u.hitPoints = 0.0f; },
         Action::Idle},
        {"Dance without the command rests", Action::Dance, none, Action::Idle},
    };
    for (const TypeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The brigade outlives the row. Without this reset the surrendered state of one row would
        // reach the next, and "SurrenderIdle of a free brigade rests" would run on a surrendered
        // one.
        m_ours.SetCaptiveState(RMBrigade::CaptiveNormal);
        RMEntityUnit& unit = Fighter(m_ours);
        // Both modes hold the same actions; the routing rows play the routing mode's.
        c.setUp(unit, m_ours);
        Play(unit, c.playing);
        Decide(unit);
        EXPECT_EQ(c.expected, NextType(unit));
        EXPECT_EQ(1.0f, unit.animationSpeed);
        // The DefendMelee row enters with 1, so here the decision itself must have cleared the
        // flag.
        EXPECT_EQ(0, unit.defending);
    }
}

TEST_F(RMEntityUnitStateDecisionTest, ShouldHoldABlowsCooldownWhileAttackMeleePlays)
{
    RMEntityUnit& unit = Fighter(m_ours);
    Play(unit, Action::AttackMelee);
    // A speed other than zero, so that the zero below can only come from the decision.
    unit.speed = 3.0f;
    Decide(unit);
    EXPECT_EQ(0.0f, unit.speed);
    EXPECT_GE(unit.attackCooldown, 0.02f);
    EXPECT_LT(unit.attackCooldown, 0.06f);
}

TEST_F(RMEntityUnitStateDecisionTest, ShouldPickAnIdleActionForAUnitWithoutOne)
{
    RMEntityUnit& unit = Fighter(m_ours);
    // Both pointers are cleared, so the decision has no action to start from and must fill in the
    // two of them with the same one.
    unit.currentAction = unit.nextAction = nullptr;
    Decide(unit);
    ASSERT_NE(nullptr, unit.currentAction);
    EXPECT_EQ(Action::Idle, unit.currentAction->type);
    EXPECT_EQ(unit.currentAction, unit.nextAction);
}

TEST_F(RMEntityUnitStateDecisionTest, ShouldStepOntoANearSyncPointThenShuffleWhenFacingFarOff)
{
    RMEntityUnit& unit = Fighter(m_ours);
    auto sync = std::make_unique<RMUnitActionSync>();
    // Squared 0.0016 away, 0.3 days to go, facing as the unit does.
    sync->point[0] = 5.04f;
    sync->point[1] = 5.0f;
    sync->facing[0] = 1.0f;
    sync->time = 0.3f;
    unit.actionSync = std::move(sync);
    Decide(unit, 0.01f);
    // The way is 0.04 long, so the step is 0.04 x 0.01 / 0.29, about 0.00138. The tolerance of
    // 1e-5 is fine enough to tell this from a division by the full 0.30, which would give 0.00133.
    EXPECT_NEAR(5.0f + 0.04f * 0.01f / 0.29f, unit.position.x, 1e-5f) << "a step of dt / (time - 0.01) of the way";
    EXPECT_EQ(Action::Idle, NextType(unit));
    // Facing 20 degrees off (dot 0.94) with 0.3 > 0.25 days to go: shuffle round.
    const float off = 20.0f * std::numbers::pi_v<float> / 180.0f;
    // Cosine 0.940 and sine 0.342 keep the vector at length one, so its dot product with a facing
    // of (1, 0) is the cosine itself.
    unit.actionSync->facing[0] = std::cos(off);
    unit.actionSync->facing[1] = std::sin(off);
    Decide(unit, 0.01f);
    EXPECT_EQ(Action::Shuffle, NextType(unit));
    // With little time left the unit turns at the sync rate instead.
    unit.actionSync->time = 0.2f;
    // Must be a copy, because the decision turns unit.facing in place and a reference would
    // compare the new facing with itself.
    const VX5Vector before = unit.facing;
    Decide(unit, 0.0001f);
    EXPECT_EQ(Action::Idle, NextType(unit));
    // A larger dot product means a smaller angle to the wanted facing. The check proves the sense
    // of the turn without fixing its rate.
    EXPECT_LT(before.Dot(VX5Vector(std::cos(off), std::sin(off))), unit.facing.Dot(VX5Vector(std::cos(off), std::sin(off))));
}

TEST_F(RMEntityUnitStateDecisionTest, ShouldShuffleTowardsAFarSyncPoint)
{
    RMEntityUnit& unit = Fighter(m_ours);
    unit.combatStance = 1;
    auto sync = std::make_unique<RMUnitActionSync>();
    // The point is 0.1 away, squared 0.01, against 0.0016 in the test above. That is too far to be
    // stepped over, so the unit asks for a shuffle and its position stays exactly as it was.
    sync->point[0] = 5.1f;
    sync->point[1] = 5.0f;
    sync->facing[0] = 1.0f;
    sync->time = 0.3f;
    unit.actionSync = std::move(sync);
    Decide(unit);
    EXPECT_EQ(Action::ShuffleCombat, NextType(unit));
    EXPECT_EQ(5.0f, unit.position.x);
}

// One case of the death rule: the unit's hit points, the distance to a target that targets it
// (none without), land or not, and whether the unit dies.
struct DeathCase
{
    const char* name;
    float hitPoints;
    float distance;
    bool mutual;
    bool dies;
};

TEST_F(RMEntityUnitStateDecisionTest, ShouldKeepAWoundedUnitUpOnlyInAMutualMeleeOnLand)
{
    // The first two rows put the limit of the lock between 3.9 and 4.1. The third is well within
    // it at 1.0, so only the enemy's missing aim can cause the death. At -50 hit points even a
    // mutual lock at 1.0 does not help.
    const DeathCase cases[] = {
        {"wounded, locked 3.9 away", 0.0f, 3.9f, true, false},
        {"wounded, locked 4.1 away", 0.0f, 4.1f, true, true},
        {"wounded, the target looks elsewhere", 0.0f, 1.0f, false, true},
        {"cut down even while locked", -50.0f, 1.0f, true, true},
        {"standing", 1.0f, 1.0f, false, false},
    };
    for (const DeathCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RMEntityUnit& unit = Fighter(m_ours);
        RMEntityUnit& enemy = Fighter(m_theirs, VX5Vector(8.0f, 5.0f));
        unit.hitPoints = c.hitPoints;
        unit.meleeTarget = enemy.unitListLink;
        // The two stand 3 apart, yet the row with 4.1 expects death: the rule goes by this stored
        // distance and not by the positions.
        unit.meleeDistance = c.distance;
        if (c.mutual)
            enemy.meleeTarget = unit.unitListLink;
        Decide(unit);
        const int32_t next = NextType(unit);
        // Death may be asked for as Dying or as Dead, depending on a random draw, so either one
        // counts.
        EXPECT_EQ(c.dies, next == Action::Dead || next == Action::Dying);
    }
}

TEST_F(RMEntityUnitStateDecisionTest, ShouldTurnCaptivityIntoTheUnitsActions)
{
    struct Case
    {
        const char* name;
        RMBrigade::BrigadeCaptiveState state;
        int32_t mode;
        bool general;
        int32_t expected;
    };
    const Case cases[] = {
        {"a routing brigade's unit routs", RMBrigade::CaptiveRouting, 0, false, Action::Routed},
        {"a routing unit of a surrendering brigade surrenders", RMBrigade::CaptiveSurrendered, 2, false,
         Action::SurrenderIdle},
        {"a general at full hit points dies on a rout", RMBrigade::CaptiveRouting, 0, true, Action::Dead},
        {"a free unit rests", RMBrigade::CaptiveNormal, 0, false, Action::Idle},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RMEntityUnit& unit = Fighter(m_ours);
        // The mode is set before Play, which has to find the Idle action in it.
        unit.modeIndex = c.mode;
        Play(unit, Action::Idle);
        m_fighter->general = c.general;
        m_ours.SetCaptiveState(c.state);
        Decide(unit);
        // The flag sits on m_fighter, which the following rows use too, so it is taken back before
        // any check.
        m_fighter->general = false;
        const int32_t next = NextType(unit);
        EXPECT_EQ(c.expected, next == Action::Dying ? Action::Dead : next);
        if (c.general)
        {
            // This is below the -50 of the "cut down even while locked" row, where a mutual melee
            // no longer keeps a unit up.
            EXPECT_EQ(-51.0f, unit.hitPoints);
        }
    }
}

TEST_F(RMEntityUnitStateDecisionTest, ShouldCrouchUnderMissilesFromAheadAndRiseWhenTheyStop)
{
    RMEntityUnit& unit = Fighter(m_ours);
    unit.sinceMissileHit = 0.0f;
    unit.missileHitDirection = VX5Vector(1.0f, 0.0f);
    // Dates the last crouch well into the past, so that it cannot count as a recent one.
    unit.actionTypeStartTime[Action::IdleCrouch] = -10.0;
    Decide(unit);
    EXPECT_EQ(Action::IdleCrouch, NextType(unit));
    // While crouched it stays down under fire, and rises once the fire is long past.
    Play(unit, Action::IdleCrouch);
    // Makes the crouch look as if it had only just begun in real time.
    unit.actionChangeTime = unit.GetRealClock();
    Decide(unit);
    EXPECT_EQ(Action::IdleCrouch, NextType(unit));
    unit.sinceMissileHit = 1.0f;
    Decide(unit);
    EXPECT_EQ(Action::Idle, NextType(unit));
    // From behind it does not crouch.
    Play(unit, Action::Idle);
    unit.sinceMissileHit = 0.0f;
    unit.missileHitDirection = VX5Vector(-1.0f, 0.0f);
    Decide(unit);
    EXPECT_EQ(Action::Idle, NextType(unit));
}

TEST_F(RMEntityUnitStateDecisionTest, ShouldAskNothingInATauntsFirstRealSecond)
{
    RMEntityUnit& unit = Fighter(m_ours);
    Play(unit, Action::Taunt);
    unit.actionChangeTime = unit.GetRealClock();
    Decide(unit);
    EXPECT_EQ(Action::Taunt, NextType(unit));
    // The wait is counted on the real clock and not in game days: 1.5 is past the first second, so
    // the same decision now gives an answer.
    unit.actionChangeTime = unit.GetRealClock() - 1.5;
    Decide(unit);
    EXPECT_EQ(Action::Idle, NextType(unit)) << "no taunting command";
}

TEST_F(RMEntityUnitStateDecisionTest, ShouldDieOnTwentyFourOfAHundredDrawsWhenTheModeCanBeDying)
{
    RMEntityUnit& unit = Fighter(m_ours);
    for (unsigned seed = 1; seed <= 200; ++seed)
    {
        // The generator is seeded twice with the same value. The first draw predicts the outcome,
        // and the second seeding lets Die meet that same draw.
        VX5SRand(seed);
        // The remainder runs from 0 to 99 and passes for 76 to 99, which are 24 values.
        const bool dying = VX5Rand() % 100 > 75;
        VX5SRand(seed);
        Play(unit, Action::Idle);
        EXPECT_TRUE(unit.Die());
        EXPECT_EQ(dying ? Action::Dying : Action::Dead, NextType(unit)) << seed;
    }
    // A mode without Dying actions always asks for Dead.
    RMEntityUnit& plain = BonesUnit();
    plain.SetBrigade(&m_ours);
    for (unsigned seed = 1; seed <= 50; ++seed)
    {
        VX5SRand(seed);
        // Brings the unit back to Idle for each seed, since the round before left it asking for
        // Dead.
        plain.currentAction = plain.nextAction = Action(plain, Action::Idle);
        plain.Die();
        EXPECT_EQ(Action::Dead, NextType(plain));
    }
}
} // namespace
