// Tests of the particle emitter base: emission at the rate, the carried-over time, the limit and the
// rates drawn from the type's range.
#include "vx5/3d/VX5EntityParticleSystem.h"

#include "support/MeshTestApplication.h"
#include "support/TestParticleEmitter.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
// Steps emitters by hand through Think and checks how many particles reach the type and how much
// time is left over. Each test builds a type from an XML fragment and then one or more emitters on
// it; the particles land in the type's list, not in the emitter. Frame times are in milliseconds
// and rates in particles per second. Emitters hold a plain pointer to the type, so the type is
// declared first and outlives them.
class VX5EntityParticleSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        // Rates are drawn from the shared generator, so a fixed seed makes the draws repeatable.
        VX5SRand(1);
    }
    void TearDown() override { VX5SRand(1); }

    std::unique_ptr<TestParticleType> Type(const std::string& xml)
    {
        auto node = app.Definition(xml);
        return std::make_unique<TestParticleType>(&app, node.get());
    }

    MeshTestApplication app;
};

TEST_F(VX5EntityParticleSystemTest, ShouldEmitItsFirstParticleOnceARateWorthOfTimeHasPassed)
{
    auto type = Type("");
    TestParticleEmitter emitter(type.get());
    EXPECT_EQ(5.0f, emitter.GetRate());
    // At 5 per second a particle is due every 200 ms: six steps reach 180, the seventh 210, which
    // leaves 10.
    for (int step = 1; step <= 6; ++step)
    {
        emitter.Think(30.0f);
        EXPECT_EQ(0u, type->GetParticleCount()) << "step " << step;
    }
    emitter.Think(30.0f);
    EXPECT_EQ(1u, type->GetParticleCount());
    EXPECT_FLOAT_EQ(10.0f, emitter.GetEmitTime());
}

TEST_F(VX5EntityParticleSystemTest, ShouldEmitEveryParticleDueInALongFrameAtTheEmittersPosition)
{
    auto type = Type("<particlespersec type=\"stringlist\">10, 10</particlespersec>");
    TestParticleEmitter emitter(type.get());
    VX5Matrix world;
    world.m[3][0] = 4.0f;
    world.m[3][2] = -2.0f;
    emitter.SetWorldMatrix(world);
    // At 10 per second one is due every 100 ms, so 350 ms give three and carry 50 over.
    emitter.Think(350.0f);
    ASSERT_EQ(3u, type->GetParticleCount());
    EXPECT_FLOAT_EQ(50.0f, emitter.GetEmitTime());
    EXPECT_EQ(4.0f, type->GetParticles().back()->x);
    EXPECT_EQ(-2.0f, type->GetParticles().back()->z);
}

struct LimitCase
{
    int32_t maxParticles;
    int live;
    uint32_t after; // particles after one frame of 1 second
    float emitTime;
};

class VX5EntityParticleSystemLimits : public VX5EntityParticleSystemTest,
                                      public testing::WithParamInterface<LimitCase>
{
};

// The limit is tested once per frame, before emitting: 9 live under a limit of 10 let all 5 due
// particles through, making 14. At the limit the frame's 1000 ms are dropped, so no backlog bursts
// out once room appears.
TEST_P(VX5EntityParticleSystemLimits, ShouldEmitNothingWhileTheTypeHoldsItsLimitAndMayBurstAboveIt)
{
    auto type = Type("<maxparticles>" + std::to_string(GetParam().maxParticles) + "</maxparticles>");
    // A second emitter fills the type so that the tested one starts with no time used.
    // EmitParticle itself ignores the limit, which is how 12 fit above 10.
    TestParticleEmitter filler(type.get());
    for (int i = 0; i < GetParam().live; ++i)
        filler.EmitParticle();
    TestParticleEmitter emitter(type.get());
    emitter.Think(1000.0f);
    EXPECT_EQ(GetParam().after, type->GetParticleCount());
    EXPECT_EQ(GetParam().emitTime, emitter.GetEmitTime());
}

INSTANTIATE_TEST_SUITE_P(Counts, VX5EntityParticleSystemLimits,
                         testing::Values(LimitCase{0, 0, 0, 0.0f}, LimitCase{10, 10, 10, 0.0f},
                                         LimitCase{10, 12, 12, 0.0f}, LimitCase{10, 9, 14, 0.0f},
                                         LimitCase{10, 0, 5, 0.0f}));

TEST_F(VX5EntityParticleSystemTest, ShouldDrawEachNewRateFromTheTypesRange)
{
    auto type = Type("<particlespersec type=\"stringlist\">2, 8</particlespersec>");
    VX5Random reference(1);
    TestParticleEmitter emitter(type.get());
    EXPECT_FLOAT_EQ(static_cast<float>(reference.Next() % 1000) / 1000.0f * 6.0f + 2.0f, emitter.GetRate());
    const float first = emitter.GetRate();
    // The fastest possible rate, 7.994, needs about 125 ms for a particle, so 100 ms are too short
    // for any draw.
    emitter.Think(100.0f);
    EXPECT_EQ(first, emitter.GetRate()) << "no particle yet, no new rate";
    // The 1100 ms now gathered make at least two particles due even at a rate of 2, yet one
    // reference number predicts the new rate: it is drawn once per emitting frame, not per
    // particle.
    emitter.Think(1000.0f);
    EXPECT_LT(0u, type->GetParticleCount());
    EXPECT_FLOAT_EQ(static_cast<float>(reference.Next() % 1000) / 1000.0f * 6.0f + 2.0f, emitter.GetRate());
}

TEST_F(VX5EntityParticleSystemTest, ShouldKeepItsTimeFiniteAtARateOfZero)
{
    auto type = Type("<particlespersec type=\"stringlist\">0, 0</particlespersec>");
    TestParticleEmitter emitter(type.get());
    // A rate of zero has no finite interval, so the time must just add up.
    emitter.Think(500.0f);
    emitter.Think(500.0f);
    EXPECT_EQ(0u, type->GetParticleCount());
    EXPECT_TRUE(std::isfinite(emitter.GetEmitTime()));
    EXPECT_EQ(1000.0f, emitter.GetEmitTime());
}

TEST_F(VX5EntityParticleSystemTest, ShouldLeaveItsParticlesToTheTypeAndDrawNothingItself)
{
    auto type = Type("");
    auto emitter = std::make_unique<TestParticleEmitter>(type.get());
    emitter->Think(1000.0f);
    ASSERT_EQ(5u, type->GetParticleCount());
    EXPECT_FALSE(emitter->Draw(nullptr, -1));
    emitter.reset();
    EXPECT_EQ(5u, type->GetParticleCount());
}
} // namespace
