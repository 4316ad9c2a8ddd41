// Tests of the effects of units: fires and smoke by damage, and the particle triggers of actions
// (their chance and ground filters, ripples and wakes, blood stains).
#include "game/scene/RMEntityWaveParticlesType.h"
#include "game/units/RMBloodDecal.h"
#include "game/units/RMUnitMode.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMWorldPatch.h"
#include "support/TestParticleEmitter.h"
#include "support/ThrownMessage.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/Entities/VX5EntityTypePrototype.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Shared ground for the effect tests. Particle types reach the game through the global table
// g_particleTypes, which holds raw pointers, while the fixture owns the types in m_waveTypes. A
// test therefore fills just the slots it needs, and an empty slot is itself a tested condition.
class RMEntityUnitEffectsTest : public RMUnitFixture
{
protected:
    void SetUp() override
    {
        g_particleTypes.fill(nullptr);
        // Static, because the manager is handed a bare pointer: the object must outlive this call
        // and serves each test of the run under both class names.
        static TestEmittingPrototype prototype;
        Entities().RegisterPrototype(&prototype, "fireparticles");
        Entities().RegisterPrototype(&prototype, "smokeparticles");
    }
    void TearDown() override
    {
        // Units go first, while the particle types they may have used still exist.
        Game().ClearUnits();
        // Members of the fixture are destroyed after TearDown, so emptying the table here keeps it
        // from pointing at freed types when the next test starts.
        g_particleTypes.fill(nullptr);
    }

    VX5EntityManager& Entities() const { return *App()->GetEntityManager(); }
    // Kept out of SetUp so that a test can leave the types undefined and see the error this
    // causes.
    void DefineFireTypes()
    {
        ASSERT_NE(nullptr, Entities().DefineType({.className = "fireparticles", .typeName = "brazierfireparticles"}));
        ASSERT_NE(nullptr, Entities().DefineType({.className = "smokeparticles", .typeName = "smokeparticles"}));
    }
    // A unit with four fire positions in a brigade of 100 hit points per unit.
    RMEntityUnit& BurningUnit()
    {
        RMSelfTypedBrigade& brigade = Brigade();
        brigade.OwnType().consts[RMBrigadeType::ConstHitPoints] = 100.0f;
        RMEntityUnitType& type = Type("", true,
                                      "<destroymethod>burn</destroymethod>"
                                      "<firepos type=\"stringlist\">0, 1, 0</firepos><firepos type=\"stringlist\">1, 0, 0</firepos>"
                                      "<firepos type=\"stringlist\">0, 0, 1</firepos><firepos type=\"stringlist\">1, 1, 1</firepos>");
        RMEntityUnit& unit = Unit(type);
        unit.SetBrigade(&brigade);
        return unit;
    }
    // A wave particle type of the game's table (index into g_particleTypes).
    RMEntityWaveParticlesType& WaveType(size_t index)
    {
        m_waveTypes.push_back(std::make_unique<RMEntityWaveParticlesType>(App(), nullptr));
        g_particleTypes[index] = m_waveTypes.back().get();
        return *m_waveTypes.back();
    }
    // The type's particles, oldest first.
    static std::vector<VX5Particle> Marks(const RMEntityWaveParticlesType& type)
    {
        std::vector<VX5Particle> marks;
        for (const auto& particle : type.GetParticles())
            marks.push_back(*particle);
        return marks;
    }
    // A trigger of the kind on the unit's current action for state 0.
    RMUnitParticleTrigger& Trigger(RMEntityUnit& unit, int32_t kind)
    {
        auto trigger = std::make_unique<RMUnitParticleTrigger>();
        trigger->particletype = kind;
        // Taken before the move, as the local pointer is empty afterwards; the object itself stays
        // where it is.
        RMUnitParticleTrigger& added = *trigger;
        unit.currentAction->particletrigger.push_back(std::move(trigger));
        return added;
    }

    std::vector<std::unique_ptr<RMEntityWaveParticlesType>> m_waveTypes;
};

struct FireCase
{
    // Becomes part of the generated test's name, so it must be unique within the suite and hold
    // letters and digits only.
    const char* name;
    // Share of the hit points lost, from 0 (unhurt) to 1 (none left).
    float damage;
    size_t fires;
    bool smoke;
};

class RMEntityUnitFireTest : public RMEntityUnitEffectsTest, public testing::WithParamInterface<FireCase>
{
};

TEST_P(RMEntityUnitFireTest, ShouldBurnInProportionToTheDamage)
{
    const FireCase& c = GetParam();
    DefineFireTypes();
    RMEntityUnit& unit = BurningUnit();
    unit.hitPoints = 100.0f * (1.0f - c.damage);
    // Cleared beforehand, so the check below fails if the update marks the pose dirty and leaves
    // it that way.
    unit.poseDirty = 0;
    unit.UpdateFireParticles();
    EXPECT_EQ(c.fires, unit.particleEmitters.size());
    EXPECT_EQ(c.smoke, unit.attachment != nullptr);
    EXPECT_EQ(0, unit.poseDirty) << "the matrices are made again at once";

    // Healed, the unit loses its fires, the newest first, and its smoke.
    unit.hitPoints = 100.0f;
    // The same call must also take effects away: it fits the emitters to the present damage rather
    // than just adding to them.
    unit.UpdateFireParticles();
    EXPECT_TRUE(unit.particleEmitters.empty());
    EXPECT_EQ(nullptr, unit.attachment);
}

// Smoke is absent at 0.05 and present at 0.1. The fire counts fit the damage above 0.25, scaled to
// the four positions and rounded up: 0.625 gives (0.625 - 0.25) / 0.75 * 4 = 2, 0.26 gives about
// 0.05 and so 1, and exactly 0.25 still gives none.
INSTANTIATE_TEST_SUITE_P(Cases, RMEntityUnitFireTest,
                         testing::Values(FireCase{"Unhurt", 0.0f, 0, false}, FireCase{"Scratched", 0.05f, 0, false},
                                         FireCase{"Smoking", 0.1f, 0, true}, FireCase{"AtAQuarter", 0.25f, 0, true},
                                         FireCase{"BurningAtTwo", 0.625f, 2, true},
                                         FireCase{"BarelyBurning", 0.26f, 1, true},
                                         FireCase{"Destroyed", 1.0f, 4, true}),
                         [](const testing::TestParamInfo<FireCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityUnitEffectsTest, ShouldPutTheFiresOnTheFirePositionsAndTheSmokeAboveTheUnit)
{
    DefineFireTypes();
    RMEntityUnit& unit = BurningUnit();
    unit.hitPoints = 0.0f;
    unit.position = VX5Vector(4.0f, 6.0f);
    unit.UpdateFireParticles();
    ASSERT_EQ(4u, unit.particleEmitters.size());
    // Copied after the update, because the update makes the matrices again. Row 3 holds the
    // translation, with height in the middle column.
    const VX5Matrix world = unit.worldMatrix;
    const auto& first = static_cast<VX5EntityMesh&>(*unit.particleEmitters.front()).GetWorldMatrix();
    // Fire position (0, 1, 0) turned by the heading and moved to the unit.
    EXPECT_NEAR(world.m[3][0], first.m[3][0], 1e-5f);
    // An offset straight up is not changed by the heading, so the first fire differs from the unit
    // by 1 in height and by nothing sideways.
    EXPECT_NEAR(world.m[3][1] + 1.0f, first.m[3][1], 1e-5f);
    EXPECT_NEAR(world.m[3][2], first.m[3][2], 1e-5f);
    const auto& smoke = static_cast<VX5EntityMesh&>(*unit.attachment).GetWorldMatrix();
    EXPECT_FLOAT_EQ(unit.height + 0.5f, smoke.m[3][1]);
    EXPECT_FLOAT_EQ(world.m[3][0], smoke.m[3][0]);
}

// DefineFireTypes is left out on purpose. At zero hit points both fires and smoke are due, and the
// error that comes out names the fire's class and type.
TEST_F(RMEntityUnitEffectsTest, ShouldPassOnTheErrorOfAMissingFireType)
{
    RMEntityUnit& unit = BurningUnit();
    unit.hitPoints = 0.0f;
    EXPECT_EQ(L"Cannot add entity. Type and/or class not found: fireparticles, brazierfireparticles.",
              ThrownMessage([&] { unit.UpdateFireParticles(); }));
}

// The hit points of a whole unit come from the brigade's type, so without a brigade there is
// nothing to measure against. Even -10 must then read as damage 0 and light no fire.
TEST_F(RMEntityUnitEffectsTest, ShouldCountAUnitWithoutABrigadeAsUndamaged)
{
    RMEntityUnit& unit = Unit();
    unit.hitPoints = -10.0f;
    EXPECT_FLOAT_EQ(0.0f, unit.GetDamage());
    unit.UpdateFireParticles();
    EXPECT_TRUE(unit.particleEmitters.empty());
}

struct FilterCase
{
    const char* name;
    int32_t groundKind;
    // Bits of which the ground must offer a match for the trigger to fire; 0 asks for nothing.
    uint16_t flags;
    // Bits that stop the trigger when the ground has them; 0 stops nothing.
    uint16_t notflags;
    bool fires;
};

class RMEntityUnitTriggerFilterTest : public RMEntityUnitEffectsTest, public testing::WithParamInterface<FilterCase>
{
};

TEST_P(RMEntityUnitTriggerFilterTest, ShouldFireOnlyWhereTheGroundMatches)
{
    const FilterCase& c = GetParam();
    RMEntityWaveParticlesType& ripples = WaveType(2);
    RMEntityUnit& unit = Unit();
    unit.groundKind = c.groundKind;
    RMUnitParticleTrigger& trigger = Trigger(unit, RMUnitParticleTrigger::WaveRipple);
    trigger.flags = c.flags;
    trigger.notflags = c.notflags;
    // The second argument is the action state reached; a new trigger answers to state 0.
    unit.FireParticleTriggers(*unit.currentAction, 0);
    EXPECT_EQ(c.fires ? 1u : 0u, Marks(ripples).size());
}

// Ground kind 1 carries bit 64 while kinds 0 and 2 do not, and kind 5 carries 512 while kind 4
// does not. In BothPassing, kind 3 has the wanted 256 and lacks the refused 64, so both filters
// let the trigger through.
INSTANTIATE_TEST_SUITE_P(Cases, RMEntityUnitTriggerFilterTest,
                         testing::Values(FilterCase{"NoFilter", 0, 0, 0, true},
                                         FilterCase{"FlagOnItsGround", 1, 64, 0, true},
                                         FilterCase{"FlagOnOtherGround", 2, 64, 0, false},
                                         FilterCase{"FlagOnNoGround", 0, 64, 0, false},
                                         FilterCase{"NotFlagOnItsGround", 5, 0, 512, false},
                                         FilterCase{"NotFlagElsewhere", 4, 0, 512, true},
                                         FilterCase{"BothPassing", 3, 256, 64, true}),
                         [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// The mask tested against a trigger's flags is made from the unit's mode as well as from the
// ground below it.
TEST_F(RMEntityUnitEffectsTest, ShouldTakeTheModeFlagsIntoTheMask)
{
    RMEntityWaveParticlesType& ripples = WaveType(2);
    RMEntityUnitType& type = Type("<soundlayerflags type=\"stringlist\">shield</soundlayerflags>");
    RMEntityUnit& unit = Unit(type);
    const uint32_t modeFlags = unit.GetCurrentMode()->soundlayerflags;
    // Zero flags would mean no filter at all, and the test would then pass without proving
    // anything.
    ASSERT_NE(0u, modeFlags);
    Trigger(unit, RMUnitParticleTrigger::WaveRipple).flags = static_cast<uint16_t>(modeFlags);
    unit.FireParticleTriggers(*unit.currentAction, 0);
    EXPECT_EQ(1u, Marks(ripples).size());
}

TEST_F(RMEntityUnitEffectsTest, ShouldFireOnlyTheTriggersOfTheStateReached)
{
    RMEntityWaveParticlesType& ripples = WaveType(2);
    RMEntityUnit& unit = Unit();
    Trigger(unit, RMUnitParticleTrigger::WaveRipple).actionstate = 2;
    // State 1 is tried first: marks pile up in the type, so the empty result has to be seen before
    // the trigger fires.
    unit.FireParticleTriggers(*unit.currentAction, 1);
    EXPECT_TRUE(Marks(ripples).empty());
    unit.FireParticleTriggers(*unit.currentAction, 2);
    EXPECT_EQ(1u, Marks(ripples).size());
}

TEST_F(RMEntityUnitEffectsTest, ShouldTakeNoDrawForACertainTriggerAndOneForAChance)
{
    RMEntityWaveParticlesType& ripples = WaveType(2);
    RMEntityUnit& unit = Unit();
    Trigger(unit, RMUnitParticleTrigger::WaveRipple);
    // Draws are counted by replay: the sequence is noted once, the seed is set again before each
    // call, and the next number drawn afterwards tells how many the call used. Any added or
    // dropped draw in FireParticleTriggers shows up here.
    VX5SRand(7);
    const int first = VX5Rand();
    const int second = VX5Rand();
    const int third = VX5Rand();
    const int fourth = VX5Rand();
    // A roll of 0 would win even against probability 0, because an equal roll wins, and the losing
    // case below would break.
    ASSERT_NE(0, first % 1000);

    // Certain: only the count's draw is taken, then the one ripple draws its size.
    VX5SRand(7);
    unit.FireParticleTriggers(*unit.currentAction, 0);
    EXPECT_EQ(third, VX5Rand());
    EXPECT_EQ(1u, Marks(ripples).size());

    // Probability 0 draws its chance, loses it, and takes no count.
    unit.currentAction->particletrigger.back()->probability = 0.0f;
    VX5SRand(7);
    unit.FireParticleTriggers(*unit.currentAction, 0);
    EXPECT_EQ(second, VX5Rand());
    EXPECT_EQ(1u, Marks(ripples).size());

    // A chance equal to the first draw wins and then draws the count and the ripple's size.
    unit.currentAction->particletrigger.back()->probability = static_cast<float>(first % 1000) / 1000.0f;
    VX5SRand(7);
    unit.FireParticleTriggers(*unit.currentAction, 0);
    EXPECT_EQ(fourth, VX5Rand());
    EXPECT_EQ(2u, Marks(ripples).size());
}

TEST_F(RMEntityUnitEffectsTest, ShouldEmitRipplesAtTheOffsetWithinTheCountRange)
{
    RMEntityWaveParticlesType& ripples = WaveType(2);
    RMEntityUnit& unit = Unit();
    unit.position = VX5Vector(10.0f, 20.0f);
    RMUnitParticleTrigger& trigger = Trigger(unit, RMUnitParticleTrigger::WaveRipple);
    // For a ripple the first two offsets are added to the map position: 10 + 1 and 20 + 2. The
    // particle stores them swapped, map y in x and map x in z.
    trigger.offset[0] = 1.0f;
    trigger.offset[1] = 2.0f;
    // Both bounds can be reached. The generator is not seeded here, so the test checks the range
    // and not an exact count.
    trigger.numparticles[0] = 2;
    trigger.numparticles[1] = 4;
    unit.FireParticleTriggers(*unit.currentAction, 0);
    const std::vector<VX5Particle> emitted = Marks(ripples);
    ASSERT_GE(emitted.size(), 2u);
    ASSERT_LE(emitted.size(), 4u);
    // (y, height, x): the map point (11, 22) 0.12 above the ground, standing still.
    EXPECT_FLOAT_EQ(22.0f, emitted.front().x);
    EXPECT_FLOAT_EQ(0.12f, emitted.front().y);
    EXPECT_FLOAT_EQ(11.0f, emitted.front().z);
    EXPECT_FLOAT_EQ(0.0f, emitted.front().vx);
}

TEST_F(RMEntityUnitEffectsTest, ShouldStopAtARippleWithoutItsType)
{
    RMEntityWaveParticlesType& wakes = WaveType(4);
    RMEntityUnit& unit = Unit();
    // The ripple has to come before the wake in the list: its slot is empty while the wake's is
    // filled, so a mark in slot 4 would show that the call went on.
    Trigger(unit, RMUnitParticleTrigger::WaveRipple);
    Trigger(unit, RMUnitParticleTrigger::WaveWake);
    unit.FireParticleTriggers(*unit.currentAction, 0);
    EXPECT_TRUE(Marks(wakes).empty()) << "the missing ripple type ends the call";
}

TEST_F(RMEntityUnitEffectsTest, ShouldLeaveWakesByTheUnitsMedium)
{
    RMEntityWaveParticlesType& shipWakes = WaveType(3);
    RMEntityWaveParticlesType& landWakes = WaveType(4);
    RMEntityUnit& walker = Unit();
    // Unequal parts of a vector of length 1 make the swap visible: the particle's vx takes the
    // facing's y and its vz the facing's x.
    walker.facing = VX5Vector(0.6f, 0.8f);
    Trigger(walker, RMUnitParticleTrigger::WaveWake);
    walker.FireParticleTriggers(*walker.currentAction, 0);
    ASSERT_EQ(1u, Marks(landWakes).size());
    EXPECT_TRUE(Marks(shipWakes).empty());
    const VX5Particle wake = Marks(landWakes).front();
    EXPECT_FLOAT_EQ(0.8f, wake.vx);
    EXPECT_FLOAT_EQ(0.01f, wake.vy);
    EXPECT_FLOAT_EQ(0.6f, wake.vz);

    RMSelfTypedBrigade& fleet = Brigade();
    // The ship gets both a ship type and a water brigade, whereas the walker above has no brigade
    // and falls to the land wakes.
    fleet.OwnType().waterunit = true;
    RMEntityUnit& ship = Unit(ShipType());
    ship.SetBrigade(&fleet);
    Trigger(ship, RMUnitParticleTrigger::WaveWake);
    ship.FireParticleTriggers(*ship.currentAction, 0);
    EXPECT_EQ(1u, Marks(shipWakes).size());
}

TEST_F(RMEntityUnitEffectsTest, ShouldShowNothingForSplashesSprayAndDust)
{
    // Every slot is filled, so an empty result comes from the trigger kind itself and not from a
    // missing type ending the call.
    for (size_t k = 0; k < RMParticleTypeCount; ++k)
        WaveType(k);
    RMEntityUnit& unit = Unit();
    for (int32_t kind : {RMUnitParticleTrigger::Splash, RMUnitParticleTrigger::BloodSpray, RMUnitParticleTrigger::Dust})
        Trigger(unit, kind);
    unit.FireParticleTriggers(*unit.currentAction, 0);
    for (const auto& type : m_waveTypes)
        EXPECT_TRUE(Marks(*type).empty());
    EXPECT_TRUE(Game().GetBloodDecals().empty());
}

TEST_F(RMEntityUnitEffectsTest, ShouldLeaveABloodStainBehindAndBesideTheUnit)
{
    RMEntityUnit& unit = Unit();
    unit.position = VX5Vector(10.0f, 10.0f);
    unit.facing = VX5Vector(0.0f, 1.0f);
    RMUnitParticleTrigger& trigger = Trigger(unit, RMUnitParticleTrigger::Blood);
    // For blood the offsets follow the unit's facing: the first goes along the side axis and the
    // third straight back. From (10, 10), taking off 2 * (0, 1) and 1 * (-1, 0) gives (11, 8). No
    // wave type is needed for a stain.
    trigger.offset[0] = 1.0f;
    trigger.offset[2] = 2.0f;
    // Moves the clock on from the start, so that the stain's day is compared with a day the game
    // has advanced to.
    AdvanceDays(3.0f);
    unit.FireParticleTriggers(*unit.currentAction, 0);
    ASSERT_EQ(1u, Game().GetBloodDecals().size());
    const RMBloodDecal& decal = Game().GetBloodDecals().front();
    // Two behind along the facing (0, 1), one along the side axis (-1, 0) taken off.
    EXPECT_FLOAT_EQ(11.0f, decal.centre.x);
    EXPECT_FLOAT_EQ(8.0f, decal.centre.y);
    EXPECT_FLOAT_EQ(Game().GetGameTime().GetDay(), decal.creationDay);
    // The corners: c - u - v, c - u + v, c + u - v, c + u + v, with u and v a quarter turn apart.
    const VX5Vector u = (decal.corners[2] - decal.corners[0]) * 0.5f;
    const VX5Vector v = (decal.corners[1] - decal.corners[0]) * 0.5f;
    EXPECT_NEAR(0.0f, u.Dot(v), 1e-5f);
    EXPECT_NEAR(u.Length(), v.Length(), 1e-5f);
    EXPECT_GE(u.Length(), 0.2f - 1e-5f);
    EXPECT_LE(u.Length(), 0.6f + 1e-5f);
    // A zero dot product would accept a turn either way; v = (-u.y, u.x) also fixes the direction,
    // and with it the order of the corners.
    EXPECT_NEAR(-u.y, v.x, 1e-5f);
    EXPECT_NEAR(u.x, v.y, 1e-5f);
    // Equal sums of opposite corners mean that the diagonals share a midpoint, which ties down
    // corner 3, not used by u or v.
    EXPECT_NEAR(0.0f, VX5Vector::Distance(decal.corners[0] + decal.corners[3], decal.corners[1] + decal.corners[2]),
                1e-5f);
    EXPECT_FLOAT_EQ(1.0f, RMBloodDecal::TextureCoordinates[1].x);
    EXPECT_FLOAT_EQ(1.0f, RMBloodDecal::TextureCoordinates[2].y);
    // Looked up at the stain's centre, not at the unit's position. The patch must refer to the
    // very decal in the game's list, so addresses are compared.
    RMWorldPatch* patch = Game().GetCellAt(decal.centre);
    ASSERT_NE(nullptr, patch);
    EXPECT_EQ(&decal, patch->GetBloodDecals().back());
}

// ---- Wave marks ----

// Where a unit's wave marks fall as it goes: its mark point moves with it, and a mark is left
// each time that point is TrackSpacing from the last mark.
struct TrackCase
{
    const char* name;
    bool ship;
    float step;
    // The unit is placed once more than this, since the start counts as step 0.
    int32_t steps;
    // Includes the mark left by the first call, which is why StandingStill expects 1 from eleven
    // calls. One call leaves at most one mark: ShipInOneStride covers 1.0 per step, far beyond the
    // spacing, and still gets 4 marks from 4 calls.
    size_t marks;
};

class RMEntityUnitTrackTest : public RMEntityUnitEffectsTest, public testing::WithParamInterface<TrackCase>
{
};

TEST_P(RMEntityUnitTrackTest, ShouldLeaveAMarkEachTimeTheMarkPointHasMovedFarEnough)
{
    const TrackCase& c = GetParam();
    RMEntityWaveParticlesType& shipWaves = WaveType(3);
    RMEntityWaveParticlesType& wadingWaves = WaveType(4);
    RMSelfTypedBrigade& brigade = Brigade();
    brigade.OwnType().waterunit = c.ship;
    RMEntityUnit& unit = c.ship ? Unit(ShipType()) : Unit();
    unit.SetBrigade(&brigade);
    unit.facing = VX5Vector(0.6f, 0.8f);
    const VX5Vector start(5.0f, 5.0f);
    for (int32_t k = 0; k <= c.steps; ++k)
    {
        // The facing has length 1, so each step moves the unit by exactly c.step along its
        // heading.
        unit.position = start + static_cast<float>(k) * c.step * unit.facing;
        unit.LeaveTrack();
    }
    const RMEntityWaveParticlesType& used = c.ship ? shipWaves : wadingWaves;
    EXPECT_TRUE(Marks(c.ship ? wadingWaves : shipWaves).empty());
    ASSERT_EQ(c.marks, Marks(used).size());

    // A ship marks its bow, any other unit a point a little behind it.
    const VX5Vector offset = (c.ship ? 1.0f : -0.05f) * unit.facing;
    const VX5Vector first = start + offset;
    const VX5Particle mark = Marks(used).front();
    EXPECT_FLOAT_EQ(first.y, mark.x);
    EXPECT_FLOAT_EQ(RMEntityWaveParticlesType::Height, mark.y);
    EXPECT_FLOAT_EQ(first.x, mark.z);
    const VX5Vector last = unit.position + offset;
    // The stored point may trail the unit by less than one spacing, hence the wide tolerance:
    // WadingAFewSteps ends 0.12 further on, which is 0.072 and 0.096 along the axes.
    EXPECT_NEAR(last.x, unit.chargeValues[0], 0.15f);
    EXPECT_NEAR(last.y, unit.chargeValues[1], 0.15f);
    for (size_t k = 0; k < Marks(used).size(); ++k)
    {
        const VX5Particle emission = Marks(used)[k];
        EXPECT_FLOAT_EQ(0.8f, emission.vx);
        EXPECT_FLOAT_EQ(0.6f, emission.vz);
        EXPECT_GE(emission.vy, 0.005f);
        EXPECT_LE(emission.vy, 0.025f);
        if (k > 0)
        {
            const VX5Particle before = Marks(used)[k - 1];
            const float dx = emission.x - before.x;
            const float dz = emission.z - before.z;
            // Squares are compared, which spares the root. Only the least distance is checked,
            // because a long step may put marks much further apart.
            EXPECT_GE(dx * dx + dz * dz, RMEntityUnit::TrackSpacing * RMEntityUnit::TrackSpacing)
                << "mark " << k;
        }
    }
}

// Steps of 0.04 reach the spacing at 0.16, 0.32 and 0.48.
INSTANTIATE_TEST_SUITE_P(Cases, RMEntityUnitTrackTest,
                         testing::Values(TrackCase{"StandingStill", false, 0.0f, 10, 1},
                                         TrackCase{"WadingAFewSteps", false, 0.04f, 3, 1},
                                         TrackCase{"WadingAHalf", false, 0.04f, 12, 4},
                                         TrackCase{"ShipUnderWay", true, 0.04f, 12, 4},
                                         TrackCase{"ShipInOneStride", true, 1.0f, 3, 4}),
                         [](const testing::TestParamInfo<TrackCase>& info)
                         { return std::string(info.param.name); });

// All slots of the table are empty here, yet the first two charge values still take the mark
// point, 0.05 behind the unit: 3 - 0.05 = 2.95.
TEST_F(RMEntityUnitEffectsTest, ShouldMoveTheMarkPointEvenWithoutAWaveType)
{
    RMEntityUnit& unit = Unit();
    unit.position = VX5Vector(3.0f, 4.0f);
    unit.facing = VX5Vector(1.0f, 0.0f);
    unit.LeaveTrack();
    EXPECT_FLOAT_EQ(2.95f, unit.chargeValues[0]);
    EXPECT_FLOAT_EQ(4.0f, unit.chargeValues[1]);
    EXPECT_EQ(0.0f, unit.chargeValues[2]) << "the third value belongs to the melee search";
}
} // namespace
