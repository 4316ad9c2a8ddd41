// Tests of the collision systems: objects and targets, the relaxation pass, settling, the manager's update and the debug lines.
#include "game/units/RMCollisionManager.h"
#include "game/units/RMCollisionSystem.h"

#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathTestSupport.h"
#include "game/units/RMUnitLogistic.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// A system of the game's manager over a land box (0, 0)-(10, 10) with closed edges all round.
class RMCollisionSystemTest : public RMPathGraphFixture
{
protected:
    RMCollisionSystemTest() : m_land(Box(1, RMPathRegion::FlagLand, 0.0f, 0.0f, 10.0f, 10.0f))
    {
        m_link = Game().GetCollisionManager().CreateSystem();
    }
    // Follows the link unchecked, so it must not be called once the manager has deleted a released
    // system; the stepping test ends by asking m_link itself.
    RMCollisionSystem& System() { return *m_link.Get(); }
    // The disc is soft and free to move unless told otherwise. The reference points at the
    // system's own object, so targets can be added through it until that id is removed.
    RMCollisionObject& Disc(uint32_t id, const VX5Vector& at, float radius = 0.3f, uint8_t soft = 1, uint8_t fixed = 0)
    {
        return System().AddObject(id, at, m_land, radius, soft, fixed);
    }

    RMPathRegion* m_land;
    RMCollisionManager::SystemLink m_link;
};

TEST_F(RMCollisionSystemTest, ShouldRefuseADuplicateIdAndKeepTheFirstTargetOfATag)
{
    RMCollisionObject& disc = Disc(7, VX5Vector(5.0f, 5.0f));
    try
    {
        Disc(7, VX5Vector(1.0f, 1.0f));
        ADD_FAILURE() << "no refusal";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ("Object ID already found in collision system.", VX5ToNarrow(error.GetMessage()));
    }
    EXPECT_EQ(VX5Vector(5.0f, 5.0f), System().FindObject(7)->position);
    disc.AddTarget(RMCollisionObject::FormTag, VX5Vector(6.0f, 5.0f), 1.0f, 2.0f);
    // FormTag is taken already, so this call changes nothing: one target remains, still at (6, 5)
    // with a near distance of 1.0 and not 3.0.
    disc.AddTarget(RMCollisionObject::FormTag, VX5Vector(9.0f, 9.0f), 3.0f, 4.0f);
    ASSERT_EQ(1u, disc.targets.size());
    EXPECT_EQ(VX5Vector(6.0f, 5.0f), disc.targets.at(RMCollisionObject::FormTag).point);
    EXPECT_FLOAT_EQ(1.0f, disc.targets.at(RMCollisionObject::FormTag).nearDistance);
    disc.SetTargetPoint(RMCollisionObject::FormTag, VX5Vector(7.0f, 5.0f));
    // No target has tag 42; the call must pass without an exception and leave the form target
    // where it is.
    disc.SetTargetPoint(42, VX5Vector(0.0f, 0.0f));
    EXPECT_EQ(VX5Vector(7.0f, 5.0f), disc.targets.at(RMCollisionObject::FormTag).point);
    EXPECT_EQ(&disc, System().GetUnitObject(7));
    System().RemoveObject(7);
    System().RemoveObject(8);
    EXPECT_EQ(nullptr, System().FindObject(7));
}

TEST_F(RMCollisionSystemTest, ShouldRebuildTheObjectsOfTheMembersFromThePatternKeepingThoseThatStay)
{
    Disc(3, VX5Vector(2.0f, 2.0f)).AddTarget(RMCollisionObject::FormTag, VX5Vector(1.0f, 1.0f), 1.0f, 2.0f);
    Disc(5, VX5Vector(4.0f, 4.0f));
    RMCollisionObject pattern;
    pattern.radius = 0.5f;
    pattern.soft = 0;
    // The pattern gives a newcomer its radius, softness and targets, while id, position and region
    // come from the newcomer's own entry in the member list.
    pattern.AddTarget(RMCollisionObject::FormTag, VX5Vector(6.0f, 6.0f), 1.0f, 2.0f);
    // 5 left, 3 stays as it was, 9 joins as a copy of the pattern at its own place.
    System().RebuildObjects({{9, VX5Vector(7.0f, 7.0f), m_land}, {3, VX5Vector(0.0f, 0.0f), nullptr}}, pattern);
    ASSERT_EQ(2u, System().GetObjects().size());
    EXPECT_EQ(nullptr, System().FindObject(5));
    const RMCollisionObject* stayed = System().FindObject(3);
    ASSERT_NE(nullptr, stayed);
    // The entry for 3 named (0, 0) and a null region; neither shows up here, so an entry's place
    // is ignored for a member that already has an object.
    EXPECT_EQ(VX5Vector(2.0f, 2.0f), stayed->position);
    EXPECT_EQ(m_land, stayed->region);
    EXPECT_FLOAT_EQ(0.3f, stayed->radius);
    EXPECT_EQ(VX5Vector(1.0f, 1.0f), stayed->targets.at(RMCollisionObject::FormTag).point);
    const RMCollisionObject* joined = System().FindObject(9);
    ASSERT_NE(nullptr, joined);
    EXPECT_EQ(9u, joined->id);
    EXPECT_EQ(VX5Vector(7.0f, 7.0f), joined->position);
    EXPECT_EQ(m_land, joined->region);
    EXPECT_FLOAT_EQ(0.5f, joined->radius);
    EXPECT_EQ(0, joined->soft);
    EXPECT_EQ(VX5Vector(6.0f, 6.0f), joined->targets.at(RMCollisionObject::FormTag).point);

    // A member listed twice is refused and the objects stay as they were.
    try
    {
        // Neither 3 nor 9 is in this list, so a rebuild that dropped leavers before it noticed the
        // repeated 4 would lose them. The refusal must not leave a half-done rebuild.
        System().RebuildObjects({{4, VX5Vector(), nullptr}, {4, VX5Vector(), nullptr}}, pattern);
        ADD_FAILURE() << "no refusal";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ("Object ID already found in collision system.", VX5ToNarrow(error.GetMessage()));
    }
    EXPECT_EQ(2u, System().GetObjects().size());
    EXPECT_NE(nullptr, System().FindObject(3));
    EXPECT_EQ(nullptr, System().FindObject(4));
}

TEST_F(RMCollisionSystemTest, ShouldPullByTheDistanceToTheTarget)
{
    // Near 1.0, far 2.0: a step of 0.1 x sigma(1 - pull) along the pull.
    struct Case
    {
        float distance, step;
    };
    // The distances cover three ranges: 0.9 lies inside near, 1.5 halfway between near and far
    // with a pull of 0.5, hence the argument 1 - 0.5, and 3.0 beyond far with a pull of
    // RMLogisticStep(-1).
    const Case cases[] = {
        {0.9f, 0.0f}, // a pull of 0.0025, under the least force: nothing moves
        {1.5f, 0.1f * RMLogisticStep(0.5f)},
        {3.0f, 0.1f * RMLogisticStep(1.0f - RMLogisticStep(-1.0f))},
    };
    for (const Case& c : cases)
    {
        RMCollisionObject& disc = Disc(1, VX5Vector(5.0f, 5.0f));
        disc.AddTarget(RMCollisionObject::FormTag, VX5Vector(5.0f - c.distance, 5.0f), 1.0f, 2.0f);
        // The first case leaves the system settled, and Update does not relax a settled system;
        // without this line the later cases would not move.
        System().SetState(RMCollisionSystem::StateActive);
        System().Update();
        EXPECT_NEAR(5.0f - c.step, System().FindObject(1)->position.x, 1e-5f) << c.distance;
        EXPECT_EQ(c.step == 0.0f ? RMCollisionSystem::StateSettled : RMCollisionSystem::StateActive, System().GetState())
            << c.distance;
        System().RemoveObject(1);
    }
}

TEST_F(RMCollisionSystemTest, ShouldPushTwoDiscsApartButLeaveThemTogetherOnOnePoint)
{
    // With radii of 0.3 the discs overlap, since their centres are 0.2 apart and would need 0.6 to
    // clear.
    Disc(1, VX5Vector(5.0f, 5.0f));
    Disc(2, VX5Vector(5.2f, 5.0f));
    System().Relax(1.0f);
    const VX5Vector first = System().FindObject(1)->position;
    const VX5Vector second = System().FindObject(2)->position;
    EXPECT_LT(first.x, 5.0f);
    EXPECT_GT(second.x, 5.2f);
    EXPECT_LE(5.0f - first.x, 0.1f);

    System().RemoveObject(1);
    System().RemoveObject(2);
    // On one point there is no direction to push along, so both stay put, and since nothing moves
    // Relax itself turns the active system to settled.
    Disc(3, VX5Vector(5.0f, 5.0f));
    Disc(4, VX5Vector(5.0f, 5.0f));
    System().SetState(RMCollisionSystem::StateActive);
    System().Relax(1.0f);
    EXPECT_EQ(VX5Vector(5.0f, 5.0f), System().FindObject(3)->position);
    EXPECT_EQ(VX5Vector(5.0f, 5.0f), System().FindObject(4)->position);
    EXPECT_EQ(RMCollisionSystem::StateSettled, System().GetState());
}

TEST_F(RMCollisionSystemTest, ShouldNeverMoveAFixedObjectThatStillRepels)
{
    // The last argument makes the disc fixed: that holds it in place but does not take its push
    // away from disc 2.
    Disc(1, VX5Vector(5.0f, 5.0f), 0.3f, 1, 1);
    Disc(2, VX5Vector(5.2f, 5.0f));
    System().Relax(1.0f);
    EXPECT_EQ(VX5Vector(5.0f, 5.0f), System().FindObject(1)->position);
    EXPECT_GT(System().FindObject(2)->position.x, 5.2f);
}

TEST_F(RMCollisionSystemTest, ShouldPushOffAWallWithTheFullForceOnTheEdge)
{
    // The bottom edge runs along +x; its left normal points into the box.
    Disc(1, VX5Vector(5.0f, 0.0f));
    System().Relax(1.0f);
    // A force of 10: a step of 0.1 x sigma(-9).
    EXPECT_NEAR(0.1f * RMLogisticStep(1.0f - 10.0f), System().FindObject(1)->position.y, 1e-5f);
    EXPECT_FLOAT_EQ(5.0f, System().FindObject(1)->position.x);
    EXPECT_EQ(m_land, System().FindObject(1)->region);
}

TEST_F(RMCollisionSystemTest, ShouldSettleAndStayUnrelaxedWhenTargetsMoveLater)
{
    RMCollisionObject& disc = Disc(1, VX5Vector(5.0f, 5.0f));
    // The target is 0.5 away, within the near distance of 1.0, so the pull is too weak to move the
    // disc and the first Update settles the system.
    disc.AddTarget(RMCollisionObject::FormTag, VX5Vector(5.5f, 5.0f), 1.0f, 2.0f);
    System().SetState(RMCollisionSystem::StateActive);
    System().Update();
    EXPECT_EQ(RMCollisionSystem::StateSettled, System().GetState());
    // Now the target is 4 away, past the far distance of 2.0. Moving it does not wake the system:
    // for the disc to follow, StateActive would have to be set again.
    disc.SetTargetPoint(RMCollisionObject::FormTag, VX5Vector(9.0f, 5.0f));
    System().Update();
    EXPECT_EQ(VX5Vector(5.0f, 5.0f), disc.position);
}

TEST_F(RMCollisionSystemTest, ShouldStepOncePerFrameAndDeleteReleasedSystems)
{
    RMCollisionManager& manager = Game().GetCollisionManager();
    const uint32_t before = manager.GetUpdateCount();
    Game().Think(16.0f);
    EXPECT_EQ(before + 1, manager.GetUpdateCount());
    // A paused game still steps the manager once per Think.
    Game().GetGameTime().SetPaused(true);
    Game().Think(16.0f);
    EXPECT_EQ(before + 2, manager.GetUpdateCount());
    EXPECT_EQ(1u, manager.GetSystemCount());
    // Setting the state deletes nothing; the next Update does, and the link then turns invalid by
    // itself.
    System().SetState(RMCollisionSystem::StateReleased);
    manager.Update();
    EXPECT_EQ(0u, manager.GetSystemCount());
    EXPECT_FALSE(m_link.IsValid());
}

TEST_F(RMCollisionSystemTest, ShouldDrawCirclesAndTargetLinesForTheWatchedBrigade)
{
    Disc(1, VX5Vector(5.0f, 5.0f)).AddTarget(RMCollisionObject::FormTag, VX5Vector(6.0f, 7.0f), 1.0f, 2.0f);
    Disc(2, VX5Vector(3.0f, 3.0f), 0.5f, 1, 1);
    // A line takes two vertices of four words, position first and colour last, so this holds 100
    // lines.
    std::vector<uint32_t> vertices(2 * 4 * 100);
    uint32_t* cursor = vertices.data();
    uint32_t count = 0;
    System().AddDebugLines(cursor, count, 100);
    // Fifteen lines for each circle and one for the target of disc 1, in the order of the ids: 0
    // to 14, 15, then 16 to 30.
    ASSERT_EQ(15u + 1u + 15u, count);
    EXPECT_EQ(vertices.data() + count * 8, cursor);
    const auto colourOf = [&](uint32_t line) { return vertices[line * 8 + 3]; };
    EXPECT_EQ(RMCollisionSystem::CircleColour, colourOf(0));
    EXPECT_EQ(RMCollisionSystem::TargetLineColour, colourOf(15));
    EXPECT_EQ(RMCollisionSystem::FixedCircleColour, colourOf(16));
    // The first circle point: x is the second coordinate, z the first, radius 0.3 at angle 0.
    EXPECT_FLOAT_EQ(5.0f, std::bit_cast<float>(vertices[0]));
    EXPECT_FLOAT_EQ(5.3f, std::bit_cast<float>(vertices[2]));
    // The target line ends at the target moved by the radius along the first coordinate.
    EXPECT_FLOAT_EQ(7.0f, std::bit_cast<float>(vertices[15 * 8 + 4]));
    EXPECT_FLOAT_EQ(6.3f, std::bit_cast<float>(vertices[15 * 8 + 6]));

    // Fewer than 15 lines of room: nothing for the next object.
    cursor = vertices.data();
    count = 0;
    // Disc 1 takes 16 of the 29 lines; the 13 left are too few for a circle of 15, so disc 2 is
    // left out whole.
    System().AddDebugLines(cursor, count, 29);
    EXPECT_EQ(16u, count);

    // The manager draws the system of the brigade that the debug command names.
    RMSelfTypedBrigade brigade(App());
    brigade.collisionObject = m_link;
    cursor = vertices.data();
    count = 0;
    // An empty iterator names no brigade, so nothing is drawn although a brigade with a system
    // exists.
    g_brigadeWalkIterator = VX5PtrListIterTypes::tracked_iterator<RMBrigade>();
    Game().GetCollisionManager().AddDebugLines(cursor, count, 3000);
    EXPECT_EQ(0u, count);
    g_brigadeWalkIterator = brigade.gameListLink;
    Game().GetCollisionManager().AddDebugLines(cursor, count, 3000);
    EXPECT_EQ(31u, count);
    // The iterator is global; cleared here, it does not go on naming a brigade that ends with this
    // test.
    g_brigadeWalkIterator = VX5PtrListIterTypes::tracked_iterator<RMBrigade>();
}
} // namespace
