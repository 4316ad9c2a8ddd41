// Tests of the farm's crop fields in view: their flames and smoke by the size of their crop patch, the fire following the burn line, and the farm's culling, reach and crop range.
#include "game/settlements/RMBuildingLifeFixture.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFarmType.h"
#include "support/TempFolder.h"
#include "support/TestParticleEmitter.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr int32_t Red = 0;
// The fire and smoke particles of the farm type, and a crop type with two patches of one cell,
// then one each of 2, 4 and 8 cells (variants 0 and 1, 2, 3, 4).
const char* const FireKeys = "<article>Building_Test</article>"
                             "<fireparticleemitter type=\"stringlist\">fireparticles, fieldfire</fireparticleemitter>"
                             "<smokeparticleemitter type=\"stringlist\">smokeparticles, fieldsmoke</smokeparticleemitter>";
const char* const CropCover = "<groundcover><gcpatch name=\"grass\"><shaderstyle>basic</shaderstyle></gcpatch>"
                              "<gcpatch name=\"cropsdense\"><shaderstyle>crops</shaderstyle>"
                              "<numpatches type=\"stringlist\">2, 1, 1, 1</numpatches></gcpatch></groundcover>";

class RMEntityFarmFieldsTest : public RMBuildingLifeFixture
{
protected:
    RMEntityFarmFieldsTest()
    {
        VX5EntityManager& entities = *App()->GetEntityManager();
        entities.RegisterPrototype(&m_particles, "fireparticles");
        entities.RegisterPrototype(&m_particles, "smokeparticles");
        entities.DefineType({.className = "fireparticles", .typeName = "fieldfire"});
        entities.DefineType({.className = "smokeparticles", .typeName = "fieldsmoke"});
        LoadCropCover(CropCover);
        Game().GetGameTime().SetDaysInYear(360.0f);
        Game().GetGameTime().SetDay(135.0f);
    }
    ~RMEntityFarmFieldsTest() override
    {
        // The crop index is the process's: a later test finds no crop type of this one's.
        LoadCropCover("<groundcover/>");
    }
    void LoadCropCover(const std::string& document)
    {
        if (App()->GetFileManager() == nullptr)
        {
            auto* files = new VX5FileManager(&App()->GetIdentity());
            App()->SetFileManager(files);
            files->Mount(new VX5Win32FileSystem(m_folder.Path().wstring()), VX5FourCC("DFLT"));
        }
        m_folder.Write("resources/data/groundcover.xnt", document);
        Game().LoadGroundCover();
    }
    // A farm in the 3-D view at (20, 30) with one field of each variant given, at (20 + 2i, 30).
    RMEntityFarm& FarmInView(const std::string& keys, std::initializer_list<uint8_t> variants)
    {
        auto& farm = static_cast<RMEntityFarm&>(Place(TypeFrom<RMEntityFarmType>(keys), Red, 1.0f));
        farm.position = VX5Vector(20.0f, 30.0f);
        for (const uint8_t variant : variants)
        {
            RMCropField& field = farm.cropFields.emplace_back();
            field.variant = variant;
            field.x = 20.0f + 2.0f * static_cast<float>(farm.cropFields.size() - 1);
            field.z = 30.0f;
        }
        farm.viewState = 2;
        farm.viewLevel = 1;
        return farm;
    }

    TempFolder m_folder;
    TestEmittingPrototype m_particles;
};

// 2n flames for a patch of n cells, scattered within half its side (n x 0.36) of the field's
// point; one smoke above two cells, 0.3 over the ground; nothing for a variant past the patches.
struct PatchCase
{
    uint8_t variant;
    size_t flames;
    size_t smoke;
};

class RMFarmFieldFire : public RMEntityFarmFieldsTest, public testing::WithParamInterface<PatchCase>
{
};

TEST_P(RMFarmFieldFire, ShouldSetTwoFlamesACellOverThePatchAndSmokeAboveTwoCells)
{
    const PatchCase& c = GetParam();
    RMEntityFarm& farm = FarmInView(FireKeys, {c.variant});
    farm.StartFieldFire(0);
    const RMCropField& field = farm.cropFields[0];
    ASSERT_EQ(c.flames, field.fireEmitters.size());
    ASSERT_EQ(c.smoke, field.smokeEmitters.size());
    const float reach = static_cast<float>(c.flames / 2) * 0.36f * 0.5f;
    for (const auto& flame : field.fireEmitters)
    {
        // The ground point (x, z) stands at (z, height, x) in the world.
        const VX5Matrix& at = flame->GetWorldMatrix();
        EXPECT_LE(std::fabs(at.m[3][2] - 20.0f), reach + 1e-4f);
        EXPECT_LE(std::fabs(at.m[3][0] - 30.0f), reach + 1e-4f);
        EXPECT_FLOAT_EQ(0.0f, at.m[3][1]);
    }
    for (const auto& smoke : field.smokeEmitters)
    {
        const VX5Matrix& at = smoke->GetWorldMatrix();
        EXPECT_FLOAT_EQ(30.0f, at.m[3][0]);
        EXPECT_FLOAT_EQ(0.3f, at.m[3][1]);
        EXPECT_FLOAT_EQ(20.0f, at.m[3][2]);
    }
    farm.StartFieldFire(0);
    EXPECT_EQ(c.flames, field.fireEmitters.size()) << "a field that burns already gets no more flames";
}

INSTANTIATE_TEST_SUITE_P(Patches, RMFarmFieldFire,
                         testing::Values(PatchCase{0, 2, 0}, PatchCase{1, 2, 0}, PatchCase{2, 4, 0},
                                         PatchCase{3, 8, 1}, PatchCase{4, 16, 1}, PatchCase{5, 0, 0}),
                         [](const auto& info) { return "Variant" + std::to_string(info.param.variant); });

TEST_F(RMEntityFarmFieldsTest, ShouldSetNoFireWithoutItsSmokeParticlesOrItsCropType)
{
    RMEntityFarm& smokeless = FarmInView("<article>Building_Test</article>"
                                         "<fireparticleemitter type=\"stringlist\">fireparticles, fieldfire"
                                         "</fireparticleemitter>",
                                         {3});
    smokeless.StartFieldFire(0);
    EXPECT_TRUE(smokeless.cropFields[0].fireEmitters.empty());

    LoadCropCover("<groundcover><gcpatch name=\"grass\"/></groundcover>");
    RMEntityFarm& cropless = FarmInView(FireKeys, {3});
    cropless.StartFieldFire(0);
    EXPECT_TRUE(cropless.cropFields[0].fireEmitters.empty());
    EXPECT_THROW(cropless.StartFieldFire(1), VX5Exception) << "a field it does not have";
}

// Four fields at burn level 0.6 with the fire up: only the second burns, and its emitters go once
// the fire is out; out of the 3-D view no field gets any.
TEST_F(RMEntityFarmFieldsTest, ShouldBurnOnlyTheFieldAtTheBurnLineInTheThreeDView)
{
    RMEntityFarm& farm = FarmInView(FireKeys, {0, 0, 0, 0});
    farm.burnlevel = 0.6f;
    farm.activeburnlevel = 1.0f;
    farm.UpdateCropFields();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(i == 1 ? 2u : 0u, farm.cropFields[i].fireEmitters.size()) << i;

    farm.activeburnlevel = 0.0f;
    farm.UpdateCropFields();
    EXPECT_TRUE(farm.cropFields[1].fireEmitters.empty()) << "the fire is out";

    farm.activeburnlevel = 1.0f;
    farm.viewLevel = 2;
    farm.UpdateCropFields();
    EXPECT_TRUE(farm.cropFields[1].fireEmitters.empty()) << "the strategic map shows no flames";
    EXPECT_EQ(1.0f, farm.cropFields[1].onFire) << "while the field still burns";
}

TEST_F(RMEntityFarmFieldsTest, ShouldLetItsFlamesGoOnResetAndFlush)
{
    RMEntityFarm& farm = FarmInView(FireKeys, {3, 3});
    farm.StartFieldFire(0);
    farm.StartFieldFire(1);
    farm.cropFields[0].burnt = 1.0f;
    farm.cropFields[0].onFire = 1.0f;
    farm.ResetUpdateState();
    EXPECT_TRUE(farm.cropFields[0].fireEmitters.empty());
    EXPECT_TRUE(farm.cropFields[0].smokeEmitters.empty());
    EXPECT_EQ(0.0f, farm.cropFields[0].burnt);
    EXPECT_EQ(0.0f, farm.cropFields[0].onFire);

    farm.StartFieldFire(1);
    EXPECT_TRUE(farm.FlushMeshes());
    EXPECT_TRUE(farm.cropFields[1].fireEmitters.empty());
    EXPECT_TRUE(farm.cropFields[1].smokeEmitters.empty());
}

// Culled once a plane leaves the position more than 7 behind it.
struct CullCase
{
    float offset;
    bool culled;
};

class RMFarmCulling : public RMEntityFarmFieldsTest, public testing::WithParamInterface<CullCase>
{
};

TEST_P(RMFarmCulling, ShouldBeCulledOnlyBeyondItsCropsReach)
{
    RMEntityFarm& farm = FarmInView(FireKeys, {});
    // x - 20 + offset at the farm's x of 20: the plane's value there is the offset.
    const RMWorldObject::Plane2D planes[] = {{0.0f, 1.0f, -30.0f + 100.0f}, {1.0f, 0.0f, -20.0f + GetParam().offset}};
    EXPECT_EQ(GetParam().culled, farm.IsOutsidePlanes(planes, 2));
}

INSTANTIATE_TEST_SUITE_P(Offsets, RMFarmCulling,
                         testing::Values(CullCase{0.0f, false}, CullCase{-6.9f, false}, CullCase{-7.0f, false},
                                         CullCase{-7.1f, true}));

TEST_F(RMEntityFarmFieldsTest, ShouldReachSevenAboutItsPositionAndGiveItsCropRange)
{
    RMEntityFarm& farm = FarmInView(FireKeys, {});
    const VX5LooseQuadTree::Rect rect = farm.GetBoundingRect();
    EXPECT_EQ(13.0f, rect.minX);
    EXPECT_EQ(23.0f, rect.minY);
    EXPECT_EQ(27.0f, rect.maxX);
    EXPECT_EQ(37.0f, rect.maxY);
    VX5Vector point;
    VX5Vector range;
    farm.GetCropRange(point, range);
    EXPECT_EQ(20.0f, point.x);
    EXPECT_EQ(30.0f, point.y);
    EXPECT_EQ(0.0f, range.x);
    EXPECT_EQ(1.0f, range.y);
}
} // namespace
