// Tests of the cargo pile's shader callback: the light turned into the pile's frame, the world matrix, the tint of the pile or its carrier, the record's opacity and the drawn item range.
#include "game/objects/RMEntityCargoPile.h"

#include "game/objects/RMBaseAnswersPile.h"
#include "game/scene/RMRenderList.h"
#include "game/scene/RMWorldSceneMeshFixture.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityObjectMesh.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class RMEntityCargoPileShaderTest : public RMWorldSceneMeshFixture
{
protected:
    // Calls the static draw callback directly, with the record packed by ToRenderRecord because
    // the callback takes it only in that form.
    void Draw(RMEntityCargoPile& pile, VX5Shader* shader, const RMEntityCargoPile::DrawRecord& record)
    {
        RMEntityCargoPile::DrawRenderObject(&pile, pile.mesh.get(), shader, RMEntityCargoPile::ToRenderRecord(record));
    }
};

TEST_F(RMEntityCargoPileShaderTest, ShouldFeedTheShaderThePilesParametersBeforeDrawing)
{
    VX5ShaderManager& shaders = *App()->GetShaderManager();
    // Naming ObjLightDir among the shader's constants is what makes the callback turn the light
    // and set that parameter.
    VX5Shader* lit = Shader("lit pile.shd", "<vertexconstant type=\"stringlist\">ObjLightDir, 4, 1</vertexconstant>");
    ASSERT_NE(nullptr, lit);
    // The fourth component is no part of the direction: 0.5 goes in and must come out unchanged
    // after the turn.
    const float light[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    shaders.SetVectorParam(VX5ShaderParamLightDir, light);
    RMEntityCargoPile pile(App());
    pile.angle = 1.5707964f;
    pile.hoverFade = 0.25f;
    pile.mesh.reset(static_cast<VX5EntityObjectMesh*>(NewMesh()));
    const VX5Matrix world = VX5Matrix::Translation(3.0f, 1.0f, 4.0f);
    pile.mesh->SetWorldMatrix(world);

    // The record is opacity 0.5 and items 2 to 4. The opacity arrives in the fourth component of
    // the alpha parameter, the pile's own hoverFade in the first of the tint.
    Draw(pile, lit, {0.5f, 2, 4});
    EXPECT_EQ(std::vector<float>({0.25f, 0.0f, 0.0f, 0.0f}), Vector(VX5ShaderParamTint));
    EXPECT_EQ(std::vector<float>({0.0f, 0.0f, 0.0f, 0.5f}), Vector(VX5ShaderParamAlpha));
    float* worldParam = nullptr;
    ASSERT_TRUE(shaders.AccessMatrixParam(VX5ShaderParamWorldMat, worldParam));
    // The shader parameter holds the world matrix transposed, so it is compared with the transpose
    // and not with the matrix given to the mesh.
    const VX5Matrix transposed = VX5Matrix::Transpose(world);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ((&transposed.m[0][0])[i], worldParam[i]) << "element " << i;
    // The light turned back by the pile's quarter turn.
    const VX5Vector3D turned =
        VX5Matrix::TransformCoord(VX5Vector3D(1.0f, 0.0f, 0.0f), VX5Matrix::RotationY(-1.5707964f));
    EXPECT_EQ(std::vector<float>({turned.x, turned.y, turned.z, 0.5f}), Vector(VX5ShaderParamObjLightDir));
    // A mesh without item layers draws its one range.
    EXPECT_EQ(0u, pile.mesh->GetFirstLayer());
    EXPECT_EQ(0u, pile.mesh->GetLastLayer());

    // Carried, the pile takes its carrier's tint.
    RMBaseAnswersPile carrier(App());
    // The carrier needs an id and a place in the game's pile list before its link is taken, since
    // the pile reaches its carrier through that link.
    carrier.CheckIDConflict(0x80000051);
    const auto entry = Game().GetCargoPiles().push_back(&carrier);
    carrier.hoverFade = 0.75f;
    pile.containerLink = carrier.GetGameListLink();
    Draw(pile, lit, {1.0f, 0, 0});
    // The tint is now the carrier's 0.75, although the pile's own hoverFade is still 0.25.
    EXPECT_EQ(std::vector<float>({0.75f, 0.0f, 0.0f, 0.0f}), Vector(VX5ShaderParamTint));
    EXPECT_EQ(std::vector<float>({0.0f, 0.0f, 0.0f, 1.0f}), Vector(VX5ShaderParamAlpha));
    // The list holds a pointer to a local object, so the entry must go before the carrier leaves
    // scope.
    Game().GetCargoPiles().erase(entry);
}

TEST_F(RMEntityCargoPileShaderTest, ShouldLeaveTheLightAloneForAShaderThatDoesNotReadIt)
{
    VX5ShaderManager& shaders = *App()->GetShaderManager();
    VX5Shader* plain = Shader("plain pile.shd", "<vertexconstant type=\"stringlist\">WorldViewProjMat, 0, 4</vertexconstant>");
    ASSERT_NE(nullptr, plain);
    // Nines are a mark that no turned unit direction could produce, so any write by the callback
    // would show.
    const float unset[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    shaders.SetVectorParam(VX5ShaderParamObjLightDir, unset);
    RMEntityCargoPile pile(App());
    pile.mesh.reset(static_cast<VX5EntityObjectMesh*>(NewMesh()));
    Draw(pile, plain, {1.0f, 0, 1});
    EXPECT_EQ(std::vector<float>(unset, unset + 4), Vector(VX5ShaderParamObjLightDir));
}
} // namespace
