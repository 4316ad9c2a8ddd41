// Tests of the fighting: the melee engagement's conditions and the blow in step, the start of a throw, the throw's damage, kill and missile, missile warnings and siege marks.
#include "game/units/RMEntityUnit.h"

#include "game/settlements/RMSiegeMarks.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMUnitFightTestSupport.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace
{
using Action = RMUnitAction;

// The name Action has two uses in these tests. Before :: it is the alias for RMUnitAction, and
// called with a unit and a type it is the inherited helper that finds that unit's action.
class RMEntityUnitAttacksTest : public RMUnitFightFixture
{
protected:
    // The attacker's blow action gets a sync entry that makes a standing target defend 0.3 ahead.
    void GiveBlowADefence(RMEntityUnit& attacker)
    {
        auto entry = std::make_unique<RMUnitActionSync>();
        entry->actionType = Action::DefendMelee;
        // Coordinates are relative to the attacker: index 1 is the direction of the blow, so the
        // defender stands 0.3 ahead and, with facing -1, looks back at the attacker.
        entry->point[1] = 0.3f;
        entry->facing[1] = -1.0f;
        entry->time = 0.1f;
        // The entry is stored on the action and not on the unit, so callers have to check for an
        // existing one before adding it again.
        Action(attacker, Action::AttackMelee)->syncactions.push_back(std::move(entry));
    }
    // The unit is at its launch frame of a throw.
    static void AtLaunchFrame(RMEntityUnit& unit)
    {
        Play(unit, Action::AttackRange);
        // The throw leaves the hand when the first state of the action is the one coming up.
        // Clearing missileThrown arms it, since a throw already marked as done is not repeated.
        unit.nextState = static_cast<uint32_t>(unit.currentAction->firststate);
        unit.missileThrown = 0;
    }
};

// One case of the melee engagement: the distance, the facing product, the target's own target,
// and whether a blow starts, and whether in step.
struct MeleeCase
{
    const char* name;
    float distance;
    // Given to Engage as a number, so a row can test the facing limit without turning the units to
    // match.
    float facingDot;
    bool struck;
    bool inStep;
};

// Both limits are inclusive: 0.3 and 0.98 strike, 0.31 or 0.979 do not. How far inside the range
// the target stands then selects the kind of blow: 0.3 - 0.15 = 0.15 still meets in step, 0.3 -
// 0.05 = 0.25 is too close and gives a plain swing.
TEST_F(RMEntityUnitAttacksTest, ShouldStrikeWithinTheMeleeRangeAndFacing)
{
    const MeleeCase cases[] = {
        {"exactly at the range and the facing", 0.3f, 0.98f, true, true},
        {"facing 0.979", 0.3f, 0.979f, false, false},
        {"beyond the range", 0.31f, 1.0f, false, false},
        {"0.25 inside the range swings plainly", 0.05f, 1.0f, true, false},
        {"0.15 inside the range meets in step", 0.15f, 1.0f, true, true},
    };
    for (const MeleeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RMEntityUnit& attacker = Fighter(m_ours);
        RMEntityUnit& target = Fighter(m_theirs, VX5Vector(5.0f + c.distance, 5.0f));
        target.facing = VX5Vector(-1.0f, 0.0f);
        // The target faces the attacker and has it as its own opponent, the mutual position in
        // which a blow and its defence can be played together.
        target.meleeTarget = attacker.unitListLink;
        // Without this check each row would add another defence to the same action.
        if (Action(attacker, Action::AttackMelee)->syncactions.empty())
            GiveBlowADefence(attacker);
        Engage(attacker, target, c.distance, c.facingDot);
        attacker.AttackStep(0.01f);
        // A blow in step starts from the pending record, a plain one as the next action.
        const bool blow = NextType(attacker) == Action::AttackMelee || attacker.actionSync != nullptr;
        // A started blow must also have set the cooldown, otherwise the attacker could strike
        // again at the next step.
        EXPECT_EQ(c.struck, blow && attacker.attackCooldown > 0.0f);
        EXPECT_EQ(c.inStep, attacker.actionSync != nullptr);
        EXPECT_EQ(c.inStep, target.actionSync != nullptr);
        if (c.inStep)
        {
            EXPECT_EQ(Action::DefendMelee, target.actionSync->actionType);
            // The attacker stands at x = 5 and strikes along x, so the 0.3 ahead from the entry
            // becomes 5.3 and its facing of -1 becomes -x.
            EXPECT_NEAR(5.3f, target.actionSync->point[0], 1e-5f) << "0.3 ahead in the melee frame";
            EXPECT_NEAR(-1.0f, target.actionSync->facing[0], 1e-5f);
            EXPECT_EQ(Action::AttackMelee, attacker.actionSync->actionType);
            // The cooldown has to outlast the lead of the planned blow by 0.02, so no second one
            // is begun before the first has been played.
            EXPECT_GE(attacker.attackCooldown, attacker.actionSync->time + 0.02f);
        }
    }
}

// A wounded target that cannot be finished in step (here too close for it) is cut down by the plain blow; a
// standing one only loses the timing.
TEST_F(RMEntityUnitAttacksTest, ShouldCutDownAWoundedTargetThatAPlainBlowFinishes)
{
    // At 0 or just below, the blow sets the target to -50. One already at -60 keeps its value, so
    // finishing never raises hit points, and one with 2 left is still standing and loses nothing.
    const struct
    {
        float hitPoints;
        float after;
    } cases[] = {{0.0f, -50.0f}, {-3.0f, -50.0f}, {-60.0f, -60.0f}, {2.0f, 2.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hitPoints);
        RMEntityUnit& attacker = Fighter(m_ours);
        RMEntityUnit& target = Fighter(m_theirs, VX5Vector(5.05f, 5.0f));
        target.hitPoints = c.hitPoints;
        Engage(attacker, target, 0.05f);
        attacker.AttackStep(0.01f);
        EXPECT_EQ(Action::AttackMelee, NextType(attacker));
        EXPECT_EQ(nullptr, attacker.actionSync);
        EXPECT_FLOAT_EQ(c.after, target.hitPoints);
    }
}

// At 0.2 the target is within the range of 0.3, so the cooldown alone holds the blow back. The
// step still counts it down: 0.05 - 0.01 = 0.04.
TEST_F(RMEntityUnitAttacksTest, ShouldWaitOutTheCooldownBeforeTheNextBlow)
{
    RMEntityUnit& attacker = Fighter(m_ours);
    RMEntityUnit& target = Fighter(m_theirs, VX5Vector(5.2f, 5.0f));
    Engage(attacker, target, 0.2f);
    attacker.attackCooldown = 0.05f;
    attacker.AttackStep(0.01f);
    EXPECT_NEAR(0.04f, attacker.attackCooldown, 1e-6f);
    EXPECT_EQ(Action::Idle, NextType(attacker));
}

TEST_F(RMEntityUnitAttacksTest, ShouldStartAThrowAtATargetOutOfMeleeReachWithinMissileRange)
{
    struct Case
    {
        const char* name;
        float distance;
        float handicap;
        bool throws;
    };
    const Case cases[] = {
        {"ten away", 10.0f, 0.0f, true},
        {"ten away with a handicap", 10.0f, 0.4f, true},
        {"too close to throw", 0.5f, 0.0f, false},
        {"beyond the missile range", 21.0f, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set before the throw because the delay is worked out when the throw starts.
        Game().GetFaction(0)->SetHandicap(c.handicap);
        RMEntityUnit& thrower = Fighter(m_ours, VX5Vector(2.0f, 5.0f));
        RMEntityUnit& target = Fighter(m_theirs, VX5Vector(2.0f + c.distance, 5.0f));
        Engage(thrower, target, c.distance);
        thrower.AttackStep(0.01f);
        EXPECT_EQ(c.throws, NextType(thrower) == Action::AttackRange);
        if (c.throws)
        {
            // The delay varies within a span of 0.1, and half the handicap is added to both ends:
            // a handicap of 0.4 moves the span from 0.1 to 0.2 up to 0.3 to 0.4.
            EXPECT_GE(thrower.attackCooldown, 0.1f + 0.5f * c.handicap);
            EXPECT_LT(thrower.attackCooldown, 0.2f + 0.5f * c.handicap);
            // Starting a throw marks its missile as not yet thrown. The launch comes later, from
            // the ranged attack state.
            EXPECT_EQ(0, thrower.missileThrown);
        }
    }
    Game().GetFaction(0)->SetHandicap(0.0f);
}

// One case of a throw's damage: the target brigade's defence, the forest buff, the target's hit
// points and what it is left with.
struct DamageCase
{
    const char* name;
    float defence;
    bool forest;
    float hitPoints;
    float left;
    float carrierLeft;
};

// A throw here deals 10. Defence 0.5 leaves 5 and the forest halves that, so 20 becomes 17.5.
// Defence 1.2 would turn the damage negative, but it stops at 0. Exactly 0 hit points left is not
// yet a kill, while 9 - 10 = -1 is one and ends at -51.
TEST_F(RMEntityUnitAttacksTest, ShouldDealTheThrowsDamageOrKill)
{
    const std::unique_ptr<VX5ConfigNode> forestNode =
        VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>forest</type>");
    const auto forest = std::make_unique<RMEntityBuffType>(App(), forestNode.get());
    const DamageCase cases[] = {
        {"defence 0.5 in a forest", 0.5f, true, 20.0f, 17.5f, 17.5f},
        {"defence 1.2", 1.2f, false, 20.0f, 20.0f, 20.0f},
        {"hit points equal to the damage", 0.0f, false, 10.0f, 0.0f, 0.0f},
        {"one point less", 0.0f, false, 9.0f, -51.0f, -50.0f},
    };
    for (const DamageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_theirs.OwnType().consts[RMBrigadeType::ConstMissileDefence] = c.defence;
        m_theirs.buffMask = c.forest ? forest->GetBit() : 0;
        RMEntityUnit& thrower = Fighter(m_ours, VX5Vector(2.0f, 5.0f));
        RMEntityUnit& target = Fighter(m_theirs, VX5Vector(12.0f, 5.0f));
        RMEntityUnit& carrier = Fighter(m_theirs, VX5Vector(12.0f, 5.0f));
        // The carrier takes over the target's result: in the first three rows its hit points equal
        // the target's, and on a kill it ends at -50.
        target.carrierLink = carrier.unitListLink;
        target.hitPoints = c.hitPoints;
        Engage(thrower, target, 10.0f);
        AtLaunchFrame(thrower);
        thrower.RangedAttackState(0.01f);
        EXPECT_FLOAT_EQ(c.left, target.hitPoints);
        EXPECT_FLOAT_EQ(c.carrierLeft, carrier.hitPoints);
        EXPECT_EQ(1, thrower.missileThrown);
        EXPECT_EQ(Action::Idle, NextType(thrower));
        EXPECT_EQ(0.0f, target.sinceMissileHit) << "warned";
        // Damage, kill and warning come from the throw itself. The missile is only there to be
        // seen, so none is made when neither unit is on display.
        EXPECT_EQ(0u, MissileCount()) << "nobody on display";
    }
    m_theirs.buffMask = 0;
}

TEST_F(RMEntityUnitAttacksTest, ShouldLaunchAMissileOnlyWhenTheThrowIsSeen)
{
    RMEntityUnit& thrower = Fighter(m_ours, VX5Vector(2.0f, 5.0f));
    RMEntityUnit& target = Fighter(m_theirs, VX5Vector(12.0f, 5.0f));
    Engage(thrower, target, 10.0f);
    // Being marked visible is enough on the thrower's side; the target is left unmarked.
    thrower.visible = 1;
    AtLaunchFrame(thrower);
    thrower.RangedAttackState(0.01f);
    ASSERT_EQ(1u, MissileCount());
    auto* missile = dynamic_cast<RMEntityMissile*>(*Game().GetMissiles().begin());
    ASSERT_NE(nullptr, missile);
    EXPECT_EQ(RMEntityMissile::Contact, missile->kind);
    EXPECT_GT(missile->flightTime, 0.0f);
    const VX5Vector3D& v = missile->velocity;
    // The launch speed is 35 in total, so the three parts of the velocity are measured together
    // and not one by one.
    EXPECT_NEAR(35.0f, std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 1e-3f);
    // A second throw at the launch frame waits for the next throw to start.
    thrower.RangedAttackState(0.01f);
    EXPECT_EQ(1u, MissileCount());
}

TEST_F(RMEntityUnitAttacksTest, ShouldRefuseAThrowWhoseMissileTypeIsMissing)
{
    RMEntityUnitType& unarmed = Type(SkeletonKey("fightbones"), false,
                                     "<missileent type=\"stringlist\">missile, nosuchmissile</missileent>");
    // A unit made from a special type does not come through Fighter, so its brigade and place have
    // to be set here.
    RMEntityUnit& thrower = BonesUnit(&unarmed);
    thrower.SetBrigade(&m_ours);
    thrower.SetPosition(VX5Vector(2.0f, 5.0f));
    RMEntityUnit& target = Fighter(m_theirs, VX5Vector(12.0f, 5.0f));
    Engage(thrower, target, 10.0f);
    // Needed for the failure to occur: the missile is looked up only for a throw that is seen.
    thrower.visible = 1;
    AtLaunchFrame(thrower);
    try
    {
        thrower.RangedAttackState(0.01f);
        ADD_FAILURE() << "nothing raised";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Unable to create unit missile: missile, nosuchmissile", error.GetMessage());
    }
    EXPECT_FLOAT_EQ(10.0f, target.hitPoints) << "the damage is dealt before";
}

TEST_F(RMEntityUnitAttacksTest, ShouldNotStartAThrowForAUnitWhoseTypeThrowsNothing)
{
    // As a general standing among skirmishers: his brigade fires, his skeleton has the throw.
    RMEntityUnitType& unarmed = Type(SkeletonKey("fightbones"), false, "");
    RMEntityUnit& thrower = BonesUnit(&unarmed);
    thrower.SetBrigade(&m_ours);
    thrower.SetPosition(VX5Vector(2.0f, 5.0f));
    RMEntityUnit& target = Fighter(m_theirs, VX5Vector(12.0f, 5.0f));
    Engage(thrower, target, 10.0f);
    // Makes sure the skeleton could play the throw. Without this the expectation below would also
    // hold for a unit that merely lacks the action.
    ASSERT_TRUE(thrower.ModeHasAction(Action::AttackRange));
    thrower.AttackStep(0.01f);
    EXPECT_NE(Action::AttackRange, NextType(thrower));
}

// Divided by 0.72, x gives 16.7 for the target, 16.8 for the neighbour and 19.4 for the far unit;
// y gives 6.9 for each. The first two thus share a cell.
TEST_F(RMEntityUnitAttacksTest, ShouldWarnEveryUnitOfTheTargetsCell)
{
    RMEntityUnit& target = Fighter(m_theirs, VX5Vector(12.0f, 5.0f));
    // In the same 0.72-wide unit cell as the target, and three cells away.
    RMEntityUnit& neighbour = Fighter(m_theirs, VX5Vector(12.1f, 4.95f));
    RMEntityUnit& far = Fighter(m_theirs, VX5Vector(14.0f, 5.0f));
    ASSERT_EQ(&neighbour, target.GetNextInCell());
    target.RegisterMissileWarning(0.0f, VX5Vector(-1.0f, 0.0f), m_ours.gameListLink);
    for (RMEntityUnit* unit : {&target, &neighbour})
    {
        EXPECT_EQ(0.0f, unit->sinceMissileHit);
        EXPECT_NEAR(-1.0f, unit->missileHitDirection.x, 1e-6f);
    }
    // The far unit keeps the value it started with, whereas a warning sets it to 0.
    EXPECT_EQ(5.0f, far.sinceMissileHit);
    // The target's brigade notes the attacking brigade by its ID, apart from what the single units
    // record.
    EXPECT_EQ(1u, m_theirs.hitBy.count(m_ours.GetID()));
}

TEST_F(RMEntityUnitAttacksTest, ShouldFightInMeleeUntilAUnitFalls)
{
    // Two soldiers of enemy factions locked face to face within reach, updated in turn.
    VX5SRand(7);
    RMEntityUnit& ours = Fighter(m_ours, VX5Vector(5.0f, 5.0f));
    RMEntityUnit& theirs = Fighter(m_theirs, VX5Vector(5.25f, 5.0f));
    Engage(ours, theirs, 0.25f);
    Engage(theirs, ours, 0.25f);
    // The second unit stands on the right and must look along -x to face its opponent; otherwise
    // the facing condition would keep it from striking.
    theirs.facing = theirs.meleeDirection = VX5Vector(-1.0f, 0.0f);
    const auto fallen = [](const RMEntityUnit& unit) { return unit.IsDyingOrDead(); };
    int blows = 0;
    // At 0.01 days a step, the fight has at most 10 days to produce a casualty.
    for (int step = 0; step < 1000 && !fallen(ours) && !fallen(theirs); ++step)
    {
        AdvanceDays(0.01f);
        for (RMEntityUnit* unit : {&ours, &theirs})
        {
            unit->Update();
            unit->StampUpdateTime();
            // Counts the updates in which a blow is queued, so one blow may be counted several
            // times. The test asks only for more than none.
            blows += NextType(*unit) == Action::AttackMelee ? 1 : 0;
        }
    }
    EXPECT_TRUE(fallen(ours) || fallen(theirs));
    EXPECT_GT(blows, 0);
    EXPECT_LT(std::min(ours.hitPoints, theirs.hitPoints), 0.0f + 1e-6f);
}

// The wall strength is changed through the reference passed in: 5 - 2 = 3 after the first stone.
// Twelve more would go far below zero, but the walls stop at 0. The display gains 0.1 with the
// first stone and its entries stop at 1.
TEST(RMSiegeMarks, ShouldLowerTheWallsByEachStoneAndMarkTheHits)
{
    RMSiegeMarks marks;
    float walls = 5.0f;
    marks.TakeStone(walls, 2.0f);
    EXPECT_EQ(3.0f, walls);
    EXPECT_EQ(-0.1f, marks.hitTimer);
    EXPECT_FLOAT_EQ(0.1f, marks.damageDisplay[0]);
    for (int i = 0; i < 12; ++i)
        marks.TakeStone(walls, 2.0f);
    EXPECT_EQ(0.0f, walls);
    EXPECT_FLOAT_EQ(1.0f, marks.damageDisplay[0]);
    EXPECT_FLOAT_EQ(1.0f, marks.damageDisplay[1]);
}
} // namespace
