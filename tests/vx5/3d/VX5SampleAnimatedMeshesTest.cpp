// Tests of the sample game's animated meshes: its two-bone skeleton and its two-state morph mesh load
// from their definitions through the entity manager and play as written.
#include "vx5/3d/VX5EntityMorphMesh.h"
#include "vx5/3d/VX5EntityMorphMeshType.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/3d/VX5EntitySkeletonType.h"

#include "support/EntityTestSupport.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace
{
class VX5SampleAnimatedMeshes : public testing::Test
{
protected:
    VX5SampleAnimatedMeshes() : app(VX5ToWide(SampleGameDir().string())) { app.RegisterPrototypes(); }

    // The entity of the sample type, loaded from its file.
    template <class Entity>
    std::unique_ptr<Entity> Load(const wchar_t* file, const char* className, const char* typeName)
    {
        app.Entities().LoadEntityFile(
            VX5FileReference(std::wstring(L"resources\\entities\\meshes\\") + file));
        VX5EntityBase* entity = app.Entities().AddEntity(
            VX5EntitySpec{.className = className, .typeName = typeName}, VX5FourCC("UNKN"));
        auto* typed = dynamic_cast<Entity*>(entity);
        EXPECT_NE(nullptr, typed) << typeName;
        if (typed == nullptr)
            delete entity;
        return std::unique_ptr<Entity>(typed);
    }

    TestApplication app;
    ScopedDebugCapture debug;
};

TEST_F(VX5SampleAnimatedMeshes, ShouldSwayTheClothBoneOfTheBannerSkeleton)
{
    auto skeleton = Load<VX5EntitySkeleton>(L"banner bones.xnt", "skeleton", "bannerbones");
    ASSERT_NE(nullptr, skeleton);
    const VX5EntitySkeletonType& type = *skeleton->GetSkeletonType();
    EXPECT_EQ(2u, type.GetNumBones());
    ASSERT_EQ(2u, type.GetStates().size());
    EXPECT_EQ("sway", type.GetStates()[0]->GetNames()->name);

    // Half-way through the first pose the cloth has turned half of its tenth of a turn about the
    // staff, about its own rest point at the staff's top.
    skeleton->Think(500);
    EXPECT_EQ(0u, skeleton->GetCurrentState());
    EXPECT_EQ(1u, skeleton->GetNextState());
    const float angle = static_cast<float>(std::numbers::pi / 10);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float staff[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    const float cloth[12] = {c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0};
    const float* bones = skeleton->GetBoneMatrices();
    for (int k = 0; k < 12; ++k)
    {
        EXPECT_NEAR(staff[k], bones[k], 1e-5f) << "staff " << k;
        EXPECT_NEAR(cloth[k], bones[12 + k], 1e-5f) << "cloth " << k;
    }
}

TEST_F(VX5SampleAnimatedMeshes, ShouldReadTheBannerFlapWithItsBase64Lists)
{
    auto flap = Load<VX5EntityMorphMesh>(L"banner flap.xnt", "morphmesh", "bannerflap");
    ASSERT_NE(nullptr, flap);
    const VX5EntityMorphMeshType& type = *flap->GetMorphType();
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("MORM")));
    EXPECT_EQ(4u, type.GetNumVertices());
    EXPECT_EQ(2u, type.GetNumFaces());
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 1, 3}), type.GetIndices());
    ASSERT_EQ(1u, type.GetVertexMaps().size());
    EXPECT_EQ(1.0f, type.GetVertexMaps()[0]->GetFloat(3, 0));
    EXPECT_EQ(1.0f, type.GetVertexMaps()[0]->GetFloat(3, 1));
    ASSERT_EQ(2u, type.GetNumStates());
    EXPECT_EQ(0u, type.FindState("FLAP"));
    EXPECT_EQ(1u, type.FindStateRunEnd("flap"));
    EXPECT_EQ(2u, type.GetState(1)->GetVertexMaps().size());

    flap->Think(900);
    EXPECT_EQ(1u, flap->GetCurrent());
    EXPECT_EQ(0u, flap->GetNext());
    EXPECT_NEAR(0.5f, flap->GetBlend(), 1e-5f);
}
} // namespace
