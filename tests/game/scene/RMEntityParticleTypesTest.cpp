// Tests of the game's particle types: their definition keys and defaults, class ids, the emitters of
// the four emitter kinds, the refusals of the five pools and the rule that keeps each type's
// particles to its view.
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

#include <functional>
#include <string>
#include <vector>

namespace
{
using Fields = std::vector<float>;

// Every key value of the kind, in the order of its keys.
Fields FieldsOf(const VX5EntityBaseType& base)
{
    if (const auto* t = dynamic_cast<const RMEntityDustParticlesType*>(&base))
        return {t->GetGravity(), t->GetFadeSpeed(), t->GetGrowSpeed(), t->GetInitSpeed()};
    if (const auto* t = dynamic_cast<const RMEntityFireParticlesType*>(&base))
        return {t->GetRadius(),          t->GetSizeRange().first, t->GetSizeRange().second, t->GetVertSpeed().first,
                t->GetVertSpeed().second, t->GetHorzSpeed(),      t->GetFadeRate()};
    if (const auto* t = dynamic_cast<const RMEntitySmokeParticlesType*>(&base))
        return {t->GetInitAlpha(), t->GetInitSize(),  t->GetVertSpeedRange().first, t->GetVertSpeedRange().second,
                t->GetHorzSpeed(), t->GetFadeRate(), t->GetSizeRate()};
    if (const auto* t = dynamic_cast<const RMEntitySplashParticlesType*>(&base))
        return {t->GetSpeedRange().first, t->GetSpeedRange().second, t->GetSize(), t->GetFadeTime(), t->GetGravity()};
    if (const auto* t = dynamic_cast<const RMEntitySplinterParticlesType*>(&base))
        return {t->GetGravity()};
    if (const auto* t = dynamic_cast<const RMEntityStoneImpactParticlesType*>(&base))
        return {t->GetGravity(),           t->GetSpeedRange().first,  t->GetSpeedRange().second,
                t->GetSizeRange().first,   t->GetSizeRange().second, t->GetColourRange().first,
                t->GetColourRange().second};
    if (const auto* t = dynamic_cast<const RMEntityWaveParticlesType*>(&base))
        return {t->GetInitAlpha(), t->GetInitSize(), t->GetFadeRate(), t->GetSizeRate()};
    return {};
}

struct KeyCase
{
    const char* name;
    const char* className;
    const char* keys;
    Fields fields;
};

const KeyCase KeyCases[] = {
    {"DustDefaults", "dustparticles", "", {-0.4f, 0.6f, 0.3f, 0.3f}},
    {"DustKeys", "dustparticles",
     "<gravity>-1</gravity><fadespeed>2</fadespeed><growspeed>3</growspeed><initspeed>4</initspeed>",
     {-1.0f, 2.0f, 3.0f, 4.0f}},
    {"FireDefaults", "fireparticles", "", {0.12f, 0.05f, 0.01f, 0.2f, 0.03f, 0.03f, 2.0f}},
    {"FireKeys", "fireparticles",
     "<radius>1</radius><sizerange type=\"stringlist\">2, 3</sizerange><vertspeed type=\"stringlist\">4, 5</vertspeed>"
     "<horzspeed>6</horzspeed><faderate>7</faderate>",
     {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f}},
    {"SmokeDefaults", "smokeparticles", "", {1.0f, 0.1f, 0.1f, 0.15f, 0.02f, 0.05f, 0.1f}},
    {"SmokeOnlyFadeRate", "smokeparticles", "<faderate>0.5</faderate>", {1.0f, 0.1f, 0.1f, 0.15f, 0.02f, 0.5f, 0.1f}},
    {"SmokeKeys", "smokeparticles",
     "<initsmokealpha>0.5</initsmokealpha><initsmokesize>2</initsmokesize>"
     "<vertspeedrange type=\"stringlist\">0.1, 0.3</vertspeedrange><horzspeed>4</horzspeed><faderate>5</faderate>"
     "<sizerate>6</sizerate>",
     {0.5f, 2.0f, 0.1f, 0.3f, 4.0f, 5.0f, 6.0f}},
    {"SplashDefaults", "splashparticles", "", {0.1f, 0.2f, 0.01f, 1.0f, -0.1f}},
    {"SplashKeys", "splashparticles",
     "<speedrange type=\"stringlist\">1, 2</speedrange><size>3</size><fadetime>4</fadetime><gravity>5</gravity>",
     {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}},
    {"SplinterDefaults", "splinterparticles", "", {-0.8f}},
    {"SplinterGravity", "splinterparticles", "<gravity>-3</gravity>", {-3.0f}},
    {"StoneImpactDefaults", "stoneimpactparticles", "", {-2.0f, 0.05f, 1.0f, 0.001f, 0.003f, 0.1f, 0.4f}},
    {"StoneImpactKeys", "stoneimpactparticles",
     "<gravity>-1</gravity><speedrange type=\"stringlist\">2, 3</speedrange>"
     "<sizerange type=\"stringlist\">4, 5</sizerange><clrrange type=\"stringlist\">0.6, 0.7</clrrange>",
     {-1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 0.6f, 0.7f}},
    {"WaveDefaults", "waveparticles", "", {0.7f, 0.1f, 0.5f, 0.1f}},
    {"WaveKeys", "waveparticles",
     "<initalpha>1</initalpha><initsize>2</initsize><faderate>3</faderate><sizerate>4</sizerate>",
     {1.0f, 2.0f, 3.0f, 4.0f}},
};

class RMParticleKeysTest : public RMParticleTypeFixture, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(RMParticleKeysTest, ShouldReadEveryKeyOfTheKindAndKeepTheDefaultsOfTheOthers)
{
    const KeyCase& c = GetParam();
    // The base keys come first and stay the engine's.
    const VX5EntityBaseType* type = Define(c.className, std::string("<maxparticles>77</maxparticles>") + c.keys);
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(c.fields, FieldsOf(*type));
    const auto* particles = dynamic_cast<const RMEntityParticleBaseType*>(type);
    ASSERT_NE(nullptr, particles);
    EXPECT_EQ(77, particles->GetMaxParticles());
    EXPECT_FALSE(particles->ShowsOnStrategyMap());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RMParticleKeysTest, testing::ValuesIn(KeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(RMParticleTypeFixture, ShouldReadTheStrategyMapFlag)
{
    for (const char* className : {"particlebase", "smokeparticles", "harvestparticles", "bloodparticles"})
    {
        const auto* flagged = dynamic_cast<const RMEntityParticleBaseType*>(
            Define(className, "<showstrategymap>true</showstrategymap>", std::string(className) + "flagged"));
        ASSERT_NE(nullptr, flagged) << className;
        EXPECT_TRUE(flagged->ShowsOnStrategyMap()) << className;
    }
}

// ---- Class ids ----

struct ClassIdCase
{
    const char* className;
    bool particleKind;
    bool splinter;
};

class RMParticleClassIdTest : public RMParticleTypeFixture, public testing::WithParamInterface<ClassIdCase>
{
};

TEST_P(RMParticleClassIdTest, ShouldAnswerTheKindsIdOrTheSplintersOwn)
{
    const ClassIdCase& c = GetParam();
    const VX5EntityBaseType* type = Define(c.className, "");
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(c.particleKind, type->IsKindOf(VX5FourCC("PRTB")));
    EXPECT_EQ(c.splinter, type->IsKindOf(VX5FourCC("SPLN")));
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("PSYS")));
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("MESH")));
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(type->IsKindOf(VX5FourCC("OBJM")));
    // Found through the entity manager by the id as the missiles and the scene look them up.
    EXPECT_EQ(c.particleKind, Entities().FindType({.className = c.className, .typeName = "test"},
                                                  VX5FourCC("PRTB")) != nullptr);
    EXPECT_EQ(c.splinter, Entities().FindType({.className = c.className, .typeName = "test"},
                                              VX5FourCC("SPLN")) != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RMParticleClassIdTest,
                         testing::Values(ClassIdCase{"particlebase", true, false},
                                         ClassIdCase{"dustparticles", true, false},
                                         ClassIdCase{"fireparticles", true, false},
                                         ClassIdCase{"harvestparticles", true, false},
                                         ClassIdCase{"smokeparticles", true, false},
                                         ClassIdCase{"bloodparticles", true, false},
                                         ClassIdCase{"splashparticles", true, false},
                                         ClassIdCase{"splinterparticles", false, true},
                                         ClassIdCase{"stoneimpactparticles", true, false},
                                         ClassIdCase{"waveparticles", true, false}),
                         [](const testing::TestParamInfo<ClassIdCase>& info)
                         { return std::string(info.param.className); });

// ---- Entities ----

struct EmitterCase
{
    const char* className;
    std::function<bool(const VX5EntityBase*)> isEmitter;
};

class RMParticleEmitterTest : public RMParticleTypeFixture, public testing::WithParamInterface<EmitterCase>
{
};

TEST_P(RMParticleEmitterTest, ShouldMakeAnEmitterOfTheKindBoundToTheType)
{
    const EmitterCase& c = GetParam();
    VX5EntityBaseType* type = Define(c.className, "");
    ASSERT_NE(nullptr, type);
    std::unique_ptr<VX5EntityBase> emitter(
        Entities().AddEntity({.className = c.className, .typeName = "test"}, VX5FourCC("PSYS")));
    ASSERT_NE(nullptr, emitter);
    EXPECT_TRUE(c.isEmitter(emitter.get()));
    EXPECT_EQ(type, emitter->GetType());
}

template <class Emitter> bool IsA(const VX5EntityBase* entity)
{
    return dynamic_cast<const Emitter*>(entity) != nullptr;
}

INSTANTIATE_TEST_SUITE_P(Kinds, RMParticleEmitterTest,
                         testing::Values(EmitterCase{"dustparticles", &IsA<RMEntityDustParticles>},
                                         EmitterCase{"fireparticles", &IsA<RMEntityFireParticles>},
                                         EmitterCase{"harvestparticles", &IsA<RMEntityHarvestParticles>},
                                         EmitterCase{"smokeparticles", &IsA<RMEntitySmokeParticles>}),
                         [](const testing::TestParamInfo<EmitterCase>& info)
                         { return std::string(info.param.className); });

TEST_F(RMParticleTypeFixture, ShouldStartEmittersWithTheirOwnFields)
{
    RMEntityDustParticles dust(&DefineAs<RMEntityDustParticlesType>("dustparticles"));
    EXPECT_FLOAT_EQ(0.3f, dust.GetScatter());
    RMEntityFireParticles fire(&DefineAs<RMEntityFireParticlesType>("fireparticles"));
    EXPECT_EQ(VX5Vector3D(0.0f, 0.0f, 0.0f), fire.GetDrift());
    EXPECT_EQ(0.0f, fire.GetDriftTimer());
}

TEST_F(RMParticleTypeFixture, ShouldMakeNoEntityOfTheBaseType)
{
    ASSERT_NE(nullptr, Define("particlebase", ""));
    EXPECT_EQ(nullptr, Entities().AddEntity({.className = "particlebase", .typeName = "test"}, VX5FourCC("PSYS")));
}

struct PoolCase
{
    const char* className;
    const char* message;
    const char* source;
};

class RMParticlePoolTest : public RMParticleTypeFixture, public testing::WithParamInterface<PoolCase>
{
};

TEST_P(RMParticlePoolTest, ShouldRefuseAnEntityWithTheKindsMessageFromItsOwnSource)
{
    const PoolCase& c = GetParam();
    VX5EntityBaseType* type = Define(c.className, "");
    ASSERT_NE(nullptr, type);
    try
    {
        Entities().AddEntity({.className = c.className, .typeName = "test"}, VX5FourCC("PSYS"));
        FAIL() << "nothing thrown";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(c.message, std::string(error.what()));
        const std::string file = error.GetFile();
        EXPECT_EQ(std::string(c.source) + ".cpp", file.substr(file.find_last_of("/\\") + 1));
    }
    EXPECT_EQ(0, type->GetUseCount());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RMParticlePoolTest,
    testing::Values(
        PoolCase{"bloodparticles", "Cannot instantiate blood particle emitter.", "RMEntityBloodParticles"},
        PoolCase{"splashparticles", "Cannot instantiate splash particle emitter.", "RMEntitySplashParticles"},
        PoolCase{"splinterparticles", "Splinter particle entity not defined.", "RMEntitySplinterParticles"},
        PoolCase{"stoneimpactparticles", "Error instantiating stone impact particles.",
                 "RMEntityStoneImpactParticles"},
        PoolCase{"waveparticles", "Error instantiating wave particle emitter.", "RMEntityWaveParticles"}),
    [](const testing::TestParamInfo<PoolCase>& info) { return std::string(info.param.className); });

// ---- The view rule ----

struct ViewCase
{
    bool flagged;
    float blend;
    float secondBlend;
    RMEntityParticleBaseType::ViewStep step;
};

class RMParticleViewTest : public RMParticleTypeFixture, public testing::WithParamInterface<ViewCase>
{
};

using Step = RMEntityParticleBaseType::ViewStep;

TEST_P(RMParticleViewTest, ShouldKeepFlaggedTypesToTheMapAndTheOthersToTheView)
{
    const ViewCase& c = GetParam();
    EXPECT_EQ(c.step, RMEntityParticleBaseType::ChooseViewStep(c.flagged, c.blend, c.secondBlend));

    // A type with one smoke puff: cleared, or updated (moved and thinned) by the frame.
    auto& smoke = DefineAs<RMEntitySmokeParticlesType>(
        "smokeparticles", c.flagged ? "<showstrategymap>true</showstrategymap>" : "");
    smoke.EmitPuff(VX5Vector3D(1.0f, 2.0f, 3.0f));
    smoke.UpdateForView(100.0f, c.blend, c.secondBlend);
    if (c.step == Step::Clear)
    {
        EXPECT_EQ(0u, smoke.GetParticleCount());
        return;
    }
    ASSERT_EQ(1u, smoke.GetParticleCount());
    EXPECT_FLOAT_EQ(1.0f - 0.05f * 0.1f, Particles(smoke).front().a);
}

INSTANTIATE_TEST_SUITE_P(Blends, RMParticleViewTest,
                         testing::Values(ViewCase{false, 0.0f, 1.0f, Step::Update},
                                         ViewCase{false, 0.5f, 1.0f, Step::Update},
                                         ViewCase{false, 0.5f, 0.0f, Step::Update},
                                         ViewCase{false, 1.0f, 1.0f, Step::Clear},
                                         ViewCase{true, 0.0f, 1.0f, Step::Clear},
                                         ViewCase{true, 0.5f, 1.0f, Step::Update},
                                         ViewCase{true, 0.5f, 0.2f, Step::Clear},
                                         ViewCase{true, 1.0f, 0.25f, Step::Update},
                                         ViewCase{true, 1.0f, 0.0f, Step::Clear}));
} // namespace
