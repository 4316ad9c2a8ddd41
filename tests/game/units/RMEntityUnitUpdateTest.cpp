// Tests of the unit's update cycle and movement behaviour: the melee blow, life values, the dead body, the pending sync, ground kinds, the five behaviours and the melee engagement.
#include "game/units/RMEntityUnit.h"

#include "game/brigades/RMBrigadeType.h"
#include "game/scene/RMEntityWaveParticlesType.h"
#include "game/units/RMUnitActionSync.h"
#include "game/units/RMUnitActionTestSupport.h"
#include "game/world/RMGameRules.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace
{
// Steps single units by a chosen number of days and compares their state with values worked out by
// hand. The fixture sets up two hostile brigades; the tests put soldiers into them, write the
// fields a rule reads and then call StepUpdate or UpdateMoveBehaviour. Rule numbers live in a
// global table written through SetRule, so the fixture's constructor sets the ones used here
// before each test, and a test may overwrite them afterwards. The blow and behaviour tables reuse
// the two brigades, which is why each of their rounds puts flags back and empties the unit lists.
void SetRule(const char* name, float value)
{
    g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
}

// Two brigades of two factions, each the enemy of the other, each of a type with 20 hit points and 10
// melee damage a day; a brigade stands where its first soldier is put.
class RMEntityUnitUpdateTest : public RMUnitActionFixture
{
protected:
    RMEntityUnitUpdateTest() : m_ours(Armed(0)), m_theirs(Armed(1))
    {
        MakeEnemies(m_ours, m_theirs);
        // With healing off, a change of hit points in the blow tests comes from the blow alone.
        SetRule("constunithealrate", 0.0f);
        // A body lies still for 2 days and then takes 4 to decay; the steps of the dead body test
        // are built on these two numbers.
        SetRule("constdaystillunitdecay", 2.0f);
        SetRule("constunitdecaydays", 4.0f);
    }

    RMSelfTypedBrigade& Armed(int32_t faction)
    {
        RMSelfTypedBrigade& brigade = Brigade(faction);
        // 20 is both what a soldier starts with and where healing stops. With 10 damage a day, a
        // step of 0.1 days costs the target 1 hit point.
        brigade.OwnType().consts[RMBrigadeType::ConstHitPoints] = 20.0f;
        brigade.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 10.0f;
        return brigade;
    }
    // A unit of the brigade at the point, listed among its units.
    RMEntityUnit& Soldier(RMBrigade& brigade, const VX5Vector& point, RMEntityUnitType* type = nullptr)
    {
        RMEntityUnit& unit = BonesUnit(type);
        // Facing the way its brigade does, so that it has no need to turn.
        unit.facing = VX5Vector(1.0f, 0.0f);
        Enlist(brigade, unit, point);
        return unit;
    }
    // The attacker engaged with the target at the distance, facing along the dot product.
    static void Engage(RMEntityUnit& attacker, RMEntityUnit& target, float distance, float facingDot)
    {
        attacker.SetMeleeTarget(target.unitListLink, target.brigadeLink);
        // Distance and direction are written by hand, so the blow is judged by the chosen numbers
        // and not by where the two stand.
        attacker.meleeDistance = distance;
        attacker.meleeDirection = VX5Vector(1.0f, 0.0f);
        // With the direction at (1, 0) the dot product is just the x part of the facing, and y
        // fills it up to unit length: 0.94 gives sqrt(1 - 0.8836), about 0.341. The max keeps a
        // rounding error below zero out of the root, which would yield NaN.
        attacker.facing = VX5Vector(facingDot, std::sqrt(std::max(0.0f, 1.0f - facingDot * facingDot)));
    }

    RMSelfTypedBrigade& m_ours;
    RMSelfTypedBrigade& m_theirs;
};

// One branch of the melee blow: the set-up of attacker and target, and the target's hit points
// after the attacker's update of 0.1 days.
struct BlowCase
{
    const char* name;
    // Runs after both units are placed, so a row can override what the round has set up, brigade
    // flags included.
    std::function<void(RMEntityUnit& attacker, RMEntityUnit& target)> setUp;
    // A value of 20 doubles as the mark of no blow: the loop derives from it whether the attacker
    // must be recorded.
    float targetHitPoints;
};

TEST_F(RMEntityUnitUpdateTest, ShouldStrikeTheMeleeBlowOnlyWithinRangeAndAngle)
{
    // Both limits are exclusive: a distance of 0.29 strikes and 0.3 does not, and a dot product of
    // exactly 0.94 is already too far off.
    const float range = 0.3f;
    const float angle = 0.94f;
    // An ordinary blow takes 0.1 * 10 = 1 and leaves 19. The charge blow counts half a day in
    // place of the 0.1, so 0.5 * 10 = 5 leaves 15. A routing target, mode 2, drops to -50 at once.
    // An attacker at 0 hit points strikes no blow, and the brigade flag 0x8000 keeps the target
    // unharmed.
    const BlowCase cases[] = {
        {"within range and angle", [&](RMEntityUnit& a, RMEntityUnit& t) { Engage(a, t, range - 0.01f, 1.0f); },
         20.0f - 1.0f},
        {"exactly at the range", [&](RMEntityUnit& a, RMEntityUnit& t) { Engage(a, t, range, 1.0f); }, 20.0f},
        {"exactly at the angle", [&](RMEntityUnit& a, RMEntityUnit& t) { Engage(a, t, 0.1f, angle); }, 20.0f},
        {"a charge blow of half a day",
         [&](RMEntityUnit& a, RMEntityUnit& t) {
             Engage(a, t, 0.1f, 1.0f);
             a.SetFlag(RMEntityUnit::FlagChargeBlow, true);
         },
         20.0f - 5.0f},
        {"an attacker without hit points", [&](RMEntityUnit& a, RMEntityUnit& t) {
             Engage(a, t, 0.1f, 1.0f);
             a.hitPoints = 0.0f;
         },
         20.0f},
        {"a routing target cut down",
         [&](RMEntityUnit& a, RMEntityUnit& t) {
             Engage(a, t, 0.1f, 1.0f);
             t.modeIndex = 2;
         },
         -50.0f},
        {"a target of an invulnerable brigade",
         [&](RMEntityUnit& a, RMEntityUnit& t) {
             Engage(a, t, 0.1f, 1.0f);
             m_theirs.SetFlag(0x8000, true);
         },
         20.0f},
    };
    for (const BlowCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        // The flag sits on the brigade, which outlives the row that sets it; cleared here, it
        // cannot spill into another row.
        m_theirs.SetFlag(0x8000, false);
        RMEntityUnit& attacker = Soldier(m_ours, VX5Vector(5.0f, 5.0f));
        // The two stand 0.2 apart in each row, yet the row at 0.3 expects no blow, because the
        // update goes by the stored meleeDistance.
        RMEntityUnit& target = Soldier(m_theirs, VX5Vector(5.2f, 5.0f));
        row.setUp(attacker, target);
        StepUpdate(attacker, 0.1f);
        EXPECT_NEAR(row.targetHitPoints, target.hitPoints, 1e-4f);
        const bool struck = row.targetHitPoints != 20.0f;
        // The target must name its attacker exactly when it was struck. IsValid is asked first, so
        // that an unset link is not followed.
        EXPECT_EQ(struck, target.lastAttacker.IsValid() && target.lastAttacker.Get() == &attacker);
        // The blow spends the charge flag, so an attacker that has struck must not carry it any
        // more.
        EXPECT_FALSE(attacker.HasFlag(RMEntityUnit::FlagChargeBlow) && struck);
        // The brigades let go of the units before the game drops them, otherwise their lists would
        // refer to units that are gone. This also starts the next row with one soldier a side.
        m_ours.units.clear();
        m_theirs.units.clear();
        Game().ClearUnits();
    }
}

TEST_F(RMEntityUnitUpdateTest, ShouldRecordTheEngagementAndThePlayersCombatTime)
{
    RMEntityUnit& attacker = Soldier(m_ours, VX5Vector(5.0f, 5.0f));
    RMEntityUnit& target = Soldier(m_theirs, VX5Vector(5.2f, 5.0f));
    Engage(attacker, target, 0.1f, 1.0f);
    StepUpdate(attacker, 0.1f);
    // The engagement is noted on the struck brigade under the id of the striking one, and a single
    // blow leaves a single opponent.
    EXPECT_EQ(1u, m_theirs.engagedBy.count(m_ours.GetID()));
    ASSERT_EQ(1u, m_theirs.opponents.size());
    // What is noted is 0.1, not the 1 hit point that the blow takes from the target.
    EXPECT_NEAR(0.1f, m_theirs.opponents.front().damage, 1e-5f);
    EXPECT_FLOAT_EQ(0.0f, target.sinceHit);
}

TEST_F(RMEntityUnitUpdateTest, ShouldCountTheMissileTimerUpToThreeDays)
{
    // Over half a day the soldier may turn on the spot, which its type must be able to show.
    DefineSkeleton("turnbones", {{"Idle", ""}, {"IdleCombat", ""}, {"Shuffle", ""}, {"ShuffleCombat", ""}});
    RMEntityUnitType& turning = Type(SkeletonKey("turnbones"), false);
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(5.0f, 5.0f), &turning);
    // 2.9 + 0.5 = 3.4 is cut to the ceiling of 3.
    unit.sinceMissileHit = 2.9f;
    StepUpdate(unit, 0.5f);
    EXPECT_FLOAT_EQ(3.0f, unit.sinceMissileHit);
    // There is a floor as well: -1 + 0.5 = -0.5 comes out as 0.
    unit.sinceMissileHit = -1.0f;
    StepUpdate(unit, 0.5f);
    EXPECT_FLOAT_EQ(0.0f, unit.sinceMissileHit);
}

TEST_F(RMEntityUnitUpdateTest, ShouldHealOnlyInABrigadeAndLetAGeneralTakeFromTheNearerSoldier)
{
    // Replaces the fixture's rate of 0, so half a day is worth 5 hit points.
    SetRule("constunithealrate", 10.0f);
    // This unit is enlisted in no brigade, so the same half day leaves its 10 untouched.
    RMEntityUnit& loner = BonesUnit();
    loner.hitPoints = 10.0f;
    StepUpdate(loner, 0.5f);
    EXPECT_FLOAT_EQ(10.0f, loner.hitPoints);
    RMEntityUnit& soldier = Soldier(m_ours, VX5Vector(5.0f, 5.0f));
    soldier.hitPoints = 10.0f;
    StepUpdate(soldier, 0.5f);
    EXPECT_FLOAT_EQ(15.0f, soldier.hitPoints);
    // Two days would add 20 to the 15, but healing stops at the 20 hit points of the brigade's
    // type.
    StepUpdate(soldier, 2.0f);
    EXPECT_FLOAT_EQ(20.0f, soldier.hitPoints);

    // A general whose brigade cannot heal it now draws on its soldiers.
    m_ours.meleeTimer = 0.0f;
    RMEntityUnitType& generalType = BonesType("", "<general>1</general>");
    ASSERT_TRUE(generalType.general);
    RMEntityUnit& general = Soldier(m_ours, VX5Vector(5.0f, 5.0f), &generalType);
    RMEntityUnit& far = Soldier(m_ours, VX5Vector(9.0f, 5.0f));
    RMEntityUnit& near = Soldier(m_ours, VX5Vector(6.0f, 5.0f));
    // This soldier stands on the general's own spot and would be the nearest, but without hit
    // points it has nothing to give and must be passed over.
    soldier.hitPoints = -1.0f;
    general.hitPoints = 4.0f;
    far.hitPoints = 30.0f;
    near.hitPoints = 30.0f;
    // The soldier near is 1 away and far is 4, so near gives its whole 30 and the general has 4 +
    // 30 = 34. That is above 20, so this transfer is not held to the ceiling that healing keeps.
    StepUpdate(general, 0.1f);
    EXPECT_FLOAT_EQ(34.0f, general.hitPoints);
    EXPECT_FLOAT_EQ(0.0f, near.hitPoints);
    EXPECT_FLOAT_EQ(30.0f, far.hitPoints);
}

TEST_F(RMEntityUnitUpdateTest, ShouldLetADeadBodyLieItsTimeThenDecay)
{
    RMEntityUnit& body = Soldier(m_ours, VX5Vector(5.0f, 5.0f));
    body.ChangeMode(0, RMUnitAction::Dead);
    // 1.5 days fall short of the 2 days of lying still. The next 0.5 reaches them exactly, which
    // is enough for the flag while the decay is still 0.
    StepUpdate(body, 1.5f);
    EXPECT_FALSE(body.HasFlag(RMEntityUnit::FlagRemovable));
    StepUpdate(body, 0.5f);
    EXPECT_TRUE(body.HasFlag(RMEntityUnit::FlagRemovable));
    EXPECT_FLOAT_EQ(0.0f, body.decay);
    // Four days dead less the 2 still ones make 2 of the 4 days of decay, so 0.5. Three more would
    // give 5 / 4 = 1.25, which is held at 1.
    StepUpdate(body, 2.0f);
    EXPECT_FLOAT_EQ(0.5f, body.decay);
    StepUpdate(body, 3.0f);
    EXPECT_FLOAT_EQ(1.0f, body.decay);

    RMSelfTypedBrigade& fleet = Armed(0);
    // The body of a water unit does not lie its time: it is removable after 0.1 days, though its
    // dead time is counted as usual.
    fleet.OwnType().waterunit = true;
    RMEntityUnit& drowned = Soldier(fleet, VX5Vector(5.0f, 5.0f));
    drowned.ChangeMode(0, RMUnitAction::Dead);
    StepUpdate(drowned, 0.1f);
    EXPECT_TRUE(drowned.HasFlag(RMEntityUnit::FlagRemovable));
    EXPECT_NEAR(0.1f, drowned.deadTime, 1e-5f);
}

TEST_F(RMEntityUnitUpdateTest, ShouldDropAPlayedOrOrphanedSyncAndCountDownAWaitingOne)
{
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(5.0f, 5.0f));
    RMEntityUnit& partner = Soldier(m_theirs, VX5Vector(6.0f, 5.0f));
    float time = 0.0f;
    ASSERT_TRUE(unit.SyncAction(&partner, RMUnitAction::AttackMelee, "", RMUnitAction::None, "",
                                VX5Vector(5.5f, 5.0f), VX5Vector(1.0f, 0.0f), time));
    // Written by hand so that the countdown has a known start: 1 - 0.25 = 0.75 after the step.
    unit.actionSync->time = 1.0f;
    StepUpdate(unit, 0.25f);
    ASSERT_NE(nullptr, unit.actionSync);
    EXPECT_NEAR(0.75f, unit.actionSync->time, 1e-5f);
    // While the sync waits, the unit is at the point agreed for it and no longer at (5.0, 5.0),
    // where it was enlisted.
    EXPECT_EQ(VX5Vector(5.5f, 5.0f), unit.position);

    // Without its partner in the game's list the sync can no longer be played, so the next step
    // must drop it although its time has not run out.
    Game().GetUnits().erase(partner.unitListLink);
    StepUpdate(unit, 0.25f);
    EXPECT_EQ(nullptr, unit.actionSync);
}

// A record whose action began and ended within one blend is never seen being played; it still counts as played once
// the unit has moved on, so that the unit decides again (here: a man cut down falls).
TEST_F(RMEntityUnitUpdateTest, ShouldDropASyncPlayedWithinItsBlendSoThatACutDownUnitFalls)
{
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(5.0f, 5.0f));
    RMEntityUnit& partner = Soldier(m_theirs, VX5Vector(6.0f, 5.0f));
    // Both passes set up the same unit in the same way and differ in the played mark alone, so the
    // mark explains the different outcome.
    for (const bool played : {false, true})
    {
        SCOPED_TRACE(played);
        float time = 0.0f;
        // The waiting pass leaves its record behind, so it is removed before a new one is asked
        // for.
        unit.actionSync.reset();
        ASSERT_TRUE(unit.SyncAction(&partner, RMUnitAction::AttackMelee, "", RMUnitAction::None, "",
                                    VX5Vector(5.0f, 5.0f), VX5Vector(1.0f, 0.0f), time));
        // A time of 1 against a step of 0.05 keeps the sync from falling due, so running out of
        // time cannot be what removes it.
        unit.actionSync->time = 1.0f;
        unit.actionSync->played = played;
        unit.hitPoints = -60.0f;
        StepUpdate(unit, 0.05f);
        // One waiting to be played holds the unit in its approach; a played one is gone and the unit falls.
        EXPECT_EQ(!played, unit.actionSync != nullptr);
        // There may be no next action, which reads as None and so as not falling. Dead and Dying
        // both count as a fall.
        const int32_t next = unit.nextAction != nullptr ? unit.nextAction->type : RMUnitAction::None;
        EXPECT_EQ(played, next == RMUnitAction::Dead || next == RMUnitAction::Dying) << next;
    }
}

TEST_F(RMEntityUnitUpdateTest, ShouldRaiseForACombatStanceWithoutACombatIdle)
{
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(5.0f, 5.0f));
    // The stance calls for a combat idle, which the bones of this soldier lack; the step has to
    // raise rather than go on with another action.
    m_ours.stance = true;
    try
    {
        StepUpdate(unit, 0.1f);
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        // The sentence is searched for inside the message, so text around it does not matter, but
        // the type name at its end does.
        EXPECT_NE(std::string::npos,
                  std::string(error.what())
                      .find("Error setting unit combat stance. Unit does not have a combat idle defined. soldier"));
    }
}

TEST(RMEntityUnitGroundTest, ShouldTellTheGroundKindAndTheSoundOfAChange)
{
    // With the third argument at 5, the heights 0.02 and 0.05 give 5 and 4. At 0.2 the third
    // argument makes the difference: 5, 3 and 2 turn into 2, 0 and 1.
    EXPECT_EQ(5, RMEntityUnit::GroundKindAt(0.02f, nullptr, 5));
    EXPECT_EQ(4, RMEntityUnit::GroundKindAt(0.05f, nullptr, 5));
    EXPECT_EQ(2, RMEntityUnit::GroundKindAt(0.2f, nullptr, 5));
    EXPECT_EQ(0, RMEntityUnit::GroundKindAt(0.2f, nullptr, 3));
    EXPECT_EQ(1, RMEntityUnit::GroundKindAt(0.2f, nullptr, 2));
    struct Change
    {
        int32_t from;
        int32_t to;
        int32_t layer;
    };
    // A layer of -1 means no sound. Direction matters: 4 to 5 gives layer 22 while 5 to 4 is
    // silent, and 0 to 1 gives 15 while 1 to 0 is silent.
    const Change changes[] = {{5, 4, -1}, {0, 4, 22}, {4, 5, 22}, {0, 2, 14}, {0, 1, 15}, {0, 3, 16}, {1, 0, -1}};
    for (const Change& row : changes)
        EXPECT_EQ(row.layer, RMEntityUnit::GroundChangeLayer(row.from, row.to)) << row.from << " to " << row.to;
}

TEST_F(RMEntityUnitUpdateTest, ShouldLeaveWaveMarksOnlyWhileSeenWalkingOrRunningThroughTheShallows)
{
    RMEntityWaveParticlesType waves(App(), nullptr);
    g_particleTypes.fill(nullptr);
    // The update reaches the wave type through slot 4 of the global table; the other slots are
    // empty, so no other particle type takes part.
    g_particleTypes[4] = &waves;
    // Each row after the first two breaks one condition of the walking row. The limits are
    // exclusive: a height of 0.11 or a speed of 1 already leaves no mark.
    const struct
    {
        const char* name;
        uint8_t visible;
        float height;
        float speed;
        int32_t action;
        size_t marks;
    } rows[] = {
        {"walking", 1, 0.05f, 2.0f, RMUnitAction::Walk, 1},
        {"running", 1, 0.05f, 2.0f, RMUnitAction::Run, 1},
        {"unseen", 0, 0.05f, 2.0f, RMUnitAction::Walk, 0},
        {"at the height", 1, 0.11f, 2.0f, RMUnitAction::Walk, 0},
        {"at the speed", 1, 0.05f, 1.0f, RMUnitAction::Walk, 0},
        {"standing", 1, 0.05f, 2.0f, RMUnitAction::Idle, 0},
    };
    for (const auto& row : rows)
    {
        // One wave type serves all rows, so marks of the row before would otherwise be counted
        // again.
        waves.ClearParticles();
        RMEntityUnit& unit = BonesUnit();
        unit.currentAction = Action(unit, row.action);
        ASSERT_NE(nullptr, unit.currentAction) << row.name;
        unit.visible = row.visible;
        unit.height = row.height;
        unit.speed = row.speed;
        StepUpdate(unit, 0.01f);
        EXPECT_EQ(row.marks, waves.GetParticleCount()) << row.name;
    }
    // The table is global and waves is local to this test, so its pointer must not stay behind.
    g_particleTypes.fill(nullptr);
}

// Movement behaviour.

TEST_F(RMEntityUnitUpdateTest, ShouldKeepTheStampForTheSameBehaviourAndRefuseCombatWhileRouting)
{
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(5.0f, 5.0f));
    // A stamp unlike the present clock makes an overwrite visible. The unit already follows, so
    // setting Follow again must leave it alone.
    unit.moveBehaviourStamp = -3.0;
    unit.SetMoveBehaviour(RMEntityUnit::BehaviourFollow);
    EXPECT_DOUBLE_EQ(-3.0, unit.moveBehaviourStamp);
    RMEntityUnit::PushHistory(unit.moveHistory, VX5Vector(1.0f, 0.0f));
    // A real change empties the history, so that movement under the old behaviour does not enter
    // later averages, and it stamps the present moment.
    unit.SetMoveBehaviour(RMEntityUnit::BehaviourStand);
    EXPECT_TRUE(unit.moveHistory.empty());
    EXPECT_DOUBLE_EQ(unit.GetRealClock(), unit.moveBehaviourStamp);
    // Mode 2 is routing. The refusal has to come before the field is written, for Stand must still
    // be in place after the throw.
    unit.modeIndex = 2;
    EXPECT_THROW(unit.SetMoveBehaviour(RMEntityUnit::BehaviourClose), VX5Exception);
    EXPECT_EQ(RMEntityUnit::BehaviourStand, unit.moveBehaviour);
}

// One behaviour rule: the set-up of unit, enemy and brigade, the behaviour to start from and the
// one chosen.
struct BehaviourCase
{
    const char* name;
    int32_t from;
    std::function<void(RMEntityUnit& unit, RMEntityUnit& enemy, RMBrigade& brigade)> setUp;
    int32_t expected;
};

TEST_F(RMEntityUnitUpdateTest, ShouldChooseTheMovementBehaviourByItsRules)
{
    // Sets up the case for retaliation: a melee target that is also the last attacker, a hit just
    // now and the combat stance. Two later rows start from it and add what must hold the unit
    // back.
    const auto struckInStance = [](RMEntityUnit& unit, RMEntityUnit& enemy, RMBrigade&) {
        unit.meleeTarget = enemy.unitListLink;
        unit.lastAttacker = enemy.unitListLink;
        unit.sinceHit = 0.0f;
        unit.combatStance = 1;
    };
    // Several rows sit close to a limit: a stamp 0.4 seconds old is still inside the half-second
    // hold, an action begun 5.1 seconds ago lets the unit stand while 4.9 does not, and 0.15 since
    // the last hit keeps the halt while 0.16 ends it. In Close the brigade decides: routing or the
    // loss of its enemy ends the combat, a melee timer of 0 keeps it up.
    const BehaviourCase cases[] = {
        {"retaliation closes with the enemy", RMEntityUnit::BehaviourFollow, struckInStance,
         RMEntityUnit::BehaviourClose},
        {"the half-second hold", RMEntityUnit::BehaviourFollow,
         [&](RMEntityUnit& unit, RMEntityUnit& enemy, RMBrigade& brigade) {
             struckInStance(unit, enemy, brigade);
             unit.moveBehaviourStamp = unit.GetRealClock() - 0.4;
         },
         RMEntityUnit::BehaviourFollow},
        {"a routing unit passed over", RMEntityUnit::BehaviourFollow,
         [&](RMEntityUnit& unit, RMEntityUnit& enemy, RMBrigade& brigade) {
             struckInStance(unit, enemy, brigade);
             unit.modeIndex = 2;
             unit.meleeDistance = 0.1f;
             brigade.SetFlag(0x8, true);
         },
         RMEntityUnit::BehaviourFollow},
        {"five seconds standing", RMEntityUnit::BehaviourFollow,
         [](RMEntityUnit& unit, RMEntityUnit&, RMBrigade&) {
             unit.actionChangeTime = unit.GetRealClock() - 5.1;
             unit.moveBehaviourStamp = unit.GetRealClock() - 5.1;
         },
         RMEntityUnit::BehaviourStand},
        {"not yet five seconds", RMEntityUnit::BehaviourFollow,
         [](RMEntityUnit& unit, RMEntityUnit&, RMBrigade&) {
             unit.actionChangeTime = unit.GetRealClock() - 4.9;
             unit.moveBehaviourStamp = unit.GetRealClock() - 5.1;
         },
         RMEntityUnit::BehaviourFollow},
        {"standing leaves when the slot moves off", RMEntityUnit::BehaviourStand,
         [](RMEntityUnit& unit, RMEntityUnit&, RMBrigade&) { unit.targetDistance[0] = 0.2f; },
         RMEntityUnit::BehaviourFollow},
        {"combat ends for a routing brigade", RMEntityUnit::BehaviourClose,
         [](RMEntityUnit&, RMEntityUnit&, RMBrigade& brigade) { brigade.captiveState = RMBrigade::CaptiveRouting; },
         RMEntityUnit::BehaviourFollow},
        {"combat stays while the brigade fights in range", RMEntityUnit::BehaviourClose,
         [](RMEntityUnit&, RMEntityUnit&, RMBrigade& brigade) { brigade.meleeTimer = 0.0f; },
         RMEntityUnit::BehaviourClose},
        {"combat ends out of the fight", RMEntityUnit::BehaviourClose,
         [](RMEntityUnit&, RMEntityUnit&, RMBrigade& brigade) { brigade.enemy.Reset(); }, RMEntityUnit::BehaviourFollow},
        {"the halt holds while struck", RMEntityUnit::BehaviourHalt,
         [](RMEntityUnit& unit, RMEntityUnit&, RMBrigade&) { unit.sinceHit = 0.15f; }, RMEntityUnit::BehaviourHalt},
        {"the halt ends unstruck", RMEntityUnit::BehaviourHalt,
         [](RMEntityUnit& unit, RMEntityUnit&, RMBrigade&) { unit.sinceHit = 0.16f; }, RMEntityUnit::BehaviourFollow},
    };
    for (const BehaviourCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        // Rows change the timer, the captive state, flag 0x8 and the enemy of the shared brigade,
        // so these are put back first; MakeEnemies restores the enemy that one row resets.
        m_ours.meleeTimer = 10.0f;
        m_ours.captiveState = RMBrigade::CaptiveNormal;
        m_ours.SetFlag(0x8, false);
        MakeEnemies(m_ours, m_theirs);
        // The brigade stands still.
        m_ours.speed = 0.0f;
        RMEntityUnit& unit = Soldier(m_ours, VX5Vector(5.0f, 5.0f));
        RMEntityUnit& enemy = Soldier(m_theirs, VX5Vector(5.2f, 5.0f));
        // Written straight to the field, since SetMoveBehaviour would stamp the present moment and
        // the half-second hold would then block the choice. A stamp one second back is past that
        // hold.
        unit.moveBehaviour = row.from;
        unit.moveBehaviourStamp = unit.GetRealClock() - 1.0;
        // Comes after the baseline so that a row can replace it, as the hold row does with its
        // stamp.
        row.setUp(unit, enemy, m_ours);
        unit.UpdateMoveBehaviour();
        EXPECT_EQ(row.expected, unit.moveBehaviour);
        m_ours.units.clear();
        m_theirs.units.clear();
        Game().ClearUnits();
    }
}

TEST_F(RMEntityUnitUpdateTest, ShouldHaltAShipStruckInMeleeUntilItIsLeftAlone)
{
    RMEntityUnitType& shipType = BonesType("<movestyle>ship</movestyle>");
    RMEntityUnit& ship = Soldier(m_ours, VX5Vector(5.0f, 5.0f), &shipType);
    ship.moveBehaviourStamp = ship.GetRealClock() - 1.0;
    // Neither a melee target nor a stance is set: for a ship, being struck is enough to halt.
    ship.sinceHit = 0.0f;
    ship.UpdateMoveBehaviour();
    EXPECT_EQ(RMEntityUnit::BehaviourHalt, ship.moveBehaviour);
    // 0.2 is past the 0.15 up to which the halt holds. The stamp is not set back before this
    // second update, so leaving the halt does not wait out the half second.
    ship.sinceHit = 0.2f;
    ship.UpdateMoveBehaviour();
    EXPECT_EQ(RMEntityUnit::BehaviourFollow, ship.moveBehaviour);
}

TEST_F(RMEntityUnitUpdateTest, ShouldLeaveTheEnemysAttackersWhenTheEngagementIsDropped)
{
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(5.0f, 5.0f));
    RMEntityUnit& other = Soldier(m_ours, VX5Vector(5.0f, 6.0f));
    RMEntityUnit& enemy = Soldier(m_theirs, VX5Vector(5.2f, 5.0f));
    // The other soldier comes first, so dropping the front entry or emptying the whole list would
    // both be noticed.
    enemy.attackers.push_back(other.unitListLink);
    enemy.attackers.push_back(unit.unitListLink);
    unit.meleeTarget = enemy.unitListLink;
    unit.meleeDistance = 0.2f;
    unit.meleeLineBlocked = 1;
    // Works on both sides: it takes the unit's own entry out of the enemy's attackers and resets
    // the engagement fields here. The target is needed to find that enemy, so it may be cleared
    // only afterwards.
    unit.ClearMeleeTarget();
    ASSERT_EQ(1u, enemy.attackers.size());
    EXPECT_EQ(&other, enemy.attackers.front().Get());
    EXPECT_FALSE(unit.meleeTarget.IsValid() && unit.meleeTarget.Get() != nullptr);
    EXPECT_FLOAT_EQ(0.0f, unit.meleeDistance);
    EXPECT_EQ(0, unit.meleeLineBlocked);
}

TEST_F(RMEntityUnitUpdateTest, ShouldKeepTheNewestFiveEntriesAndAverageThem)
{
    RMEntityUnit& unit = BonesUnit();
    // Seven pushes, 0 to 6, go into a list of five: 0 and 1 drop out and the newest sits at the
    // front.
    for (int k = 0; k < 7; ++k)
        RMEntityUnit::PushHistory(unit.moveHistory, VX5Vector(static_cast<float>(k), 0.0f));
    ASSERT_EQ(5u, unit.moveHistory.size());
    EXPECT_FLOAT_EQ(6.0f, unit.moveHistory.front().x);
    unit.AverageMoveHistory();
    // 20 / 5 = 4. The direction is kept apart at unit length, so it is (1, 0) and not (4, 0).
    EXPECT_FLOAT_EQ((6.0f + 5.0f + 4.0f + 3.0f + 2.0f) / 5.0f, unit.moveMagnitude);
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), unit.moveDirection);
    unit.moveHistory.clear();
    // An empty history has to give 0 and must not divide by its count.
    unit.AverageMoveHistory();
    EXPECT_FLOAT_EQ(0.0f, unit.moveMagnitude);
    RMEntityUnit::PushHistory(unit.turnHistory, VX5Vector(0.0f, 2.0f));
    RMEntityUnit::PushHistory(unit.turnHistory, VX5Vector(0.0f, 1.0f));
    unit.AverageTurnHistory();
    // The mean of the two entries is (0, 1.5); the expected (0, 1) shows that the turn direction
    // too is scaled to length 1.
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), unit.turnDirection);
}
} // namespace
