// Tests of the particle kinds' rules with seeded draws: how each kind's particle is born (emitted or
// spawned) and how it moves, grows, fades and dies.
#include "game/scene/RMEntityBloodParticlesType.h"
#include "game/scene/RMEntityDustParticles.h"
#include "game/scene/RMEntityDustParticlesType.h"
#include "game/scene/RMEntityFireParticles.h"
#include "game/scene/RMEntityFireParticlesType.h"
#include "game/scene/RMEntityHarvestParticles.h"
#include "game/scene/RMEntityHarvestParticlesType.h"
#include "game/scene/RMEntitySmokeParticles.h"
#include "game/scene/RMEntitySmokeParticlesType.h"
#include "game/scene/RMEntitySplashParticlesType.h"
#include "game/scene/RMEntitySplinterParticlesType.h"
#include "game/scene/RMEntityStoneImpactParticlesType.h"
#include "game/scene/RMEntityWaveParticlesType.h"
#include "game/scene/RMParticleTypeTestSupport.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5Vector.h"

#include <cmath>

namespace
{
// The RMSeededDraws constructor reseeds the shared generator with this value, so it must run
// before the emit or spawn call under test. Its own generator then replays the same sequence,
// which is why the expected draws can be read after the call.
constexpr uint32_t Seed = 1234;
// Updates take milliseconds while rates and speeds are per second. A lifetime counted in these
// frames is only exact to 0.01 s, which the tolerances of the lifetime checks allow for.
constexpr float FrameMs = 10.0f;

// A particle at height y rising at vy, with alpha and size.
VX5Particle At(float y, float vy, float alpha = 1.0f, float size = 0.1f)
{
    // Fields not set below keep their constructed values, and the tests count on x, z, vx, vz and
    // frame starting at 0.
    VX5Particle p;
    p.y = y;
    p.vy = vy;
    p.a = alpha;
    p.size = size;
    return p;
}

// The seconds of FrameMs updates a particle lives (the last update answering false included).
float LifeSeconds(VX5EntityParticleSystemType& type, VX5Particle p, float limitSeconds = 60.0f)
{
    // The particle is a copy, so the caller's stays as it was. One that never dies ends at the
    // limit, and the lifetime check then fails instead of the test hanging.
    float seconds = 0.0f;
    while (seconds < limitSeconds)
    {
        seconds += FrameMs / 1000.0f;
        if (!type.UpdateParticle(p, FrameMs))
            break;
    }
    return seconds;
}

// EXPECT_FLOAT_EQ accepts a difference of four units in the last place, so expected values need
// the same arithmetic as the rule, not rounded decimals.
void ExpectPosition(const VX5Particle& p, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(x, p.x);
    EXPECT_FLOAT_EQ(y, p.y);
    EXPECT_FLOAT_EQ(z, p.z);
}
void ExpectVelocity(const VX5Particle& p, float vx, float vy, float vz)
{
    EXPECT_FLOAT_EQ(vx, p.vx);
    EXPECT_FLOAT_EQ(vy, p.vy);
    EXPECT_FLOAT_EQ(vz, p.vz);
}

class RMParticleRulesTest : public RMParticleTypeFixture
{
protected:
    // Builds the emitter directly on the type and places it by its world matrix, whose translation
    // is where particles are born. What it emits is read from the type's particle list, not from
    // the emitter.
    template <class Emitter, class Type> std::unique_ptr<Emitter> EmitterAt(Type& type, float x, float y, float z)
    {
        auto emitter = std::make_unique<Emitter>(&type);
        emitter->SetWorldMatrix(VX5Matrix::Translation(x, y, z));
        return emitter;
    }
};

// ---- Dust ----

TEST_F(RMParticleRulesTest, DustShouldScatterTwiceAndThrowThePuffUpwards)
{
    auto& dust = DefineAs<RMEntityDustParticlesType>("dustparticles", "<initspeed>2</initspeed>");
    auto emitter = EmitterAt<RMEntityDustParticles>(dust, 1.0f, 2.0f, 3.0f);
    RMSeededDraws d(Seed);
    emitter->EmitParticle();
    // Each declarator is a full expression, so the draws are taken left to right. As arguments of
    // one call their order would be unspecified. The second scatter, w6 and w7, is drawn only
    // after the velocity.
    const float w1 = d.W(), w2 = d.W(), w3 = d.W(), u4 = d.U(), w5 = d.W(), w6 = d.W(), w7 = d.W();
    ASSERT_EQ(1u, dust.GetParticleCount());
    const VX5Particle p = Particles(dust).front();
    ExpectPosition(p, 1.0f + w1 * 0.3f + w6 * 0.3f, 2.0f, 3.0f + w2 * 0.3f + w7 * 0.3f);
    // Adding 1 to u4 keeps the puff going up: with initspeed 2, a draw of 0 gives vy 2.0 and a
    // draw of 0.5 gives 3.0.
    ExpectVelocity(p, w3 * 2.0f, (u4 + 1.0f) * 2.0f, w5 * 2.0f);
    EXPECT_EQ(0.0f, p.size);
    EXPECT_FLOAT_EQ(0.6f, p.a);
}

TEST_F(RMParticleRulesTest, DustShouldFadeOnlyWhileFalling)
{
    // The fade looks at vy as it was before gravity: the third row starts at 0 and ends at -0.04,
    // yet keeps its alpha of 0.6. The height also moves by the old vy, so the second row ends at 1
    // - 0.1 * 0.1 = 0.99.
    auto& dust = DefineAs<RMEntityDustParticlesType>("dustparticles");
    struct Row
    {
        const char* name;
        float vx;
        float vy;
        float alpha;
        float vxAfter;
        float vyAfter;
    } rows[] = {
        // One 100 ms frame: drag 0.02, gravity -0.04, fading 0.06 only when vy was below 0.
        {"rising keeps its alpha", 0.5f, 0.3f, 0.6f, 0.48f, 0.26f},
        {"falling fades", -0.01f, -0.1f, 0.54f, 0.0f, -0.14f},
        {"drag stops at 0", 0.01f, 0.0f, 0.6f, 0.0f, -0.04f},
    };
    for (const Row& row : rows)
    {
        VX5Particle p = At(1.0f, row.vy, 0.6f, 0.0f);
        p.vx = row.vx;
        // The opposite sign on z shows that drag pulls towards 0 from either side and stops there
        // rather than reversing the motion.
        p.vz = -row.vx;
        EXPECT_TRUE(dust.UpdateParticle(p, 100.0f)) << row.name;
        EXPECT_FLOAT_EQ(row.alpha, p.a) << row.name;
        EXPECT_NEAR(row.vxAfter, p.vx, 1e-6f) << row.name;
        EXPECT_NEAR(-row.vxAfter, p.vz, 1e-6f) << row.name;
        EXPECT_NEAR(row.vyAfter, p.vy, 1e-6f) << row.name;
        EXPECT_FLOAT_EQ(0.03f, p.size) << row.name;
        EXPECT_FLOAT_EQ(1.0f + row.vy * 0.1f, p.y) << row.name;
    }
    // Falling for 100 ms costs 0.06 alpha, more than the 0.05 left, so the puff dies of fading
    // while still well above the ground.
    VX5Particle last = At(1.0f, -1.0f, 0.05f);
    EXPECT_FALSE(dust.UpdateParticle(last, 100.0f));
}

// ---- Fire ----

TEST_F(RMParticleRulesTest, FireShouldDrawItsDriftWhenTheTimerRunsOut)
{
    auto& fire = DefineAs<RMEntityFireParticlesType>("fireparticles", "<maxparticles>0</maxparticles>");
    auto emitter = EmitterAt<RMEntityFireParticles>(fire, 0.0f, 0.0f, 0.0f);
    RMSeededDraws d(Seed);
    // A new emitter's timer runs out in its first Think, whatever the frame length. The 16 ms are
    // not taken off the newly drawn timer.
    emitter->Think(16.0f);
    // The drift draws x, then z, then y, then the timer, so w2 belongs to z and w3 to y.
    const float w1 = d.W(), w2 = d.W(), w3 = d.W(), w4 = d.W();
    EXPECT_FLOAT_EQ(w1 * 0.03f * 0.5f, emitter->GetDrift().x);
    EXPECT_FLOAT_EQ(w3 * (0.03f - 0.2f) * 0.5f, emitter->GetDrift().y);
    EXPECT_FLOAT_EQ(w2 * 0.03f * 0.5f, emitter->GetDrift().z);
    EXPECT_FLOAT_EQ(1000.0f + w4 * 3000.0f, emitter->GetDriftTimer());
    // Until the timer runs out the drift stays.
    const VX5Vector3D drift = emitter->GetDrift();
    const float timer = emitter->GetDriftTimer();
    // A draw can leave a timer that the next Think would use up, and the drift would change again:
    // w4 = -0.5 gives 1000 - 1500 = -500. The check applies only when 10 ms cannot exhaust it.
    if (timer > 20.0f)
    {
        emitter->Think(10.0f);
        EXPECT_EQ(drift, emitter->GetDrift());
        EXPECT_FLOAT_EQ(timer - 10.0f, emitter->GetDriftTimer());
    }
}

TEST_F(RMParticleRulesTest, FireShouldLeanTowardsItsAxisWithTheDrift)
{
    auto& fire = DefineAs<RMEntityFireParticlesType>("fireparticles", "<radius>0.5</radius>");
    RMSeededDraws d(Seed);
    const VX5Vector3D drift(0.01f, 0.02f, 0.03f);
    fire.EmitFlame(VX5Vector3D(1.0f, 2.0f, 3.0f), drift);
    // The velocity points from the offset back to the axis at speed 0.03, with the drift added.
    // For an offset of (0.3, 0.4) the length is 0.5, so vx = -0.018 + 0.01 = -0.008 and vz =
    // -0.024 + 0.03 = 0.006.
    const float ox = d.W() * 0.5f, oz = d.W() * 0.5f, w3 = d.W(), w4 = d.W();
    const float length = std::sqrt(ox * ox + oz * oz);
    const VX5Particle p = Particles(fire).front();
    ExpectPosition(p, 1.0f + ox, 2.0f, 3.0f + oz);
    ExpectVelocity(p, 0.03f * -ox / length + 0.01f, 0.2f + w3 * (0.03f - 0.2f) + 0.02f, 0.03f * -oz / length + 0.03f);
    EXPECT_FLOAT_EQ(0.05f + w4 * (0.01f - 0.05f), p.size);
    EXPECT_EQ(1.0f, p.a);
    EXPECT_EQ(0.0f, p.frame);
}

TEST_F(RMParticleRulesTest, FireWithNoOffsetShouldMoveWithTheDriftAlone)
{
    // With radius 0 the offset has no length and so no direction to the axis. Dividing by that
    // length would give NaN, so the inward part has to drop out.
    auto& fire = DefineAs<RMEntityFireParticlesType>("fireparticles", "<radius>0</radius>");
    fire.EmitFlame(VX5Vector3D(0.0f, 0.0f, 0.0f), VX5Vector3D(0.01f, 0.0f, -0.02f));
    const VX5Particle p = Particles(fire).front();
    EXPECT_FLOAT_EQ(0.01f, p.vx);
    EXPECT_FLOAT_EQ(-0.02f, p.vz);
}

TEST_F(RMParticleRulesTest, FireShouldBurnOutAfterAboutOnePointOneFiveSeconds)
{
    auto& fire = DefineAs<RMEntityFireParticlesType>("fireparticles", "<faderate>2</faderate>");
    // ln(10) / 2 = 1.151 s is the time a decay of 2 a second needs to go from 1 to 0.1. At the
    // floor of 0.05 a second the same fall of 0.9 is linear and takes 0.9 / 0.05 = 18 s.
    EXPECT_NEAR(std::log(10.0f) / 2.0f, LifeSeconds(fire, At(1.0f, 0.1f)), 0.02f);
    // The burn never falls below 0.05 a second: a fire of rate 0 burns out in 18 s.
    auto& slow = DefineAs<RMEntityFireParticlesType>("fireparticles", "<faderate>0</faderate>");
    EXPECT_NEAR(18.0f, LifeSeconds(slow, At(1.0f, 0.1f)), 0.02f);
}

// ---- Harvest ----

TEST_F(RMParticleRulesTest, HarvestShouldTossChaffUpAtThreeQuartersToFullSpeed)
{
    auto& harvest = DefineAs<RMEntityHarvestParticlesType>("harvestparticles");
    auto emitter = EmitterAt<RMEntityHarvestParticles>(harvest, 1.0f, 0.0f, 2.0f);
    RMSeededDraws d(Seed);
    emitter->EmitParticle();
    const float ox = d.W() * 0.3f, oz = d.W() * 0.3f, w3 = d.W(), w4 = d.W(), u5 = d.U();
    // The 4 is the square of the fixed upward part 2, which keeps the toss mostly vertical: even
    // with w3 and w4 both at 1, the upward share is 2 / sqrt(6) = 0.82 of the speed.
    const float length = std::sqrt(w3 * w3 + 4.0f + w4 * w4);
    const float speed = u5 * 0.25f + 0.75f;
    const VX5Particle p = Particles(harvest).front();
    ExpectPosition(p, 1.0f + ox, 0.0f, 2.0f + oz);
    ExpectVelocity(p, w3 / length * speed, 2.0f / length * speed, w4 / length * speed);
    EXPECT_FLOAT_EQ(0.015f, p.size);
    EXPECT_EQ(1.0f, p.a);
}

TEST_F(RMParticleRulesTest, HarvestShouldLiveWhileAboveGroundOrRising)
{
    // Gravity is 0.4 a second while rising and 0.2 while falling, chosen by vy before the update.
    // Life is judged by vy after it: the last row starts at 0.01, drops to -0.03 and so dies below
    // ground.
    auto& harvest = DefineAs<RMEntityHarvestParticlesType>("harvestparticles");
    struct Row
    {
        const char* name;
        float y;
        float vy;
        bool alive;
        float vyAfter;
    } rows[] = {
        {"above ground falling", 1.0f, -0.1f, true, -0.12f},
        {"below ground rising", -0.5f, 1.0f, true, 0.96f},
        {"below ground falling", -0.5f, -0.1f, false, -0.12f},
        {"rising slowly below ground", -0.5f, 0.01f, false, -0.03f},
    };
    for (const Row& row : rows)
    {
        VX5Particle p = At(row.y, row.vy);
        EXPECT_EQ(row.alive, harvest.UpdateParticle(p, 100.0f)) << row.name;
        EXPECT_NEAR(row.vyAfter, p.vy, 1e-6f) << row.name;
    }
}

// ---- Smoke ----

TEST_F(RMParticleRulesTest, SmokeShouldRiseWithinTheVerticalSpeedRange)
{
    // The limit of 1000 leaves room for the 501 particles emitted here, so the range check below
    // covers a full sample.
    auto& smoke = DefineAs<RMEntitySmokeParticlesType>(
        "smokeparticles", "<vertspeedrange type=\"stringlist\">0.1, 0.3</vertspeedrange><maxparticles>1000</maxparticles>");
    auto emitter = EmitterAt<RMEntitySmokeParticles>(smoke, 4.0f, 5.0f, 6.0f);
    RMSeededDraws d(Seed);
    emitter->EmitParticle();
    // The vertical speed is drawn before the two sideways ones. A u1 of 0.5 gives 0.1 + 0.5 * 0.2
    // = 0.2, the middle of the range.
    const float u1 = d.U(), w2 = d.W(), w3 = d.W();
    const VX5Particle first = Particles(smoke).front();
    ExpectPosition(first, 4.0f, 5.0f, 6.0f);
    ExpectVelocity(first, w2 * 0.02f, 0.1f + u1 * 0.2f, w3 * 0.02f);
    EXPECT_FLOAT_EQ(0.1f, first.size);
    EXPECT_FLOAT_EQ(1.0f, first.a);
    for (int k = 0; k < 500; ++k)
        emitter->EmitParticle();
    for (const VX5Particle& p : Particles(smoke))
    {
        EXPECT_GE(p.vy, 0.1f);
        EXPECT_LE(p.vy, 0.3f);
    }
}

TEST_F(RMParticleRulesTest, SmokeShouldThinGrowAndDriftAlongX)
{
    // At a fade rate of 0.5 a particle of alpha 1 lives 1 / 0.5 = 2 s. The sideways drift is
    // gained after the move, so it first shows in x one frame later.
    auto& smoke = DefineAs<RMEntitySmokeParticlesType>("smokeparticles", "<faderate>0.5</faderate>");
    VX5Particle p = At(1.0f, 0.1f, 1.0f, 0.1f);
    EXPECT_TRUE(smoke.UpdateParticle(p, 100.0f));
    EXPECT_FLOAT_EQ(0.95f, p.a);
    EXPECT_FLOAT_EQ(0.11f, p.size);
    EXPECT_FLOAT_EQ(0.002f, p.vx);
    EXPECT_FLOAT_EQ(0.0f, p.x) << "moved before the drift";
    EXPECT_NEAR(2.0f, LifeSeconds(smoke, At(1.0f, 0.1f)), 0.011f);
}

// ---- Blood ----

TEST_F(RMParticleRulesTest, BloodShouldFadeThreeAlphaASecond)
{
    auto& blood = DefineAs<RMEntityBloodParticlesType>("bloodparticles");
    VX5Particle p = At(1.0f, -1.0f);
    EXPECT_TRUE(blood.UpdateParticle(p, 100.0f));
    EXPECT_FLOAT_EQ(0.7f, p.a);
    EXPECT_FLOAT_EQ(0.9f, p.y);
    // A 10 ms frame takes 3 * 0.01 = 0.03 alpha, more than the 0.01 left.
    VX5Particle spent = At(1.0f, 0.0f, 0.01f);
    EXPECT_FALSE(blood.UpdateParticle(spent, 10.0f));
}

// ---- Splash ----

TEST_F(RMParticleRulesTest, SplashShouldShowFullyUntilItsFadeTimeAndGoAfterOnePointOneOne)
{
    // Alpha follows the age, not the starting value: it climbs to 1 over 0.1 s, holds until the
    // fade time, then falls over another 0.1 s. That gives 0.5 at both 0.05 s and 1.05 s.
    auto& splash = DefineAs<RMEntitySplashParticlesType>("splashparticles", "<fadetime>1</fadetime>");
    VX5Particle p = At(1.0f, 0.0f, 0.0f);
    // 5 ms frames: the age is a whole number of them.
    const float step = 5.0f;
    // The sum of 0.005 steps carries rounding error, so sample times are matched within 1e-4. The
    // full-alpha window stops just short of both ramps, where rounding would decide the result.
    float seconds = 0.0f;
    bool alive = true;
    while (alive && seconds < 5.0f)
    {
        alive = splash.UpdateParticle(p, step);
        seconds += step / 1000.0f;
        if (std::fabs(seconds - 0.05f) < 1e-4f)
            EXPECT_NEAR(0.5f, p.a, 1e-3f);
        if (seconds > 0.1001f && seconds < 0.9999f)
            EXPECT_EQ(1.0f, p.a) << seconds;
        if (std::fabs(seconds - 1.05f) < 1e-4f)
            EXPECT_NEAR(0.5f, p.a, 1e-3f);
    }
    // The droplet outlives age 1.11, so the first 5 ms frame beyond it, 1.115 s, is the one that
    // ends it.
    EXPECT_NEAR(1.115f, seconds, 0.006f);
    // Gravity pulls the droplet down before it moves.
    VX5Particle q = At(1.0f, 0.0f);
    // The new vy of -0.01 already applies to this move: 1 - 0.01 * 0.1 = 0.999. Moving first would
    // have left y at 1.
    splash.UpdateParticle(q, 100.0f);
    EXPECT_FLOAT_EQ(-0.01f, q.vy);
    EXPECT_FLOAT_EQ(0.999f, q.y);
}

// ---- Splinters ----

TEST_F(RMParticleRulesTest, SplintersShouldBurstAHundredBackAgainstTheHit)
{
    auto& splinters = DefineAs<RMEntitySplinterParticlesType>("splinterparticles", "<maxparticles>10</maxparticles>");
    // A length other than 1 makes missing normalisation visible: speeds along d and V1 scale with
    // 2, those along V2 with 4.
    const VX5Vector3D d(0.0f, 0.0f, 2.0f);
    RMSeededDraws draws(Seed);
    splinters.SpawnSplinters(VX5Vector3D(1.0f, 1.0f, 1.0f), d);
    ASSERT_EQ(100u, splinters.GetParticleCount()) << "a burst is not held to maxparticles";
    // V1 = (-2, 0, 0), V2 = d x V1 = (0, -4, 0): neither normalised.
    const float w1 = draws.W(), w2 = draws.W();
    // Dividing by the length puts (a, b) on the unit circle, so the draws choose a direction round
    // the hit while w2 alone sets the sideways speed factor.
    float a = draws.W(), b = draws.W();
    const float length = std::sqrt(a * a + b * b);
    a /= length;
    b /= length;
    // The factor stays negative over the whole draw range, from -0.15 at w1 = -1 to -0.45 at w1 =
    // 1. This is what makes the flying-back check at the end hold for the entire burst.
    const float forward = -0.3f * (1.0f + 0.5f * w1);
    const float sideways = 0.2f * (1.0f + 0.5f * w2);
    const VX5Particle first = Particles(splinters).front();
    ExpectPosition(first, 1.0f, 1.0f, 1.0f + 2.0f * 0.25f * 0.75f);
    ExpectVelocity(first, -2.0f * a * sideways, -4.0f * b * sideways, 2.0f * forward);
    EXPECT_FLOAT_EQ(0.06f, first.size);
    EXPECT_EQ(1.0f, first.a);
    for (const VX5Particle& p : Particles(splinters))
        EXPECT_LT(p.vz, 0.0f) << "every splinter flies back";
}

TEST_F(RMParticleRulesTest, SplintersShouldGrowOverAThirdOfASecondAndFallToTheGround)
{
    // The frame goes from 0 to 1 in 300 ms, so 150 ms gives 0.5. The second update brings the
    // total to 450 ms, where the frame is held at 1 instead of reaching 1.5.
    auto& splinters = DefineAs<RMEntitySplinterParticlesType>("splinterparticles");
    VX5Particle p = At(1.0f, 0.0f, 1.0f, 0.06f);
    EXPECT_TRUE(splinters.UpdateParticle(p, 150.0f));
    EXPECT_FLOAT_EQ(0.5f, p.frame);
    EXPECT_FLOAT_EQ(-0.12f, p.vy);
    EXPECT_FLOAT_EQ(0.069f, p.size);
    EXPECT_TRUE(splinters.UpdateParticle(p, 300.0f));
    EXPECT_EQ(1.0f, p.frame);
    // One 10 ms frame at speed -1 carries it from 0.001 to below the ground, which ends it
    // whatever its alpha.
    VX5Particle low = At(0.001f, -1.0f);
    EXPECT_FALSE(splinters.UpdateParticle(low, 10.0f));
}

// ---- Stone impacts ----

TEST_F(RMParticleRulesTest, StoneImpactShouldBeGreyAndFlyAlongTheDirectionBySpeedFactors)
{
    auto& chips = DefineAs<RMEntityStoneImpactParticlesType>("stoneimpactparticles");
    RMSeededDraws d(Seed);
    chips.SpawnImpact(VX5Vector3D(1.0f, 2.0f, 3.0f), VX5Vector3D(1.0f, 2.0f, -1.0f));
    // One draw serves all three colour channels, so the chip is grey and never tinted. The grey
    // comes first in the sequence and the size last.
    const float grey = 0.1f + d.U() * 0.3f;
    // Each axis has its own factor between 0.05 and 1, so a chip bends away from the given
    // direction but keeps the sign of each component.
    const float fx = 0.05f + d.U() * 0.95f, fy = 0.05f + d.U() * 0.95f, fz = 0.05f + d.U() * 0.95f;
    const float size = 0.001f + d.U() * 0.002f;
    const VX5Particle p = Particles(chips).front();
    ExpectPosition(p, 1.0f, 2.0f, 3.0f);
    ExpectVelocity(p, fx, 2.0f * fy, -fz);
    EXPECT_FLOAT_EQ(size, p.size);
    EXPECT_FLOAT_EQ(grey, p.r);
    EXPECT_FLOAT_EQ(grey, p.g);
    EXPECT_FLOAT_EQ(grey, p.b);
    EXPECT_EQ(1.0f, p.a);
}

TEST_F(RMParticleRulesTest, StoneImpactAtTheGroundShouldDieInItsFirstUpdateUnlessItRises)
{
    // Gravity of 2 a second acts before the ground check. A level chip gets vy -0.02 and dies at
    // once, while one rising at 1 keeps 0.98 and climbs clear.
    auto& chips = DefineAs<RMEntityStoneImpactParticlesType>("stoneimpactparticles");
    VX5Particle level = At(0.0f, 0.0f);
    EXPECT_FALSE(chips.UpdateParticle(level, FrameMs));
    VX5Particle rising = At(0.0f, 1.0f);
    EXPECT_TRUE(chips.UpdateParticle(rising, FrameMs));
    EXPECT_FLOAT_EQ(1.0f - 2.0f * 0.01f, rising.vy);
}

// ---- Waves ----

TEST_F(RMParticleRulesTest, WaveShouldStartAtTheWaterLevelOfTheMapPoint)
{
    auto& waves = DefineAs<RMEntityWaveParticlesType>("waveparticles");
    RMSeededDraws d(Seed);
    // The map point's first coordinate becomes world z and its second world x, so (10, 20) lands
    // at x 20, z 10. The velocity is already in world axes and is passed through unswapped.
    waves.SpawnWave(VX5Vector(10.0f, 20.0f), VX5Vector3D(0.6f, 0.02f, 0.8f));
    const VX5Particle p = Particles(waves).front();
    ExpectPosition(p, 20.0f, 0.12f, 10.0f);
    ExpectVelocity(p, 0.6f, 0.02f, 0.8f);
    EXPECT_FLOAT_EQ(0.1f + d.U() * 0.02f, p.size);
    EXPECT_EQ(0.0f, p.a);
    EXPECT_EQ(1.0f, p.r);
}

TEST_F(RMParticleRulesTest, WaveOfFadeRateHalfShouldLiveTwoSecondsWithItsAlphaRamp)
{
    auto& waves = DefineAs<RMEntityWaveParticlesType>("waveparticles", "<faderate>0.5</faderate>");
    VX5Particle p = At(0.12f, 0.0f, 0.0f, 0.1f);
    // The life is 1 / 0.5 = 2 s: alpha rises over the first 0.2 s, holds to 1.0 s, then falls
    // evenly to 0 at 2.0 s, giving 0.5 at 1.5 s.
    const struct
    {
        float seconds;
        float alpha;
    } samples[] = {{0.1f, 0.5f}, {0.2f, 1.0f}, {0.6f, 1.0f}, {1.0f, 1.0f}, {1.5f, 0.5f}, {1.9f, 0.1f}};
    float seconds = 0.0f;
    size_t next = 0;
    bool alive = true;
    while (alive && seconds < 5.0f)
    {
        alive = waves.UpdateParticle(p, FrameMs);
        seconds += FrameMs / 1000.0f;
        if (next < std::size(samples) && std::fabs(seconds - samples[next].seconds) < 1e-4f)
        {
            EXPECT_NEAR(samples[next].alpha, p.a, 2e-3f) << seconds;
            ++next;
        }
    }
    // Without this check a sample time that no frame matched would be skipped silently, along with
    // the samples after it.
    EXPECT_EQ(std::size(samples), next);
    EXPECT_NEAR(2.0f, seconds, 0.011f);
    EXPECT_EQ(0.0f, p.a);
}

TEST_F(RMParticleRulesTest, WaveShouldTravelAtItsSpeedWhichRunsDown)
{
    auto& waves = DefineAs<RMEntityWaveParticlesType>("waveparticles");
    // For a wave vy is the travel speed along (vx, vz), not a climb: x = 0.6 * 0.1 * 0.1 = 0.006
    // after 100 ms. The move uses the speed from before it runs down by 0.5 a second.
    VX5Particle p;
    p.vx = 0.6f;
    p.vy = 0.1f;
    p.vz = 0.8f;
    p.size = 0.1f;
    EXPECT_TRUE(waves.UpdateParticle(p, 100.0f));
    EXPECT_FLOAT_EQ(0.6f * 0.1f * 0.1f, p.x);
    EXPECT_FLOAT_EQ(0.8f * 0.1f * 0.1f, p.z);
    EXPECT_FLOAT_EQ(0.05f, p.vy);
    EXPECT_EQ(0.0f, p.y) << "the height stays";
    EXPECT_FLOAT_EQ(0.05f, p.frame);
    EXPECT_FLOAT_EQ(0.1f + 0.1f * 0.1f / 1.05f, p.size);
    // Running down for 200 ms would take 0.1 from the remaining 0.05. A negative speed would send
    // the wave backwards, so it is held at 0.
    EXPECT_TRUE(waves.UpdateParticle(p, 200.0f));
    EXPECT_EQ(0.0f, p.vy) << "never below 0";
}
} // namespace
