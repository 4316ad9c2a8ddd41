// Tests of a brigade's collision system: made through the game's manager with one disc per unit, its gathering point
// moved, its objects kept in line with the units, let go by the think's step, and the units steering to their discs.
#include "game/brigades/RMBrigade.h"

#include "game/units/RMCollisionManager.h"
#include "game/units/RMCollisionSystem.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitMovementTestSupport.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
class RMBrigadeCollisionTest : public RMUnitMovementFixture
{
protected:
    RMBrigadeCollisionTest() : m_brigade(Army(0, VX5Vector(10.0f, 10.0f), 4)) {}

    RMCollisionManager& Manager() { return Game().GetCollisionManager(); }
    RMCollisionSystem* System() { return m_brigade.collisionObject.Get(); }
    // Three soldiers of the brigade side by side.
    std::vector<RMEntityUnit*> ThreeSoldiers()
    {
        return {&Soldier(m_brigade, VX5Vector(9.0f, 10.0f), 0), &Soldier(m_brigade, VX5Vector(10.0f, 10.0f), 1),
                &Soldier(m_brigade, VX5Vector(11.0f, 10.0f), 2)};
    }
    // The ids of the system's objects, in its order.
    std::vector<uint32_t> ObjectIds()
    {
        std::vector<uint32_t> ids;
        for (const auto& entry : System()->GetObjects())
            ids.push_back(entry.first);
        return ids;
    }
    static std::vector<uint32_t> SortedIds(const std::vector<RMEntityUnit*>& units)
    {
        std::vector<uint32_t> ids;
        for (const RMEntityUnit* unit : units)
            ids.push_back(unit->GetID());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    RMSelfTypedBrigade& m_brigade;
};

TEST_F(RMBrigadeCollisionTest, ShouldMakeOneActiveSystemWithASoftDiscPerUnitPulledToItsPosition)
{
    const std::vector<RMEntityUnit*> soldiers = ThreeSoldiers();
    EXPECT_FALSE(m_brigade.UsesCollisionSystem());
    m_brigade.MakeCollisionSystem();
    ASSERT_NE(nullptr, System());
    EXPECT_EQ(1u, Manager().GetSystemCount());
    EXPECT_EQ(RMCollisionSystem::StateActive, System()->GetState());
    EXPECT_EQ(SortedIds(soldiers), ObjectIds());
    for (const RMEntityUnit* unit : soldiers)
    {
        SCOPED_TRACE(unit->GetID());
        const RMCollisionObject* object = System()->GetUnitObject(unit->GetID());
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(unit->position, object->position);
        EXPECT_EQ(unit->GetRegion(), object->region);
        EXPECT_FLOAT_EQ(RMBrigade::CollisionRadius, object->radius);
        EXPECT_EQ(1, object->soft);
        EXPECT_EQ(0, object->fixed);
        ASSERT_EQ(1u, object->targets.size());
        const RMCollisionTarget& form = object->targets.at(RMCollisionObject::FormTag);
        EXPECT_EQ(m_brigade.pos, form.point);
        EXPECT_FLOAT_EQ(1.0f, form.nearDistance);
        EXPECT_FLOAT_EQ(2.0f, form.farDistance);
    }
    // Making it again keeps the one system it holds.
    RMCollisionSystem* first = System();
    m_brigade.MakeCollisionSystem();
    EXPECT_EQ(first, System());
    EXPECT_EQ(1u, Manager().GetSystemCount());
}

TEST_F(RMBrigadeCollisionTest, ShouldMoveTheGatheringPointOfEveryDiscWithTheBrigade)
{
    ThreeSoldiers();
    m_brigade.MakeCollisionSystem();
    m_brigade.pos = VX5Vector(14.0f, 12.0f);
    m_brigade.MoveCollisionTargets();
    for (const auto& entry : System()->GetObjects())
        EXPECT_EQ(VX5Vector(14.0f, 12.0f), entry.second.targets.at(RMCollisionObject::FormTag).point) << entry.first;
}

TEST_F(RMBrigadeCollisionTest, ShouldKeepTheDiscsInLineWithTheUnitsWhenMembershipChanges)
{
    std::vector<RMEntityUnit*> soldiers = ThreeSoldiers();
    m_brigade.MakeCollisionSystem();
    // Relaxation moved the first disc; a unit that stays keeps its disc where it is.
    const uint32_t kept = soldiers[0]->GetID();
    System()->FindObject(kept)->position = VX5Vector(8.5f, 10.5f);

    // One leaves, one joins.
    m_brigade.RemoveUnitCollisionObject(soldiers[2]);
    EXPECT_EQ(nullptr, System()->GetUnitObject(soldiers[2]->GetID()));
    m_brigade.units.pop_back();
    RMEntityUnit& recruit = Soldier(m_brigade, VX5Vector(12.0f, 11.0f), 3);
    m_brigade.RebuildCollisionObjects();
    soldiers = {soldiers[0], soldiers[1], &recruit};
    EXPECT_EQ(SortedIds(soldiers), ObjectIds());
    EXPECT_EQ(VX5Vector(8.5f, 10.5f), System()->GetUnitObject(kept)->position);
    const RMCollisionObject* joined = System()->GetUnitObject(recruit.GetID());
    ASSERT_NE(nullptr, joined);
    EXPECT_EQ(recruit.position, joined->position);
    EXPECT_EQ(1u, joined->targets.count(RMCollisionObject::FormTag));
}

TEST_F(RMBrigadeCollisionTest, ShouldLetGoOfItsSystemInTheThinksStepForTheManagerToDelete)
{
    ThreeSoldiers();
    // Without a system the step makes none: the test for using one answers false.
    m_brigade.UpdateCollisionSystem();
    EXPECT_EQ(nullptr, System());
    EXPECT_EQ(0u, Manager().GetSystemCount());

    m_brigade.MakeCollisionSystem();
    RMCollisionSystem* held = System();
    m_brigade.UpdateCollisionSystem();
    EXPECT_EQ(nullptr, System());
    ASSERT_EQ(1u, Manager().GetSystemCount());
    EXPECT_EQ(RMCollisionSystem::StateReleased, held->GetState());
    Manager().Update();
    EXPECT_EQ(0u, Manager().GetSystemCount());
    // Letting go again is harmless.
    m_brigade.ReleaseCollisionSystem();
    EXPECT_EQ(nullptr, System());
}

TEST_F(RMBrigadeCollisionTest, ShouldSteerItsUnitsToDiscsThatSpreadFromOnePointWithoutLeavingTheLand)
{
    // Four men bunched within a pace of the brigade's place: the relaxation spreads them apart, and each man's
    // targets are his disc wherever it has got to.
    std::vector<RMEntityUnit*> soldiers = ThreeSoldiers();
    soldiers.push_back(&Soldier(m_brigade, VX5Vector(10.05f, 10.05f), 3));
    for (size_t index = 0; index < soldiers.size(); ++index)
        soldiers[index]->SetPosition(VX5Vector(10.0f + 0.02f * static_cast<float>(index), 10.0f));
    m_brigade.MakeCollisionSystem();
    const auto closest = [&] {
        float nearest = 1e9f;
        for (const auto& first : System()->GetObjects())
            for (const auto& second : System()->GetObjects())
                if (first.first < second.first)
                    nearest = std::min(nearest, VX5Vector::Distance(first.second.position, second.second.position));
        return nearest;
    };
    const float before = closest();
    for (int frame = 0; frame < 30 && System()->GetState() == RMCollisionSystem::StateActive; ++frame)
    {
        Manager().Update();
        for (RMEntityUnit* unit : soldiers)
        {
            unit->UpdateCollision();
            const VX5Vector disc = System()->GetUnitObject(unit->GetID())->position;
            ASSERT_EQ(disc, unit->goal) << "frame " << frame;
            ASSERT_EQ(disc, unit->leadPoint) << "frame " << frame;
            ASSERT_EQ(m_brigade.dir, unit->slotFacing);
            ASSERT_FALSE(Game().IsPositionBlocked(disc, nullptr, unit->GetMovementFlags())) << "frame " << frame;
        }
    }
    EXPECT_GT(closest(), before + 0.2f);
}
} // namespace
