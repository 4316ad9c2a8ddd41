// Tests of the sample game's shader files: each loads, selects the method the limits allow, declares
// its streams and applies every pass on the headless device.
#include "vx5/3d/VX5Shader.h"

#include "support/ShaderTestApplication.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/3d/VX5ShaderVectorParam.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One row of the table below. The same file may appear in more than one row with another pixel
// shader version, when the version changes which method is selected.
struct SampleCase
{
    const char* file;
    // The major version given to the manager as its limit; the minor version is 0 in every case.
    uint32_t pixelMajor;
    // Only the two lowest bits are compared, so a row cannot express higher flags.
    uint32_t flags; // of the first pass
    // Number of elements in the first stream, which must also be the shader's only one.
    size_t streamElements;
};

// Adds nothing to the fixture but the parameter type. The test body makes its own application.
class VX5SampleShaders : public testing::TestWithParam<SampleCase>
{
};

TEST_P(VX5SampleShaders, ShouldLoadAndApplyEveryPass)
{
    // A new application for each row keeps the version limit, the registry and the cached device
    // states of one shader from reaching the next.
    ShaderTestApplication app(true);
    ASSERT_EQ(1u, app.Init());
    // Must come before SelectMethod, which chooses by this limit. With major version 3, Sample
    // Tint.shd gets a first pass with flags 0x002, and with 1 it gets one with 0x000.
    app.Shaders().SetPixelShaderVersion(GetParam().pixelMajor, 0);
    VX5Shader* shader = app.Shaders().LoadShader(GetParam().file);
    ASSERT_NE(nullptr, shader);
    ASSERT_TRUE(shader->SelectMethod());
    ASSERT_EQ(1u, shader->GetStreams().size());
    EXPECT_EQ(GetParam().streamElements, shader->GetStreams()[0]->GetElements().size());
    // Pushes the values the file declares into the manager's registry before any pass is applied.
    app.Shaders().SetParams(shader->GetParams());
    EXPECT_TRUE(shader->ApplyVertexDeclaration());
    ASSERT_GE(shader->GetPassCount(), 1u);
    // The mask drops the higher bits, so other flags on the pass do not fail the row. The
    // assertion above guarantees that pass 0 exists.
    EXPECT_EQ(GetParam().flags, shader->GetPass(0)->GetFlags() & 0x003u);
    // Each pass is ended before the next is applied, and the pass number in the message tells
    // which one failed.
    for (size_t k = 0; k < shader->GetPassCount(); ++k)
    {
        EXPECT_TRUE(shader->GetPass(k)->ApplyRenderStates()) << "pass " << k;
        EXPECT_TRUE(shader->GetPass(k)->End());
    }
}

// Sample Tint.shd is listed twice on purpose, once for each method. For another shader file, add a
// row with the flags of its first pass and its element count.
INSTANTIATE_TEST_SUITE_P(Files, VX5SampleShaders,
                         testing::Values(SampleCase{"Sample Flat.shd", 3, 0x003, 1},
                                         SampleCase{"Sample Glow.shd", 3, 0x003, 2},
                                         SampleCase{"GUI Textured.shd", 3, 0x000, 3},
                                         SampleCase{"GUIBasic.shd", 3, 0x003, 2},
                                         SampleCase{"Sample Tint.shd", 3, 0x002, 3},
                                         SampleCase{"Sample Tint.shd", 1, 0x000, 3},
                                         SampleCase{"Terrain Blend Bump.shd", 3, 0x003, 3},
                                         SampleCase{"SkinnedUnitShadowMap.shd", 3, 0x003, 1},
                                         SampleCase{"TerrainShadowMap.shd", 3, 0x003, 1},
                                         SampleCase{"BlurH.shd", 3, 0x003, 2},
                                         SampleCase{"BlurV.shd", 3, 0x003, 2},
                                         SampleCase{"TerrainShadowOverlay.shd", 3, 0x003, 2},
                                         SampleCase{"UnitReflect.shd", 3, 0x003, 1},
                                         SampleCase{"UnitRefract.shd", 3, 0x003, 1},
                                         SampleCase{"Terrain Reflect.shd", 3, 0x003, 2},
                                         SampleCase{"Terrain Refract Bump.shd", 3, 0x003, 3},
                                         SampleCase{"Terrain Refract.shd", 3, 0x003, 3},
                                         SampleCase{"Terrain Low.shd", 3, 0x003, 3},
                                         SampleCase{"Buildings Bump.shd", 3, 0x003, 3},
                                         SampleCase{"Buildings Low.shd", 3, 0x003, 3},
                                         SampleCase{"SkinnedObjects.shd", 3, 0x003, 3},
                                         SampleCase{"BuildingReflect.shd", 3, 0x003, 3},
                                         SampleCase{"Missiles.shd", 3, 0x003, 3}));

// A plain test may share the name, because the parameterised suite runs under the prefix Files/.
TEST(VX5SampleShaders, ShouldKeepTheWholeTextOfAnInlineProgram)
{
    ShaderTestApplication app(true);
    ASSERT_EQ(1u, app.Init());
    VX5Shader* shader = app.Shaders().LoadShader("Sample Flat.shd");
    ASSERT_TRUE(shader->SelectMethod());
    // The expected text has three lines, each with its line break, the last included. A loader
    // that trimmed the end or joined lines would fail here.
    EXPECT_EQ("vs_1_1\ndcl_position v0\nm4x4 oPos, v0, c0\n", shader->GetPass(0)->GetVertexProgram().source);
    // Null when the name is missing or is declared with another type.
    const auto* colour = dynamic_cast<const VX5ShaderVectorParam*>(shader->GetParams().Find("FlatColour"));
    ASSERT_NE(nullptr, colour);
    EXPECT_EQ(0.5f, colour->GetValue()[1]);
}
} // namespace
