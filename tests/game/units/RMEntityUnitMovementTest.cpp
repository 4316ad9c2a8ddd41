// Tests of unit movement: the speed rules, formation targets, pushes, contact ahead, the melee target and units walking to their slots.
#include "game/units/RMEntityUnit.h"

#include "game/units/RMCollisionManager.h"
#include "game/units/RMUnitLogistic.h"
#include "game/units/RMUnitMovementTestSupport.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr float Pi = std::numbers::pi_v<float>;

// Runs the action and hands back the text of the VX5Exception it throws. Another kind of exception
// is not caught here and fails the test by itself. The fixed text for a quiet return makes a
// comparison fail with a readable message.
template <class Action> std::string MessageOf(Action action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& error)
    {
        return VX5ToNarrow(error.GetMessage());
    }
    return "(nothing thrown)";
}

// The step falls as its argument grows. The expected values fit 1 / (1 + exp(10 (x - 0.5))): at 0
// that is 1 / (1 + exp(-5)) = 0.9933, at 1 it is 0.0067. The curve does not reach 1 or 0 at its
// ends, and several factors tested below carry these same end values.
TEST(RMUnitMovementRules, ShouldWeighByTheLogisticStep)
{
    EXPECT_NEAR(0.9933f, RMLogisticStep(0.0f), 1e-4f);
    EXPECT_FLOAT_EQ(0.5f, RMLogisticStep(0.5f));
    EXPECT_NEAR(0.0067f, RMLogisticStep(1.0f), 1e-4f);
}

TEST(RMUnitMovementRules, ShouldPullTowardsTheTargetByTheSpeedFactor)
{
    struct Case
    {
        float nearDistance, farDistance, distance, factor;
    };
    // Between the bounds the factor is the logistic step turned round, so it grows with the
    // distance: 0.15 is halfway from 0.1 to 0.2 and gives 0.5. The bounds themselves still belong
    // to the curve (0.0067 and 0.9933), while distances outside them give a plain 0 or 1.
    const Case cases[] = {
        {0.1f, 0.2f, 0.15f, 0.5f},
        {0.1f, 0.2f, 0.1f, 0.0067f},
        {0.1f, 0.2f, 0.2f, 0.9933f},
        {0.1f, 0.2f, 5.0f, 1.0f},
        {0.1f, 0.2f, 0.0f, 0.0f},
        // Bounds that meet make a step.
        {0.2f, 0.2f, 0.19f, 0.0f},
        {0.2f, 0.2f, 0.2f, 1.0f},
    };
    // The tolerance of 1e-4 is tight enough to tell the end of the curve, 0.9933, from the full
    // 1.0 beyond it.
    for (const Case& c : cases)
        EXPECT_NEAR(c.factor, RMEntityUnit::FollowSpeedFactor(c.nearDistance, c.farDistance, c.distance), 1e-4f)
            << c.distance;
}

TEST(RMUnitMovementRules, ShouldCatchUpBehindItsPlaceAndBrakeBeforeAnOvershoot)
{
    // Walk 6, run 12, 0.01 days: a step of 0.06 at speed 6.
    struct Case
    {
        const char* name;
        float ahead, distance, speed;
    };
    // The margin is 0.05, so speed 6 is left alone from 0.06 up to 0.11. Nearer than one step, the
    // brake grows with the overshoot, which is the step less the distance: at 0.03 it is 6 x (1 -
    // 0.5 x 0.03 / 0.11) = 5.18, and at the place itself 4.36. The last row shows that a unit
    // whose heading is too far off its place, 0.7 instead of 1.0, gains nothing even at distance
    // 1.0.
    const Case cases[] = {
        {"far behind: up to the middle gait", 1.0f, 1.0f, 9.0f},
        {"a little behind: part of the way", 1.0f, 0.15f, 6.0f + 3.0f * 0.75f},
        {"within the step and its margin", 1.0f, 0.1f, 6.0f},
        {"half a step ahead: braked", 1.0f, 0.03f, 6.0f * (1.0f - 0.5f * 0.03f / 0.11f)},
        {"at the place: braked by half", 1.0f, 0.0f, 6.0f * (1.0f - 0.5f * 0.06f / 0.11f)},
        {"facing away: unchanged", 0.7f, 1.0f, 6.0f},
    };
    // The gait of 9.0 in the table lies inside the limits of 7.2 and 14.4, so these rows do not
    // touch the cap. The separate check after the loop does, with a speed of 14 that ends at 1.2 x
    // 12 = 14.4.
    for (const Case& c : cases)
        EXPECT_NEAR(c.speed, RMEntityUnit::CatchUpSpeed(6.0f, c.ahead, c.distance, 0.01f, 6.0f, 12.0f), 1e-4f)
            << c.name;
    // The middle gait is held between 1.2 x walk and 1.2 x run.
    EXPECT_NEAR(14.4f, RMEntityUnit::CatchUpSpeed(14.0f, 1.0f, 5.0f, 0.01f, 6.0f, 12.0f), 1e-4f);
}

// The factor depends on the cosine between the two directions, and the curve is steep: half is
// left at a cosine of 0.99, about 8 degrees off, and nothing at 20 degrees.
TEST(RMUnitMovementRules, ShouldGatherShipSpeedOnlyAlongItsHeading)
{
    const VX5Vector heading(1.0f, 0.0f);
    const auto off = [](float degrees) {
        const float a = degrees * Pi / 180.0f;
        return VX5Vector(std::cos(a), std::sin(a));
    };
    EXPECT_NEAR(1.0f, RMEntityUnit::ShipHeadingFactor(heading, heading), 1e-5f);
    EXPECT_FLOAT_EQ(0.0f, RMEntityUnit::ShipHeadingFactor(off(20.0f), heading));
    // The second component is chosen so that the vector has unit length. Its first component is
    // then the cosine to the heading, here 0.99.
    EXPECT_NEAR(0.5f, RMEntityUnit::ShipHeadingFactor(VX5Vector(0.99f, std::sqrt(1.0f - 0.99f * 0.99f)), heading),
                1e-3f);
}

TEST(RMUnitMovementRules, ShouldPressOnFromTheMeleeRangeOutwards)
{
    const float range = 0.3f;
    struct Case
    {
        float distance, factor;
    };
    // The curve is centred on the range and 0.1 wide: 0.5 at the range itself, 0.9933 at 0.05
    // beyond it. The row at range - 0.3 is a distance of zero, which must give 0 as well.
    const Case cases[] = {
        {range, 0.5f}, {range - 0.2f, 0.0f}, {range - 0.3f, 0.0f}, {range + 0.05f, 0.9933f}, {range + 1.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.factor, RMEntityUnit::ApproachFactor(range, c.distance), 1e-3f) << c.distance;
}

// The speed is built from the target's speed plus or minus a correction that depends on the
// distance. With a range of 0.3 the band without correction runs from 0.1 to 0.2, and the tested
// distances 0.45 and 0.05 lie on either side of it.
TEST(RMUnitMovementRules, ShouldKeepPaceWithAMovingMeleeTarget)
{
    const float range = 0.3f;
    // Between 0.2 and 0.1 inside the range it walks at the target's speed.
    EXPECT_FLOAT_EQ(8.0f, RMEntityUnit::MeleeWalkSpeed(range, range - 0.15f, 8.0f));
    // Behind, it walks faster: 1 + 6 x 0.5 at 0.25 beyond the point 0.1 inside.
    EXPECT_NEAR(8.0f + 1.0f + 3.0f, RMEntityUnit::MeleeWalkSpeed(range, range + 0.15f, 8.0f), 1e-4f);
    // Deep inside, it drops back, never below 1.0.
    EXPECT_NEAR(8.0f - 3.0f, RMEntityUnit::MeleeWalkSpeed(range, range - 0.25f, 8.0f), 1e-4f);
    // At distance zero and a target speed of 1.5, a drop like the 3.0 above would lead below zero,
    // so the lower limit of 1.0 is what comes back.
    EXPECT_FLOAT_EQ(1.0f, RMEntityUnit::MeleeWalkSpeed(range, range - 0.3f, 1.5f));
}

class RMUnitFormationTargetTest : public RMUnitMovementFixture
{
};

// UpdateCollision fills two aims: goal is the slot where the brigade stands now, leadPoint a point
// further on. The expected points come from the same GetFormationPos call with the same offset,
// which is why they can be compared exactly.
TEST_F(RMUnitFormationTargetTest, ShouldAimAtTheSlotNowAndAtTheFinalSlotWhenArriving)
{
    RMSelfTypedBrigade& brigade = Army(0, VX5Vector(10.0f, 10.0f), 4);
    RMEntityUnit& unit = Soldier(brigade, VX5Vector(8.0f, 10.0f), 1);
    // 2.0 from its goal: target 1 is the slot at the destination.
    brigade.goalPos = VX5Vector(12.0f, 10.0f);
    unit.UpdateCollision();
    // GetFormationPos takes the y part of the offset before the x part. The y part runs along the
    // brigade's heading, so adding 3.0 to it further down moves the point straight ahead.
    const VX5Vector offset = unit.GetSlotOffset();
    VX5Vector now;
    VX5Vector final;
    brigade.GetFormationPos(now, RMFormationManager::Current, 0, offset.y, offset.x, nullptr, nullptr);
    brigade.GetFormationPos(final, RMFormationManager::LocalTarget, 0, offset.y, offset.x, nullptr, nullptr);
    EXPECT_EQ(now, unit.goal);
    EXPECT_EQ(final, unit.leadPoint);
    EXPECT_NEAR(VX5Vector::Distance(unit.position, now), unit.targetDistance[0], 1e-5f);
    EXPECT_TRUE(unit.targetDirection[0].IsUnitLength());
    // 5.0 from its goal: target 1 lies 3.0 further along.
    brigade.goalPos = VX5Vector(15.0f, 10.0f);
    // The brigade has not moved, just its destination. The goal must therefore stay at the point
    // computed before, while leadPoint changes from the final slot to the one 3.0 ahead.
    unit.UpdateCollision();
    VX5Vector ahead;
    brigade.GetFormationPos(ahead, RMFormationManager::Current, 0, offset.y + 3.0f, offset.x, nullptr, nullptr);
    EXPECT_EQ(now, unit.goal);
    EXPECT_EQ(ahead, unit.leadPoint);
    EXPECT_EQ(brigade.dir, unit.slotFacing);
}

// In both states the formation slot is ignored. Entering puts both aims on the brigade's position,
// 2.0 from the unit. The flag for being out of the world is set on top of that and wins: distance
// and direction become zero, the facing becomes (0, 1) and the unit counts as settled.
TEST_F(RMUnitFormationTargetTest, ShouldAimAtTheBrigadeItselfWhileEnteringOrHeldOutOfTheWorld)
{
    RMSelfTypedBrigade& brigade = Army(0, VX5Vector(10.0f, 10.0f), 4);
    RMEntityUnit& unit = Soldier(brigade, VX5Vector(8.0f, 10.0f), 1);
    brigade.SetFlag(RMBrigade::FlagEntering, true);
    unit.UpdateCollision();
    EXPECT_EQ(brigade.pos, unit.goal);
    EXPECT_EQ(brigade.pos, unit.leadPoint);
    EXPECT_FLOAT_EQ(2.0f, unit.targetDistance[1]);

    unit.SetFlag(RMEntityUnit::FlagOutOfWorld, true);
    // Cleared first, so that the 1 expected below must have been written by the second update.
    unit.settled = 0;
    unit.UpdateCollision();
    EXPECT_FLOAT_EQ(0.0f, unit.targetDistance[0]);
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), unit.targetDirection[1]);
    EXPECT_EQ(VX5Vector(0.0f, 1.0f), unit.slotFacing);
    EXPECT_EQ(1, unit.settled);
}

// Once the brigade has a collision system, the unit's aims come from the object stored there under
// the unit's ID, not from its slot. A system without such an object is an error, and its message
// names both the unit and the brigade.
TEST_F(RMUnitFormationTargetTest, ShouldFollowTheCollisionObjectOfItsBrigadesSystem)
{
    RMSelfTypedBrigade& brigade = Army(0, VX5Vector(10.0f, 10.0f), 4);
    RMEntityUnit& unit = Soldier(brigade, VX5Vector(8.0f, 10.0f), 1);
    RMCollisionManager& manager = Game().GetCollisionManager();
    brigade.collisionObject = manager.CreateSystem();
    EXPECT_EQ("Collision object missing for unit (" + std::to_string(unit.GetID()) + ") in brigade (" +
                  std::to_string(brigade.GetID()) + ")",
              MessageOf([&] { unit.UpdateCollision(); }));
    // The position differs from both the brigade's and the unit's, so a wrong source for the goal
    // would show. From (8, 10) to (9, 11) the distance is the root of 2.
    brigade.collisionObject.Get()->AddObject(unit.GetID(), VX5Vector(9.0f, 11.0f), nullptr, 0.3f, 1, 0);
    unit.UpdateCollision();
    EXPECT_EQ(VX5Vector(9.0f, 11.0f), unit.goal);
    EXPECT_EQ(VX5Vector(9.0f, 11.0f), unit.leadPoint);
    EXPECT_NEAR(std::sqrt(2.0f), unit.targetDistance[1], 1e-5f);
    // Setting the state does not remove the system; the manager's next Update does. After that the
    // link held by the brigade must read as null.
    brigade.collisionObject.Get()->SetState(RMCollisionSystem::StateReleased);
    manager.Update();
    EXPECT_EQ(0u, manager.GetSystemCount());
    EXPECT_EQ(nullptr, brigade.collisionObject.Get());
}

// Two sides in contact: ours at the origin of the test, theirs placed by each case.
class RMUnitPushTest : public RMUnitMovementFixture
{
protected:
    // Ours and friends are two brigades of side 0, theirs is side 1. Friends stand 4.0 away, so a
    // test that needs a friend in contact places that soldier itself.
    RMUnitPushTest()
        : m_ours(Army(0, VX5Vector(10.0f, 10.0f), 4)), m_theirs(Army(1, VX5Vector(12.0f, 10.0f), 4)),
          m_friends(Army(0, VX5Vector(10.0f, 14.0f), 4))
    {
    }

    RMSelfTypedBrigade& m_ours;
    RMSelfTypedBrigade& m_theirs;
    RMSelfTypedBrigade& m_friends;
};

TEST_F(RMUnitPushTest, ShouldBePushedAwayByTheNeighboursOfAnotherSide)
{
    // Both shapes of radius 0.3: a reach of 0.6; a standing neighbour is felt up to 1.5 x it.
    struct Case
    {
        const char* name;
        float gap, weight;
    };
    // The weight is 1.1 times the logistic step of the gap over 0.3, the part of the felt distance
    // beyond contact (1.5 x 0.6 - 0.6). A gap of 0.15 is half of that and gives 1.1 x 0.5 = 0.55;
    // 0.31 is just outside.
    const Case cases[] = {
        {"overlapping", -0.1f, 1.1f},
        {"at contact", 0.0f, 1.1f * 0.9933f},
        {"at 0.1 x s", 0.15f, 0.55f},
        {"beyond the reach", 0.31f, 0.0f},
    };
    for (const Case& c : cases)
    {
        RMEntityUnit& unit = Soldier(m_ours, VX5Vector(10.0f, 10.0f));
        Soldier(m_theirs, VX5Vector(10.6f + c.gap, 10.0f));
        unit.UpdatePushVector();
        EXPECT_NEAR(c.weight, unit.pushWeight, 1e-3f) << c.name;
        // The direction is tested where there is a push. It points from the neighbour to the unit,
        // here towards smaller x.
        if (c.weight > 0.0f)
        {
            EXPECT_EQ(VX5Vector(-1.0f, 0.0f), unit.pushVector) << c.name;
        }
        // The brigades keep their own lists of units, so these are emptied along with the game's.
        // Otherwise the neighbour of one case would still press in the next.
        Game().ClearUnits();
        m_ours.units.clear();
        m_theirs.units.clear();
    }
}

// Two units on one point give no direction to push along. The tie is broken by ID: the smaller one
// gets the fixed direction (1, 0) with no weight, the other a zero vector, so the two do not get
// the same direction.
TEST_F(RMUnitPushTest, ShouldPushOnlyTheSmallerIdOfTwoOnOnePointAndNeverOwnSide)
{
    RMEntityUnit& ours = Soldier(m_ours, VX5Vector(10.0f, 10.0f));
    RMEntityUnit& theirs = Soldier(m_theirs, VX5Vector(10.0f, 10.0f));
    // Which of the two has the smaller ID is read from the units, so the test does not depend on
    // how IDs are handed out.
    RMEntityUnit& low = ours.GetID() < theirs.GetID() ? ours : theirs;
    RMEntityUnit& high = &low == &ours ? theirs : ours;
    low.UpdatePushVector();
    high.UpdatePushVector();
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), low.pushVector);
    EXPECT_FLOAT_EQ(0.0f, low.pushWeight);
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), high.pushVector);
    // A friend overlapping ours adds nothing.
    const VX5Vector before = ours.pushVector;
    // At 0.3 the friend is well inside the reach of 0.6 and would press hard if it belonged to the
    // other side.
    Soldier(m_friends, VX5Vector(10.3f, 10.0f));
    ours.UpdatePushVector();
    EXPECT_EQ(before, ours.pushVector);
    EXPECT_FLOAT_EQ(0.0f, ours.pushWeight);
}

// The enemy overlaps by 0.1 in both positions, so the side it stands on is the sole difference.
// Ahead of the facing it adds nothing; behind, it pushes with the full 1.1 in the direction of
// flight.
TEST_F(RMUnitPushTest, ShouldPushARoutingUnitOnlyFromBehind)
{
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(10.0f, 10.0f));
    m_ours.SetCaptiveState(RMBrigade::CaptiveRouting);
    RMEntityUnit& ahead = Soldier(m_theirs, VX5Vector(10.5f, 10.0f));
    unit.facing = VX5Vector(1.0f, 0.0f);
    unit.UpdatePushVector();
    EXPECT_FLOAT_EQ(0.0f, unit.pushWeight);
    ahead.SetPosition(VX5Vector(9.5f, 10.0f));
    unit.UpdatePushVector();
    EXPECT_NEAR(1.1f, unit.pushWeight, 1e-3f);
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), unit.pushVector);
}

TEST_F(RMUnitPushTest, ShouldFeelOnlyThePressingBrigadesWhateverTheOrderOfTheUnitsMet)
{
    // The scan keeps the answer for the brigade last met; the units of pressing and of passed-over
    // brigades (a routing enemy, friends) are mixed in the cells, so that the brigades alternate along
    // the rings. Moving the passed-over units away must leave the push exactly as it was.
    RMSelfTypedBrigade& routing = Army(1, VX5Vector(12.0f, 12.0f), 4);
    routing.SetCaptiveState(RMBrigade::CaptiveRouting);
    RMSelfTypedBrigade& others = Army(1, VX5Vector(12.0f, 8.0f), 4);
    RMSelfTypedBrigade* const mixed[] = {&m_theirs, &routing, &m_friends, &others};
    for (uint32_t seed = 1; seed <= 8; ++seed)
    {
        std::mt19937 random(seed);
        // With at most 0.6 on each axis a neighbour is no more than 0.85 away, inside the 0.9 at
        // which a standing one is felt. The values drawn for a seed may differ between standard
        // libraries, so the test compares two results with each other and not with fixed numbers.
        std::uniform_real_distribution<float> offset(-0.6f, 0.6f);
        RMEntityUnit& unit = Soldier(m_ours, VX5Vector(10.0f, 10.0f));
        std::vector<RMEntityUnit*> passedOver;
        for (uint32_t k = 0; k < 16; ++k)
        {
            RMSelfTypedBrigade& brigade = *mixed[random() % 4];
            RMEntityUnit& other = Soldier(brigade, VX5Vector(10.0f + offset(random), 10.0f + offset(random)));
            if (&brigade == &routing || &brigade == &m_friends)
                passedOver.push_back(&other);
        }
        unit.UpdatePushVector();
        const VX5Vector mixedPush = unit.pushVector;
        const float mixedWeight = unit.pushWeight;
        // Without a real push the comparison below would hold trivially, as zero against zero.
        EXPECT_GT(mixedWeight, 0.0f) << "seed " << seed;
        // Where the friends stand, far beyond the cells the scan walks.
        for (RMEntityUnit* other : passedOver)
            other->SetPosition(VX5Vector(10.0f, 14.0f));
        unit.UpdatePushVector();
        // Compared exactly on purpose: a brigade that is passed over must add nothing at all, not
        // just something small.
        EXPECT_EQ(unit.pushVector, mixedPush) << "seed " << seed;
        EXPECT_EQ(unit.pushWeight, mixedWeight) << "seed " << seed;
        Game().ClearUnits();
        for (RMSelfTypedBrigade* brigade : {&m_ours, &m_theirs, &routing, &m_friends, &others})
            brigade->units.clear();
    }
}

TEST_F(RMUnitPushTest, ShouldFindContactOnlyWithinTheConeAhead)
{
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(10.0f, 10.0f));
    RMEntityUnit& other = Soldier(m_friends, VX5Vector(10.5f, 10.0f));
    struct Case
    {
        const char* name;
        VX5Vector along;
        bool contact;
    };
    const Case cases[] = {
        {"straight ahead", VX5Vector(1.0f, 0.0f), true},
        {"40 degrees off", VX5Vector(std::cos(0.7f), std::sin(0.7f)), true},
        {"beside", VX5Vector(0.0f, 1.0f), false},
        {"behind", VX5Vector(-1.0f, 0.0f), false},
    };
    // The step is passed by reference and set to zero on contact, so it has to be filled again for
    // each case. Without contact it keeps its 0.1.
    for (const Case& c : cases)
    {
        float step = 0.1f;
        EXPECT_EQ(c.contact, unit.TestContactAhead(unit.position, step, c.along, true)) << c.name;
        EXPECT_FLOAT_EQ(c.contact ? 0.0f : 0.1f, step) << c.name;
    }
    // Own side left out when asked; a short step that stays clear of a farther unit is free.
    float step = 0.1f;
    EXPECT_FALSE(unit.TestContactAhead(unit.position, step, VX5Vector(1.0f, 0.0f), false));
    // The distance of 0.75 less the reach of 0.6 leaves 0.15, more than the step of 0.1, so the
    // unit can go the whole way.
    other.SetPosition(VX5Vector(10.75f, 10.0f));
    EXPECT_FALSE(unit.TestContactAhead(unit.position, step, VX5Vector(1.0f, 0.0f), true));
}

// The same distance of 0.7 is tested against both sides. With the stance shape the reach is 0.75 +
// 0.3 = 1.05, which is contact; with the marching shape it is 0.3 + 0.3 = 0.6, which is not. The
// step is zero, so the shapes alone decide.
TEST_F(RMUnitPushTest, ShouldChooseThePikeShapeOfAPhalangiteMeetingItsOwnSide)
{
    // The stance shape reaches 0.75 ahead and behind; the marching shape is a disc of 0.3. The
    // neighbours stand in the next unit cell, within the scan of 2 cells.
    RMEntityUnitType& pikes = MarchType("<movestyle>phalangite</movestyle><blockshape><radius>0.3</radius>"
                                        "</blockshape><blockshape stance=\"combat\"><radius>0.3</radius>"
                                        "<length>1.5</length></blockshape>");
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(10.0f, 10.0f), 0, &pikes);
    unit.combatStance = 1;
    unit.currentAction = Action(unit, RMUnitAction::IdleCombat);
    Soldier(m_theirs, VX5Vector(10.7f, 10.0f));
    float step = 0.0f;
    EXPECT_TRUE(unit.TestContactAhead(unit.position, step, VX5Vector(1.0f, 0.0f), true));
    // A friend at the same place is met with the marching shape.
    Game().ClearUnits();
    m_ours.units.clear();
    m_theirs.units.clear();
    RMEntityUnit& again = Soldier(m_ours, VX5Vector(10.0f, 10.0f), 0, &pikes);
    again.combatStance = 1;
    again.currentAction = Action(again, RMUnitAction::IdleCombat);
    Soldier(m_friends, VX5Vector(10.7f, 10.0f));
    EXPECT_FALSE(again.TestContactAhead(again.position, step, VX5Vector(1.0f, 0.0f), true));
}

class RMUnitMeleeTargetTest : public RMUnitPushTest
{
protected:
    // Puts the three armies into one region and links them both ways: the region in the brigade's
    // list and the brigade in the region's. The map must have a region at (10, 10), as the pointer
    // is used unchecked. The enemy is set for ours alone, so the tests update the target of a unit
    // of that brigade.
    RMUnitMeleeTargetTest()
    {
        RMPathRegion* land = Game().FindPathRegionAt(VX5Vector(10.0f, 10.0f));
        for (RMSelfTypedBrigade* brigade : {&m_ours, &m_theirs, &m_friends})
        {
            brigade->nearRegions = {land};
            land->AddBrigade(brigade->gameListLink);
        }
        m_ours.enemy = m_theirs.gameListLink;
        m_ours.enemyNear = true;
    }
};

// The target held by a unit and the attackers listed by its target must change together. Taking a
// second target has to remove the unit from the first one's list, and empty links release the
// target without a new one.
TEST_F(RMUnitMeleeTargetTest, ShouldTakeAndLeaveItsTargetInBothAttackerLists)
{
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(10.0f, 10.0f));
    RMEntityUnit& first = Soldier(m_theirs, VX5Vector(11.0f, 10.0f));
    RMEntityUnit& second = Soldier(m_theirs, VX5Vector(11.0f, 11.0f));
    unit.SetMeleeTarget(first.unitListLink, first.brigadeLink);
    EXPECT_EQ(&first, unit.meleeTarget.Get());
    EXPECT_EQ(&m_theirs, unit.meleeBrigadeLink.Get());
    // An assertion that ends the test, because front() on an empty list is undefined.
    ASSERT_EQ(1u, first.attackers.size());
    EXPECT_EQ(&unit, first.attackers.front().Get());
    unit.SetMeleeTarget(second.unitListLink, second.brigadeLink);
    EXPECT_TRUE(first.attackers.empty());
    EXPECT_EQ(1u, second.attackers.size());
    unit.SetMeleeTarget({}, {});
    EXPECT_TRUE(second.attackers.empty());
    EXPECT_EQ(nullptr, unit.meleeTarget.Get());
}

// The far enemy is created before the near one, so taking the first unit met would fail, and the
// friend at 0.7 is closer than both but on the same side. The distance counts between the shapes:
// 1.0 less the reach of 0.6 is 0.4. A search sets its timer back to zero.
TEST_F(RMUnitMeleeTargetTest, ShouldFindTheClosestEnemyAndRefreshDistanceAndDirection)
{
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(10.0f, 10.0f));
    Soldier(m_theirs, VX5Vector(13.0f, 10.0f));
    RMEntityUnit& near = Soldier(m_theirs, VX5Vector(11.0f, 10.0f));
    Soldier(m_friends, VX5Vector(10.7f, 10.0f));
    unit.MeleeSearchTimer() = 1.0f;
    unit.UpdateMeleeTarget();
    EXPECT_EQ(&near, unit.meleeTarget.Get());
    EXPECT_FLOAT_EQ(0.0f, unit.MeleeSearchTimer());
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), unit.meleeDirection);
    EXPECT_NEAR(0.4f, unit.meleeDistance, 1e-5f);
    EXPECT_EQ(0, unit.meleeLineBlocked);
}

// Measured between centres, the held target is at 1.5, so a rival has to be closer than 1.35. At
// 1.4 it is refused; at 0.5 it wins, but not before the search is due.
TEST_F(RMUnitMeleeTargetTest, ShouldKeepItsTargetBySearchTimerAndTheTenPercentRule)
{
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(10.0f, 10.0f));
    RMEntityUnit& held = Soldier(m_theirs, VX5Vector(11.5f, 10.0f));
    unit.SetMeleeTarget(held.unitListLink, held.brigadeLink);
    unit.meleeDistance = 0.9f;
    // A closer enemy within 10 % is no reason to change.
    RMEntityUnit& closer = Soldier(m_theirs, VX5Vector(11.4f, 10.0f));
    unit.MeleeSearchTimer() = 0.2f;
    unit.UpdateMeleeTarget();
    EXPECT_EQ(&held, unit.meleeTarget.Get());
    // Before 0.15 days no search runs at all.
    closer.SetPosition(VX5Vector(10.5f, 10.0f));
    // The rival is already much closer here. That the held target stays shows that the timer alone
    // holds the search back.
    unit.MeleeSearchTimer() = 0.1f;
    unit.UpdateMeleeTarget();
    EXPECT_EQ(&held, unit.meleeTarget.Get());
    // Then the clearly closer one wins.
    unit.MeleeSearchTimer() = 0.2f;
    unit.UpdateMeleeTarget();
    EXPECT_EQ(&closer, unit.meleeTarget.Get());
}

TEST_F(RMUnitMeleeTargetTest, ShouldKeepATargetWithinRangeAndDropOneBeyondTen)
{
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(10.0f, 10.0f));
    RMEntityUnit& target = Soldier(m_theirs, VX5Vector(10.6f + 0.25f, 10.0f));
    unit.SetMeleeTarget(target.unitListLink, target.brigadeLink);
    unit.meleeDistance = 0.25f;
    unit.MeleeSearchTimer() = 1.0f;
    unit.UpdateMeleeTarget();
    // Kept without a search (the timer runs on).
    EXPECT_EQ(&target, unit.meleeTarget.Get());
    // A search would have reset the timer to zero, so a value still above 0.15 proves that none
    // ran, although one was long due. A target within range is kept before the timer is looked at.
    EXPECT_GT(unit.MeleeSearchTimer(), 0.15f);
    // Once it is more than 10.0 away it is dropped, and no search finds it beyond 10.0 either.
    target.SetPosition(VX5Vector(21.7f, 10.0f));
    // Matches the new position: 11.7 between centres less the reach of 0.6.
    unit.meleeDistance = 11.1f;
    unit.UpdateMeleeTarget();
    EXPECT_EQ(nullptr, unit.meleeTarget.Get());
    EXPECT_TRUE(target.attackers.empty());
}

// The enemy is only 0.4 away, so the distance gives no reason to let go; the routing state of the
// unit's own brigade does. Its entry in the target's attacker list must go too.
TEST_F(RMUnitMeleeTargetTest, ShouldDropEverythingForAUnitThatCannotFight)
{
    RMEntityUnit& unit = Soldier(m_ours, VX5Vector(10.0f, 10.0f));
    RMEntityUnit& target = Soldier(m_theirs, VX5Vector(11.0f, 10.0f));
    unit.SetMeleeTarget(target.unitListLink, target.brigadeLink);
    m_ours.SetCaptiveState(RMBrigade::CaptiveRouting);
    unit.UpdateMeleeTarget();
    EXPECT_EQ(nullptr, unit.meleeTarget.Get());
    EXPECT_TRUE(target.attackers.empty());
    EXPECT_FLOAT_EQ(0.0f, unit.meleeDistance);
}

class RMUnitWalkTest : public RMUnitMovementFixture
{
};

TEST_F(RMUnitWalkTest, ShouldWalkToItsSlotAndStopThere)
{
    RMSelfTypedBrigade& brigade = Army(0, VX5Vector(12.0f, 10.0f), 4);
    std::vector<RMEntityUnit*> units;
    for (uint32_t slot = 0; slot < 4; ++slot)
        units.push_back(&Soldier(brigade, VX5Vector(6.0f, 8.0f + static_cast<float>(slot)), slot));
    bool walked = false;
    // The units take turns within a step, so they move among each other as they do in a running
    // game. The gait is noted on the way because at the end they all stand idle; without it, units
    // that never set off would be harder to tell from units that arrived.
    for (int32_t step = 0; step < 400; ++step)
        for (RMEntityUnit* unit : units)
        {
            Step(*unit);
            walked = walked || Shown(*unit) == RMUnitAction::Walk || Shown(*unit) == RMUnitAction::Run;
        }
    EXPECT_TRUE(walked);
    for (RMEntityUnit* unit : units)
    {
        // A unit settles once its pull drops below half: within half the spacing of its slot.
        EXPECT_LT(VX5Vector::Distance(unit->position, SlotPoint(*unit)), 0.5f * Spacing) << unit->formationSlot;
        EXPECT_EQ(1, unit->settled) << unit->formationSlot;
        EXPECT_EQ(RMUnitAction::Idle, Shown(*unit)) << unit->formationSlot;
    }
}

TEST_F(RMUnitWalkTest, ShouldNeverStepOntoWater)
{
    // The slot lies in the water, 2.0 beyond the shore.
    RMSelfTypedBrigade& brigade = Army(0, VX5Vector(32.0f, 10.0f), 1);
    RMEntityUnit& unit = Soldier(brigade, VX5Vector(28.0f, 10.0f));
    for (int32_t step = 0; step < 200; ++step)
    {
        Step(unit);
        // Tested after every step with the unit's own movement flags, so a brief stay on the water
        // is caught too. The loop ends at the first one, and the step number is reported.
        ASSERT_FALSE(Game().IsPositionBlocked(unit.position, nullptr, unit.GetMovementFlags())) << step;
    }
    EXPECT_LT(unit.position.x, 30.0f);
}

// The slot is 6.0 away and a combat walk is both current and asked for, yet the halt must return
// the plain Idle and leave the unit in place. UpdateMovement is called directly because its return
// value is what is tested.
TEST_F(RMUnitWalkTest, ShouldAskForPlainIdleInTheHaltBehaviourWhateverTheStance)
{
    RMSelfTypedBrigade& brigade = Army(0, VX5Vector(12.0f, 10.0f), 1);
    RMEntityUnit& unit = Soldier(brigade, VX5Vector(6.0f, 10.0f));
    unit.combatStance = 1;
    unit.currentAction = Action(unit, RMUnitAction::WalkCombat);
    // Just struck: the halt holds.
    unit.sinceHit = 0.0f;
    unit.moveBehaviour = RMEntityUnit::BehaviourHalt;
    // The stamp is the current clock, so the halt has just begun and has not run out.
    unit.moveBehaviourStamp = unit.GetRealClock();
    EXPECT_EQ(RMUnitAction::Idle, unit.UpdateMovement(RMUnitAction::WalkCombat));
    EXPECT_EQ(VX5Vector(6.0f, 10.0f), unit.position);
}

// The enemy stands between the unit and its slot and overlaps it by 0.05, which gives nearly the
// full push. The exact position after 20 steps shows two things: the unit does not walk on, and
// the push does not shift it backwards either.
TEST_F(RMUnitWalkTest, ShouldNotAdvanceWhenPressedBackByAnotherSide)
{
    RMSelfTypedBrigade& brigade = Army(0, VX5Vector(12.0f, 10.0f), 1);
    RMSelfTypedBrigade& enemy = Army(1, VX5Vector(13.0f, 10.0f), 1);
    brigade.enemyNear = true;
    RMEntityUnit& unit = Soldier(brigade, VX5Vector(10.0f, 10.0f));
    Soldier(enemy, VX5Vector(10.55f, 10.0f));
    unit.currentAction = Action(unit, RMUnitAction::Walk);
    for (int32_t step = 0; step < 20; ++step)
        Step(unit);
    EXPECT_GT(unit.pushWeight, 0.9f);
    EXPECT_EQ(VX5Vector(10.0f, 10.0f), unit.position);
}
} // namespace
