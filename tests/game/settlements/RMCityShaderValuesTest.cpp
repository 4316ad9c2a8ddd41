// Tests of the shader values that a city's walls, towers, gates and turret bows set before they draw.
#include "game/settlements/RMCity.h"

#include "game/app/RMShaderParams.h"
#include "game/scene/RMWorldSceneMeshFixture.h"
#include "game/settlements/RMBuildingTestSupport.h"
#include "game/settlements/RMTurretTestSupport.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/types/VX5PtrList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A lit shader that reads "ObjLightDir" and a plain one that does not; the light shines along x.
class RMCityShaderValuesTest : public RMWorldSceneMeshFixture
{
protected:
    void SetUp() override
    {
        RMWorldSceneMeshFixture::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failure in the base SetUp
        // has to be looked for here before App() is used.
        if (HasFatalFailure())
            return;
        m_city = std::make_unique<RMCity>(App());
    }
    void TearDown() override
    {
        // The city was built on App(), so it goes while the base fixture is still standing.
        m_city.reset();
        RMWorldSceneMeshFixture::TearDown();
    }
    // Writes a one-pass shader file into the fixture's folder and loads it by name. The constants
    // text decides which parameters the shader reads, and that is how the lit and the plain shader
    // differ.
    VX5Shader* Shader(const std::string& name, const std::string& constants)
    {
        m_folder.Write("resources/shaders/" + name,
                       "<shader><method><pass><vertexshader language=\"asm\">vs_1_1</vertexshader>" + constants +
                           "</pass></method></shader>");
        return App()->GetShaderManager()->LoadShader(name);
    }
    // The light shines along x once the shader is loaded.
    VX5Shader* LitShader()
    {
        VX5Shader* shader = Shader("lit wall.shd", "<vertexconstant type=\"stringlist\">ObjLightDir, 4, 1</vertexconstant>");
        const float light[4] = {1.0f, 0.0f, 0.0f, 0.0f};
        App()->GetShaderManager()->SetVectorParam(VX5ShaderParamLightDir, light);
        return shader;
    }

    std::unique_ptr<RMCity> m_city;
};

TEST_F(RMCityShaderValuesTest, ShouldTintByHoverFogAndFireAndFadeByTheRecordsOffsetAndAlpha)
{
    VX5Shader* shader = LitShader();
    ASSERT_NE(nullptr, shader);
    m_city->hoverFade = 0.25f;
    m_city->fogHidden = 1;
    m_city->burnlevel = 0.5f;
    // Turned as well as shifted: the turn must show in the object light, while the shift must not.
    const VX5Matrix world = VX5Matrix::Multiply(VX5Matrix::RotationY(1.0f), VX5Matrix::Translation(3.0f, 0.0f, 7.0f));
    m_city->SetMeshShaderValues(*shader, world, -0.25f, 0.75f);

    // The tint holds the hover fade, the fog flag, 0 and the burn level, in that order. The alpha
    // vector below carries the record's offset in its second place and its alpha in the fourth.
    EXPECT_EQ(std::vector<float>({0.25f, 1.0f, 0.0f, 0.5f}), Vector(VX5ShaderParamTint));
    EXPECT_EQ(std::vector<float>({0.0f, -0.25f, 0.0f, 0.75f}), Vector(VX5ShaderParamAlpha));
    float* worldParam = nullptr;
    ASSERT_TRUE(App()->GetShaderManager()->AccessMatrixParam(VX5ShaderParamWorldMat, worldParam));
    // The parameter holds the matrix transposed, so the expected one is transposed before the
    // sixteen floats are compared in turn.
    const VX5Matrix transposed = VX5Matrix::Transpose(world);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ((&transposed.m[0][0])[i], worldParam[i]) << i;
    // The light turned back by the wall's rotation, without its translation.
    const VX5Matrix back = VX5Matrix::RotationY(-1.0f);
    const std::vector<float> light = Vector(VX5ShaderParamObjLightDir);
    // The light is (1, 0, 0), and a row vector along x times a matrix gives the matrix's first
    // row, hence m[0][i].
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(back.m[0][i], light[i], 1e-6f) << i;
}

TEST_F(RMCityShaderValuesTest, ShouldLightACityWithoutQuartersInWhiteAndOtherwiseAsItsFirstQuarter)
{
    VX5Shader* shader = LitShader();
    ASSERT_NE(nullptr, shader);
    // Has to run before the quarters are added, while clusterBuildings is still empty.
    m_city->SetMeshShaderValues(*shader, VX5Matrix(), 0.0f, 1.0f);
    EXPECT_EQ(std::vector<float>({1.0f, 1.0f, 1.0f, 1.0f}), Vector(RMShaderParamObjAmbient));

    RMStandaloneBuilding first(App());
    RMStandaloneBuilding second(App());
    const float samples[4] = {0.5f, 0.25f, 0.125f, 1.0f};
    // Only the first quarter is given these samples, so taking the second one's light, or a mean
    // of both, would show.
    std::copy(samples, samples + 4, first.ambientSamples);
    VX5PtrList<RMEntityBuilding, VX5PtrListLinkTypes::TrackedLink<RMEntityBuilding>> buildings{nullptr};
    m_city->clusterBuildings.emplace_back(buildings.push_back(&first));
    m_city->clusterBuildings.emplace_back(buildings.push_back(&second));
    m_city->SetMeshShaderValues(*shader, VX5Matrix(), 0.0f, 1.0f);
    EXPECT_EQ(std::vector<float>(samples, samples + 4), Vector(RMShaderParamObjAmbient));
    // The list and both buildings are locals and go at the end of the test, while the city lives
    // on until TearDown. Its links to them are therefore dropped here.
    m_city->clusterBuildings.clear();
}

TEST_F(RMCityShaderValuesTest, ShouldLeaveTheObjectLightAloneForAShaderThatDoesNotReadIt)
{
    VX5Shader* shader = Shader("plain wall.shd", "<vertexconstant type=\"stringlist\">WorldMat, 0, 4</vertexconstant>");
    ASSERT_NE(nullptr, shader);
    // No light of unit length has these components, so finding them afterwards shows that the call
    // wrote nothing here.
    const float unset[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    App()->GetShaderManager()->SetVectorParam(VX5ShaderParamObjLightDir, unset);
    m_city->SetMeshShaderValues(*shader, VX5Matrix(), 0.0f, 1.0f);
    EXPECT_EQ(std::vector<float>(unset, unset + 4), Vector(VX5ShaderParamObjLightDir));
}
// The bow is lit through its own light matrix, shows the record's texture offset, fades by the
// record's alpha alone and takes the city's tint; its world matrix is the bow's own, transposed.
TEST_F(RMCityShaderValuesTest, ShouldLightATurretBowThroughItsLightMatrixWithTheRecordsOffsetAndAlpha)
{
    VX5Shader* shader = LitShader();
    ASSERT_NE(nullptr, shader);
    RMEntityTurret turret(RMCountedSampleTurretType(*App()));
    VX5EntityMesh* bow = turret.GetBowMesh(0);
    ASSERT_NE(nullptr, bow);
    turret.bowLightMatrix = VX5Matrix::RotationY(1.0f);
    // This matrix only shifts, so a turned light in the result can have come from bowLightMatrix
    // alone.
    const VX5Matrix world = VX5Matrix::Translation(3.0f, 1.0f, 7.0f);
    bow->SetWorldMatrix(world);
    m_city->hoverFade = 0.5f;
    m_city->fogHidden = 0;
    m_city->burnlevel = 0.25f;
    // The alpha of 0.75 comes first, then the texture offset of 0.125 and 0.5. No world matrix is
    // passed: the one set on the bow above is used.
    m_city->DrawTurretBow(*shader, turret, *bow, 0.75f, 0.125f, 0.5f);

    EXPECT_EQ(std::vector<float>({0.125f, 0.5f, 0.0f, 0.0f}), Vector(VX5ShaderParamTexOffset));
    EXPECT_EQ(std::vector<float>({0.5f, 0.0f, 0.0f, 0.25f}), Vector(VX5ShaderParamTint));
    // The second place stays 0, where a wall's record would put its offset; the bow's offset goes
    // to the texture instead.
    EXPECT_EQ(std::vector<float>({0.0f, 0.0f, 0.0f, 0.75f}), Vector(VX5ShaderParamAlpha));
    EXPECT_EQ(std::vector<float>({1.0f, 1.0f, 1.0f, 1.0f}), Vector(RMShaderParamObjAmbient)) << "a city without quarters";
    float* worldParam = nullptr;
    ASSERT_TRUE(App()->GetShaderManager()->AccessMatrixParam(VX5ShaderParamWorldMat, worldParam));
    const VX5Matrix transposed = VX5Matrix::Transpose(world);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ((&transposed.m[0][0])[i], worldParam[i]) << i;
    const VX5Matrix turn = VX5Matrix::RotationY(1.0f);
    const std::vector<float> light = Vector(VX5ShaderParamObjLightDir);
    // The expected row comes from the turn itself and not from its inverse: the light matrix is
    // applied as it stands, whereas a wall's world matrix has to be turned back first.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(turn.m[0][i], light[i], 1e-6f) << i;
}
} // namespace
