// Tests of the mesh entity: the draw sequence through a shader's passes, the world matrix parameters,
// the primitive draw by format and the refusal to be destroyed during the draw pass.
#include "vx5/3d/VX5EntityMesh.h"

#include "support/MeshTestApplication.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5SharedIBChunk.h"
#include "vx5/VX5App.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Shaders are assembled from these XML fragments, and Draw then walks their passes on a mesh that
// records pass numbers instead of drawing. What Draw sets for a pass is read back from the shader
// manager's matrix parameters. Primitive drawing is checked separately, by calling DrawPrimitives
// on a plain mesh and reading the device's call log. The last test covers destruction, which
// depends on a global lock flag that it has to restore.
const std::string Stream =
    R"(<vertexstream><vertexelement type="stringlist">position, position, float3</vertexelement></vertexstream>)";
// Has no vertex program, so Draw supplies WorldMat for it.
const std::string FixedPass = "<pass><culling>none</culling></pass>";
// Has a vertex program, so Draw supplies WorldViewProjMat instead and leaves WorldMat alone.
const std::string VertexProgramPass = R"(<pass><vertexshader language="asm">vs_1_1
mov oPos, v0</vertexshader></pass>)";

// A mesh that binds nothing but records the passes it is asked to draw.
class PassRecordingMesh : public VX5EntityMesh
{
public:
    using VX5EntityMesh::VX5EntityMesh;
    bool BindStreams(VX5Shader*) override { return bind; }
    bool DrawGeometry(VX5Shader*, int32_t pass) override
    {
        // The order of the entries is the order in which Draw visited the passes.
        passes.push_back(pass);
        return true;
    }
    // Set to false to make Draw fail at the binding step, before it reaches a pass.
    bool bind = true;
    std::vector<int32_t> passes;
};

class VX5EntityMeshTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    VX5Shader* Shader(const std::string& name, const std::string& passes)
    {
        return app.Shader(name, "<method>" + Stream + passes + "</method>");
    }
    // Moves the mesh to (x, 0, 0).
    static void PlaceAtX(VX5EntityMesh& mesh, float x)
    {
        // Starts as the identity, with the translation in the fourth row, so x goes to m[3][0].
        VX5Matrix world;
        world.m[3][0] = x;
        mesh.SetWorldMatrix(world);
    }
    std::vector<std::string> DrawCalls()
    {
        // Keeps just the two kinds of draw call, so state changes in the log cannot affect the
        // comparison.
        std::vector<std::string> calls;
        for (const auto& record : app.Device().GetCallLog().GetRecords())
            if (record.call == PlatformGraphicsCall::DrawPrimitive ||
                record.call == PlatformGraphicsCall::DrawIndexedPrimitive)
                calls.push_back(record.text);
        return calls;
    }

    MeshTestApplication app;
};

TEST_F(VX5EntityMeshTest, ShouldDrawEveryPassOrTheOneAskedFor)
{
    VX5EntityMeshType type(&app, nullptr);
    PassRecordingMesh mesh(&type);
    VX5Shader* shader = Shader("three.shd", FixedPass + FixedPass + FixedPass);
    EXPECT_TRUE(mesh.Draw(shader, -1));
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2}), mesh.passes);
    mesh.passes.clear();
    // A pass of -1 means all passes in order, while any of 0 to 2 here selects that single pass.
    EXPECT_TRUE(mesh.Draw(shader, 1));
    EXPECT_EQ((std::vector<int32_t>{1}), mesh.passes);
}

TEST_F(VX5EntityMeshTest, ShouldStopWhenTheStreamsCannotBeBoundOrTheShaderIsMissing)
{
    VX5EntityMeshType type(&app, nullptr);
    PassRecordingMesh mesh(&type);
    VX5Shader* shader = Shader("one.shd", FixedPass);
    mesh.bind = false;
    EXPECT_FALSE(mesh.Draw(shader, -1));
    EXPECT_TRUE(mesh.passes.empty());
    // Binding works again, so the null shader alone has to account for the next failure.
    mesh.bind = true;
    EXPECT_FALSE(mesh.Draw(nullptr, -1));
    EXPECT_TRUE(mesh.passes.empty());
    VX5EntityMesh plain(&type);
    EXPECT_FALSE(plain.Draw(shader, -1)) << "a plain mesh binds nothing";
}

TEST_F(VX5EntityMeshTest, ShouldSetTheWorldMatrixForFixedFunctionPasses)
{
    VX5EntityMeshType type(&app, nullptr);
    PassRecordingMesh mesh(&type);
    PlaceAtX(mesh, 5.0f);
    ASSERT_TRUE(mesh.Draw(Shader("fixed.shd", FixedPass), -1));
    float* value = nullptr;
    ASSERT_TRUE(app.Shaders().AccessMatrixParam(VX5ShaderParamWorldMat, value));
    // Index 12 is row 3, column 0 of the flat matrix (3 x 4 + 0), where the x translation sits.
    EXPECT_EQ(5.0f, value[12]);
}

TEST_F(VX5EntityMeshTest, ShouldSetTheTransposedWorldViewProjectionForVertexPrograms)
{
    VX5EntityMeshType type(&app, nullptr);
    PassRecordingMesh mesh(&type);
    PlaceAtX(mesh, 5.0f);
    VX5Matrix viewProjection;
    // Doubles x, so that the product differs from the world matrix: the translation of 5 becomes 5
    // x 2 = 10.
    viewProjection.m[0][0] = 2.0f;
    ASSERT_TRUE(app.Shaders().SetMatrixParam(VX5ShaderParamViewProjMat, &viewProjection.m[0][0]));
    // Resets WorldMat to the identity, so that a write by Draw would show up as 5 at index 12.
    const VX5Matrix untouched;
    ASSERT_TRUE(app.Shaders().SetMatrixParam(VX5ShaderParamWorldMat, &untouched.m[0][0]));
    mesh.Draw(Shader("program.shd", VertexProgramPass), -1);
    float* value = nullptr;
    ASSERT_TRUE(app.Shaders().AccessMatrixParam(VX5ShaderParamWorldViewProjMat, value));
    // world x view-projection has 10 in row 4, column 1; transposed it is in row 1, column 4.
    EXPECT_EQ(10.0f, value[3]);
    // The scale lies on the diagonal, which transposing does not move.
    EXPECT_EQ(2.0f, value[0]);
    ASSERT_TRUE(app.Shaders().AccessMatrixParam(VX5ShaderParamWorldMat, value));
    EXPECT_EQ(0.0f, value[12]) << "WorldMat untouched";
}

// An empty call text means that the format must lead to no draw call at all.
struct PrimitiveCase
{
    const char* format;
    bool indexed;
    std::string call;
};

class VX5EntityMeshPrimitives : public VX5EntityMeshTest, public testing::WithParamInterface<PrimitiveCase>
{
};

TEST_P(VX5EntityMeshPrimitives, ShouldDrawByThePrimitiveFormat)
{
    auto node = app.Definition(std::string("<primitiveformat>") + GetParam().format + "</primitiveformat>");
    VX5EntityMeshType type(&app, node.get());
    VX5EntityMesh mesh(&type);
    auto indices = app.GetResourceManager()->CreateSharedIBChunk(12, "indices");
    // Drops what the setup logged, so that the log holds only the calls made by DrawPrimitives.
    app.Device().GetCallLog().Clear();
    mesh.DrawPrimitives(4, 6, GetParam().indexed ? indices.Get() : nullptr, 3);
    const std::vector<std::string> expected =
        GetParam().call.empty() ? std::vector<std::string>{} : std::vector<std::string>{GetParam().call};
    EXPECT_EQ(expected, DrawCalls());
}

// The first logged number follows the format and the last is the primitive count of 4 passed in.
// "Strip" shows that case does not matter when the format is read. The indexed formats draw
// nothing when they get no index chunk, and neither does an unknown name.
INSTANTIATE_TEST_SUITE_P(
    Formats, VX5EntityMeshPrimitives,
    testing::Values(PrimitiveCase{"trilist", false, "DrawPrimitive 4 0 4"},
                    PrimitiveCase{"Strip", false, "DrawPrimitive 5 0 4"},
                    PrimitiveCase{"fan", false, "DrawPrimitive 6 0 4"},
                    PrimitiveCase{"linelist", false, "DrawPrimitive 2 0 4"},
                    PrimitiveCase{"indexedtrilist", false, ""},
                    PrimitiveCase{"indexedlinelist", false, ""},
                    PrimitiveCase{"unknown", false, ""}));

TEST_F(VX5EntityMeshTest, ShouldAnswerFalseForAnIndexedFormatWithoutIndices)
{
    VX5EntityMeshType type(&app, nullptr);
    VX5EntityMesh mesh(&type);
    app.Device().GetCallLog().Clear();
    // Missing indices are reported through the return value, and nothing reaches the device.
    EXPECT_FALSE(mesh.DrawPrimitives(1, 3, nullptr, 0));
    EXPECT_TRUE(DrawCalls().empty());
}

TEST_F(VX5EntityMeshTest, ShouldRefuseToBeDestroyedDuringTheDrawPassAndStayWhole)
{
    VX5EntityMeshType type(&app, nullptr);
    // Raises the count that Destroy gives back: it is still 1 after the refused call and 0 after
    // the successful one.
    type.IncrementUseCount();
    auto* mesh = static_cast<VX5EntityMesh*>(type.CreateEntity());
    // The flag is global, so it must be cleared again before the second Destroy and before any
    // later test. ThrownMessage catches the exception, which lets the line that clears it run.
    VX5RenderObjectsLocked = true;
    EXPECT_EQ(L"Render objects locked.", ThrownMessage([&] { VX5EntityMesh::Destroy(mesh); }));
    VX5RenderObjectsLocked = false;
    EXPECT_EQ(1, type.GetUseCount());
    // Reading the mesh after the refusal shows that the check comes before any teardown, so the
    // pointer is still usable and can be destroyed properly.
    EXPECT_EQ(1.0f, mesh->GetScale());
    VX5EntityMesh::Destroy(mesh);
    EXPECT_EQ(0, type.GetUseCount());
}
} // namespace
