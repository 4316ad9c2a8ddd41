// Tests of a brigade's formation footprint in the collision grid: a disc per unit while cached, a disc per slot about the goal otherwise (at the goal where the ground does not suit it), the system made active once and left alone while it stands.
#include "game/brigades/RMBrigade.h"

#include "game/units/RMCollisionManager.h"
#include "game/units/RMCollisionSystem.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Slot = RMEntityFormation::FormationPos;

/*
 Land covers (0, 0)-(30, 30); a strip above it, (0, 30)-(30, 34), is built by each case with the
 flags it needs. The brigade stands in a box of 0.6 spacing, so its discs are 0.3 wide.
*/
class RMBrigadeFootprintTest : public RMUnitFixture
{
protected:
    static constexpr float DiscRadius = 0.3f;

    RMBrigadeFootprintTest() : m_land(Box(1, RMPathRegion::FlagLand, 0.0f, 0.0f, 30.0f, 30.0f)) {}

    // An uncached brigade at pos (5, 5) whose goal is the point, facing there, in a box of count.
    RMSelfTypedBrigade& Marching(const VX5Vector& goal, const VX5Vector& facing, uint32_t count)
    {
        RMSelfTypedBrigade& brigade = Brigade(0);
        StandAt(brigade, goal, count);
        brigade.pos = VX5Vector(5.0f, 5.0f);
        brigade.goalDir = facing;
        brigade.region = m_land;
        return brigade;
    }
    static RMCollisionSystem* System(RMBrigade& brigade) { return brigade.collisionObject.Get(); }
    // Where slot i of the final target formation stands about the goal with the facing.
    static VX5Vector SlotPlace(const RMBrigade& brigade, uint32_t i, const VX5Vector& facing)
    {
        const Slot& slot = brigade.GetFinalTargetFormation()->GetPos(i);
        const float along = slot.offset.y + slot.jitter.y;
        const float across = slot.offset.x + slot.jitter.x;
        return VX5Vector(brigade.goalPos.x + along * facing.x - across * facing.y,
                         brigade.goalPos.y + along * facing.y + across * facing.x);
    }
    static void ExpectDisc(const RMCollisionObject& object, const VX5Vector& at, const RMPathRegion* region,
                           const VX5Vector& anchor, const std::string& what)
    {
        SCOPED_TRACE(what);
        EXPECT_NEAR(at.x, object.position.x, 1e-4f);
        EXPECT_NEAR(at.y, object.position.y, 1e-4f);
        EXPECT_EQ(region, object.region);
        EXPECT_FLOAT_EQ(DiscRadius, object.radius);
        EXPECT_EQ(1u, object.soft);
        EXPECT_EQ(0u, object.fixed);
        ASSERT_EQ(1u, object.targets.size());
        const RMCollisionTarget& pull = object.targets.begin()->second;
        EXPECT_EQ(RMCollisionObject::FormTag, pull.tag);
        EXPECT_EQ(anchor, pull.point);
        EXPECT_FLOAT_EQ(1.0f, pull.nearDistance);
        EXPECT_FLOAT_EQ(2.0f, pull.farDistance);
    }

    RMPathRegion* m_land;
};

TEST_F(RMBrigadeFootprintTest, ShouldGiveEveryLiveUnitOfACachedBrigadeADiscAtItsPlacePulledToPos)
{
    RMSelfTypedBrigade& brigade = Marching(VX5Vector(12.0f, 12.0f), VX5Vector(1.0f, 0.0f), 3);
    brigade.SetFlag(RMBrigade::FlagCached, true);
    std::vector<RMEntityUnit*> soldiers;
    for (const VX5Vector& at : {VX5Vector(4.0f, 5.0f), VX5Vector(5.0f, 5.0f), VX5Vector(6.0f, 5.0f)})
    {
        soldiers.push_back(&Unit());
        Enlist(brigade, *soldiers.back(), at);
    }
    brigade.units.emplace_back(soldiers.front()->GetType(), nullptr);

    brigade.UpdateFormationFootprint();

    ASSERT_NE(nullptr, System(brigade));
    EXPECT_EQ(1u, Game().GetCollisionManager().GetSystemCount());
    EXPECT_EQ(RMCollisionSystem::StateActive, System(brigade)->GetState());
    EXPECT_EQ(soldiers.size(), System(brigade)->GetObjects().size()) << "an entry without a unit has no disc";
    for (const RMEntityUnit* unit : soldiers)
    {
        const RMCollisionObject* disc = System(brigade)->FindObject(unit->GetID());
        ASSERT_NE(nullptr, disc);
        ExpectDisc(*disc, unit->position, unit->GetRegion(), brigade.pos, "a unit's disc");
    }
}

// Uncached, each slot's disc stands at its place about the goal, across the goal facing.
struct FacingCase
{
    const char* name;
    VX5Vector goalDir;
    VX5Vector facing;
};

class RMBrigadeFootprintFacingTest : public RMBrigadeFootprintTest, public testing::WithParamInterface<FacingCase>
{
};

TEST_P(RMBrigadeFootprintFacingTest, ShouldStandEachSlotsDiscAtItsPlaceAboutTheGoal)
{
    const FacingCase& c = GetParam();
    RMSelfTypedBrigade& brigade = Marching(VX5Vector(12.0f, 12.0f), c.goalDir, 4);
    brigade.SetFlag(RMBrigade::FlagCached, false);

    brigade.UpdateFormationFootprint();

    ASSERT_NE(nullptr, System(brigade));
    EXPECT_EQ(RMCollisionSystem::StateActive, System(brigade)->GetState());
    const uint32_t slots = brigade.GetFinalTargetFormation()->GetNumPositions();
    ASSERT_EQ(4u, slots);
    ASSERT_EQ(slots, System(brigade)->GetObjects().size());
    for (uint32_t i = 0; i < slots; ++i)
    {
        const RMCollisionObject* disc = System(brigade)->FindObject(i);
        ASSERT_NE(nullptr, disc) << "slot " << i;
        ExpectDisc(*disc, SlotPlace(brigade, i, c.facing), m_land, brigade.pos, "slot " + std::to_string(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RMBrigadeFootprintFacingTest,
                         testing::Values(FacingCase{"UnitFacing", VX5Vector(0.0f, 1.0f), VX5Vector(0.0f, 1.0f)},
                                         FacingCase{"NearlyUnit", VX5Vector(0.995f, 0.0f), VX5Vector(0.995f, 0.0f)},
                                         FacingCase{"NoFacing", VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, -1.0f)},
                                         FacingCase{"TooLong", VX5Vector(0.0f, 2.0f), VX5Vector(0.0f, -1.0f)}),
                         [](const testing::TestParamInfo<FacingCase>& info) { return std::string(info.param.name); });

// A slot whose place falls in the strip above the land: at its place when the strip suits the
// brigade, else at the goal (with the strip's region, or none off the map's regions).
struct GroundCase
{
    const char* name;
    std::optional<uint32_t> stripFlags;
    bool waterborne;
    bool atPlace;
};

class RMBrigadeFootprintGroundTest : public RMBrigadeFootprintTest, public testing::WithParamInterface<GroundCase>
{
};

TEST_P(RMBrigadeFootprintGroundTest, ShouldStandASlotAtItsPlaceOnlyOnGroundThatSuitsTheBrigade)
{
    const GroundCase& c = GetParam();
    RMPathRegion* strip = c.stripFlags ? Box(3, *c.stripFlags, 0.0f, 30.0f, 30.0f, 34.0f) : nullptr;
    // The goal stands on the land's top edge, faced so that the two slots lie one each side of it.
    RMSelfTypedBrigade& brigade = Marching(VX5Vector(10.0f, 30.0f), VX5Vector(1.0f, 0.0f), 2);
    VX5Vector facing(1.0f, 0.0f);
    if (std::fabs(SlotPlace(brigade, 0, facing).y - SlotPlace(brigade, 1, facing).y) < 0.1f)
        facing = VX5Vector(0.0f, 1.0f);
    brigade.goalDir = facing;
    brigade.goalPos.y = 30.0f - 0.5f * (SlotPlace(brigade, 0, facing).y + SlotPlace(brigade, 1, facing).y - 60.0f);
    brigade.SetFlag(RMBrigade::FlagCached, false);
    brigade.OwnType().waterunit = c.waterborne;
    uint32_t over = 0;
    uint32_t on = 1;
    if (SlotPlace(brigade, 0, facing).y < 30.0f)
        std::swap(over, on);
    ASSERT_GT(SlotPlace(brigade, over, facing).y, 30.0f);
    ASSERT_LT(SlotPlace(brigade, on, facing).y, 30.0f);

    brigade.UpdateFormationFootprint();

    ASSERT_NE(nullptr, System(brigade));
    const RMCollisionObject* disc = System(brigade)->FindObject(over);
    ASSERT_NE(nullptr, disc);
    ExpectDisc(*disc, c.atPlace ? SlotPlace(brigade, over, facing) : brigade.goalPos, strip, brigade.pos,
               "the slot over the edge");
    const RMCollisionObject* inland = System(brigade)->FindObject(on);
    ASSERT_NE(nullptr, inland);
    // The land suits only a land brigade.
    ExpectDisc(*inland, c.waterborne ? brigade.goalPos : SlotPlace(brigade, on, facing), m_land, brigade.pos,
               "the slot on the land");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMBrigadeFootprintGroundTest,
    testing::Values(GroundCase{"Land", RMPathRegion::FlagLand, false, true},
                    GroundCase{"LandAndForest", RMPathRegion::FlagLand | RMPathRegion::FlagForest, false, true},
                    GroundCase{"ClosedLand", RMPathRegion::FlagLand | RMPathRegion::FlagClosed, false, false},
                    GroundCase{"CityLand", RMPathRegion::FlagLand | RMPathRegion::FlagCity, false, false},
                    GroundCase{"NoMedium", 0u, false, false},
                    GroundCase{"WaterForALandBrigade", RMPathRegion::FlagWater, false, false},
                    GroundCase{"WaterForAShip", RMPathRegion::FlagWater, true, true},
                    GroundCase{"LandForAShip", RMPathRegion::FlagLand, true, false},
                    GroundCase{"NoRegion", std::nullopt, false, false}),
    [](const testing::TestParamInfo<GroundCase>& info) { return std::string(info.param.name); });

TEST_F(RMBrigadeFootprintTest, ShouldLeaveAStandingFootprintAsItIs)
{
    RMSelfTypedBrigade& brigade = Marching(VX5Vector(12.0f, 12.0f), VX5Vector(1.0f, 0.0f), 2);
    brigade.SetFlag(RMBrigade::FlagCached, false);
    brigade.UpdateFormationFootprint();
    RMCollisionSystem* first = System(brigade);
    ASSERT_NE(nullptr, first);
    first->SetState(RMCollisionSystem::StateSettled);
    brigade.goalPos = VX5Vector(20.0f, 20.0f);

    brigade.UpdateFormationFootprint();

    EXPECT_EQ(first, System(brigade));
    EXPECT_EQ(1u, Game().GetCollisionManager().GetSystemCount());
    EXPECT_EQ(RMCollisionSystem::StateSettled, first->GetState()) << "a settled system is not woken";
    EXPECT_NEAR(12.0f, first->FindObject(0)->position.x, 0.5f) << "the discs stay about the old goal";
}

TEST_F(RMBrigadeFootprintTest, ShouldRaiseWithoutAFinalTargetFormationBeforeMakingASystem)
{
    RMSelfTypedBrigade& brigade = Marching(VX5Vector(12.0f, 12.0f), VX5Vector(1.0f, 0.0f), 2);
    brigade.SetFormation(nullptr, RMFormationManager::LocalTarget);

    EXPECT_THROW(brigade.UpdateFormationFootprint(), VX5Exception);
    EXPECT_EQ(nullptr, System(brigade));
    EXPECT_EQ(0u, Game().GetCollisionManager().GetSystemCount());
}
} // namespace
