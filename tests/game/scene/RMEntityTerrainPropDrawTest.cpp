// Tests of what a terrain prop hands the world scene: its three render objects with their keys, records and pass masks, none once finished or without mesh, and the parameters its draw callback sets.
#include "game/scene/RMEntityTerrainProp.h"

#include "game/app/RMShaderParams.h"
#include "game/scene/RMEntityTerrainPropType.h"
#include "game/scene/RMRenderList.h"
#include "game/scene/RMWorldSceneMeshFixture.h"
#include "game/settlements/RMHoldingRenderRecords.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/files/VX5Buffer.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
class RMEntityTerrainPropDrawTest : public RMWorldSceneMeshFixture
{
protected:
    void SetUp() override
    {
        RMWorldSceneMeshFixture::SetUp();
        if (HasFatalFailure())
            return;
        Define("<entity><class>objectmesh</class><type>rock</type><numfaces>1</numfaces>"
               "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>3</numvertices>"
               "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"9\">"
               "0, 0, 0, 0, 1, 0, 1, 0, 0</vertexmap></entity>");
        Define("<entity><class>terrainprop</class><type>rock</type>"
               "<mesh type=\"stringlist\">objectmesh, rock</mesh></entity>");
        auto* type = App()->GetEntityManager()->FindType({.className = "terrainprop", .typeName = "rock"},
                                                         RMEntityTerrainPropType::ClassId);
        ASSERT_NE(nullptr, type);
        m_prop.reset(dynamic_cast<RMEntityTerrainProp*>(App()->GetEntityManager()->CreateFromType(type)));
        ASSERT_NE(nullptr, m_prop);
    }
    void TearDown() override
    {
        m_prop.reset();
        RMWorldSceneMeshFixture::TearDown();
    }
    void Define(const std::string& xml)
    {
        m_definitions.push_back(ParseDefinition(App(), xml));
        ASSERT_NE(nullptr, App()->GetEntityManager()->CreateTypeFromNode(m_definitions.back().definition, false));
    }
    // The prop read from a record with the flags, holding its mesh.
    RMEntityTerrainProp& Prop() const { return *m_prop; }
    size_t Count(uint32_t slot) const { return scene->GetRenderList(slot).GetCount(); }
    const RenderObject& Only(uint32_t slot) const { return scene->GetRenderList(slot).GetObjects().front(); }

    std::unique_ptr<RMEntityTerrainProp> m_prop;

private:
    std::vector<ParsedDefinition> m_definitions;
};

TEST_F(RMEntityTerrainPropDrawTest, ShouldFileItselfInThePropSlotAndBothShadowSlots)
{
    RMEntityTerrainProp& prop = Prop();
    EXPECT_TRUE(prop.CacheResources(nullptr));
    ASSERT_NE(nullptr, prop.GetMesh());
    prop.SetAlpha(0.25f);
    prop.GetRenderObjects(*scene);
    ASSERT_EQ(1u, Count(27));
    ASSERT_EQ(1u, Count(21));
    ASSERT_EQ(1u, Count(22));
    const auto* mesh = const_cast<VX5EntityObjectMesh*>(prop.GetMesh());
    const RenderObject& props = Only(27);
    EXPECT_EQ(RMHoldingKeys::ColourTexture(mesh), props.key1);
    EXPECT_EQ(RMHoldingKeys::RenderData(mesh), props.key2);
    EXPECT_EQ(&prop, props.a);
    EXPECT_EQ(mesh, props.b);
    EXPECT_EQ(0.25f, std::bit_cast<float>(props.c.values[0]));
    EXPECT_EQ(0u, props.c.values[1]);
    EXPECT_EQ(0u, props.passMask);
    for (const uint32_t slot : {21u, 22u})
    {
        const RenderObject& shadow = Only(slot);
        EXPECT_EQ(0u, shadow.key1) << slot;
        EXPECT_EQ(RMHoldingKeys::RenderData(mesh), shadow.key2) << slot;
        EXPECT_EQ(1.0f, std::bit_cast<float>(shadow.c.values[0])) << slot;
        EXPECT_EQ(0u, shadow.passMask) << slot;
    }
}

TEST_F(RMEntityTerrainPropDrawTest, ShouldAskForTheWaterPassesItsFlagsName)
{
    struct Case
    {
        bool reflect;
        bool refract;
        uint32_t mask;
    };
    for (const Case& c : {Case{true, false, 1}, Case{false, true, 2}, Case{true, true, 3}})
    {
        VX5Buffer bytes(nullptr);
        bytes.WriteUInt32(0x4100 + c.mask);
        for (int k = 0; k < 7; ++k)
            bytes.WriteFloat(1.0f);
        bytes.WriteUInt8(c.reflect ? 1 : 0);
        bytes.WriteUInt8(c.refract ? 1 : 0);
        bytes.Seek(0, 0);
        VX5TerrainRecordReader reader(bytes, "terrain prop");
        Prop().ReadMapRecord(reader, 47);
        Prop().CacheResources(nullptr);
        scene->ClearRenderLists();
        Prop().GetRenderObjects(*scene);
        ASSERT_EQ(1u, Count(27));
        EXPECT_EQ(c.mask, Only(27).passMask) << c.reflect << c.refract;
    }
}

TEST_F(RMEntityTerrainPropDrawTest, ShouldFileNothingOnceFinishedOrWithoutMeshButStillAtAlphaZero)
{
    RMEntityTerrainProp& prop = Prop();
    prop.GetRenderObjects(*scene);
    EXPECT_EQ(0u, Count(27)) << "no mesh yet";
    prop.CacheResources(nullptr);
    // Faded out to stay: alpha 0, steady, still filed.
    prop.SetState(RMEntityTerrainProp::FadeOutThenSteady);
    prop.SetAlpha(0.0f);
    prop.Update();
    ASSERT_EQ(RMEntityTerrainProp::FadeSteady, prop.GetState());
    prop.GetRenderObjects(*scene);
    ASSERT_EQ(1u, Count(27));
    EXPECT_EQ(0.0f, std::bit_cast<float>(Only(27).c.values[0]));
    // Faded out to finish: nothing more.
    scene->ClearRenderLists();
    prop.SetState(RMEntityTerrainProp::FadeOutThenFinish);
    prop.Update();
    ASSERT_TRUE(prop.IsFinished());
    prop.GetRenderObjects(*scene);
    EXPECT_EQ(0u, Count(27));
    EXPECT_EQ(0u, Count(21));
}

TEST_F(RMEntityTerrainPropDrawTest, ShouldFeedTheShaderThePropsLightMatrixAlphaAndAmbient)
{
    VX5ShaderManager& shaders = *App()->GetShaderManager();
    VX5Shader* lit = Shader("lit prop.shd", "<vertexconstant type=\"stringlist\">ObjLightDir, 4, 1</vertexconstant>");
    ASSERT_NE(nullptr, lit);
    const float light[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    shaders.SetVectorParam(VX5ShaderParamLightDir, light);
    const float unset[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    shaders.SetVectorParam(VX5ShaderParamTint, unset);
    RMEntityTerrainProp& prop = Prop();
    prop.Place(3.0f, 4.0f, 1.0f, std::numbers::pi_v<float> / 2.0f);
    prop.CacheResources(nullptr);
    prop.SetAlpha(0.4f);
    prop.GetRenderObjects(*scene);
    ASSERT_EQ(1u, Count(27));
    Only(27).Draw(lit);

    EXPECT_EQ(std::vector<float>({0.0f, 0.0f, 0.0f, 0.0f}), Vector(VX5ShaderParamTint));
    EXPECT_EQ(std::vector<float>({0.0f, 0.0f, 0.0f, 0.4f}), Vector(VX5ShaderParamAlpha));
    EXPECT_EQ(std::vector<float>({1.0f, 1.0f, 1.0f, 1.0f}), Vector(RMShaderParamObjAmbient));
    const VX5Vector3D turned = VX5Matrix::TransformCoord(VX5Vector3D(1.0f, 0.0f, 0.0f),
                                                         VX5Matrix::RotationY(-std::numbers::pi_v<float> / 2.0f));
    EXPECT_EQ(std::vector<float>({turned.x, turned.y, turned.z, 0.5f}), Vector(VX5ShaderParamObjLightDir));
    float* world = nullptr;
    ASSERT_TRUE(shaders.AccessMatrixParam(VX5ShaderParamWorldMat, world));
    const VX5Matrix transposed = VX5Matrix::Transpose(prop.GetWorldMatrix());
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ((&transposed.m[0][0])[i], world[i]) << "element " << i;

    // The shadow slots' objects and DrawWithShader draw at alpha 1.
    Only(21).Draw(lit);
    EXPECT_EQ(std::vector<float>({0.0f, 0.0f, 0.0f, 1.0f}), Vector(VX5ShaderParamAlpha));
    prop.SetAlpha(0.1f);
    EXPECT_TRUE(prop.DrawWithShader(lit));
    EXPECT_EQ(std::vector<float>({0.0f, 0.0f, 0.0f, 1.0f}), Vector(VX5ShaderParamAlpha));
}
} // namespace
