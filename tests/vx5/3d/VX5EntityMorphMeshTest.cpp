// Tests of the morph mesh: stepping through the key frames, the numbered variables, and the draw that
// binds two key frames and the shared streams and gives the blend as "TweenFactor".
#include "vx5/3d/VX5EntityMorphMesh.h"

#include "support/CallLogTexts.h"
#include "support/MeshTestApplication.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMorphMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Plays and draws a morph mesh built from definition text, checking the key frames, time and blend
// that Think leaves, the variables numbered 512 to 517, and the device calls of Draw. States
// writes one key frame per duration, all with the same triangle, so only the timing differs. Make
// turns such a text into the fixture's type and mesh. A drawing test must then cache the type for
// a shader before Draw has streams to bind; the blend is read back from the shader manager and the
// bindings from the device's call log.
std::string States(const std::vector<float>& durations)
{
    std::string xml = "<numvertices>3</numvertices>";
    for (float duration : durations)
        xml += "<morphstate><duration>" + std::to_string(duration) +
               R"(</duration><vertices type="stringlist">0,0,0, 1,0,0, 0,1,0</vertices></morphstate>)";
    return xml +
           R"(<numfaces>1</numfaces><indices type="stringlist">0,1,2</indices><uv1 type="stringlist">0,0, 1,0, 0,1</uv1>)";
}

class VX5EntityMorphMeshTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        // Has to exist before a type is cached, because the type's indices go into this shared
        // buffer.
        ASSERT_TRUE(app.GetResourceManager()->CreateSharedIB(1024));
    }

    VX5EntityMorphMesh& Make(const std::string& xml)
    {
        auto node = app.Definition(xml);
        mesh.reset(); // it returns its use to the old type
        type = std::make_unique<VX5EntityMorphMeshType>(&app, node.get());
        // Takes by hand the use that the mesh gives back when it is destroyed, which keeps the
        // type's count balanced.
        type->IncrementUseCount();
        mesh.reset(static_cast<VX5EntityMorphMesh*>(type->CreateEntity()));
        return *mesh;
    }
    // One morph stream, one plain stream and two passes, so that a single Draw has to bind both
    // kinds of stream and issue two draw calls.
    VX5Shader* Shader()
    {
        return app.Shader("morph.shd", R"(<method><vertexstream morphstream="true">
<vertexelement type="stringlist">position, position, float3</vertexelement></vertexstream>
<vertexstream><vertexelement type="stringlist">texcoord, texcoord, float2</vertexelement></vertexstream>
<pass><culling>none</culling></pass><pass><culling>none</culling></pass></method>)");
    }
    std::vector<std::string> Calls(PlatformGraphicsCall which)
    {
        std::vector<std::string> calls = CallTexts(app.Device().GetCallLog(), which);
        // Cuts off the text from " bytes" on. A call without that word stays whole, because find
        // then answers npos and substr takes everything.
        for (std::string& call : calls)
            call = call.substr(0, call.find(" bytes"));
        return calls;
    }
    std::vector<float> TweenFactor()
    {
        float* value = nullptr;
        EXPECT_TRUE(app.Shaders().AccessVectorParam(VX5ShaderParamTweenFactor, value));
        // Copies the four floats, so the caller compares values of its own and not the manager's.
        return std::vector<float>(value, value + 4);
    }

    // The order matters on destruction: the mesh goes first and returns its use to a type that
    // still exists, then the type, then the application.
    MeshTestApplication app;
    std::unique_ptr<VX5EntityMorphMeshType> type;
    std::unique_ptr<VX5EntityMorphMesh> mesh;
};

// Durations and the expected time are in seconds while the steps are in milliseconds; the blend is
// the time divided by the current state's duration.
struct StepCase
{
    const char* name;
    std::vector<float> durations;
    std::vector<float> steps; // milliseconds
    uint32_t current;
    uint32_t next;
    float time;
    float blend;
};

class VX5EntityMorphMeshSteps : public VX5EntityMorphMeshTest, public testing::WithParamInterface<StepCase>
{
};

TEST_P(VX5EntityMorphMeshSteps, ShouldLoopThroughTheKeyFramesByTheirDurations)
{
    VX5EntityMorphMesh& morph = Make(States(GetParam().durations));
    for (float step : GetParam().steps)
        morph.Think(step);
    EXPECT_EQ(GetParam().current, morph.GetCurrent());
    EXPECT_EQ(GetParam().next, morph.GetNext());
    EXPECT_NEAR(GetParam().time, morph.GetTime(), 1e-5f);
    EXPECT_NEAR(GetParam().blend, morph.GetBlend(), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Play, VX5EntityMorphMeshSteps,
    testing::Values(StepCase{"ThreeHalfSecondStates", {0.5f, 0.5f, 0.5f}, {400, 400, 400}, 2, 0, 0.2f, 0.4f},
                    StepCase{"WrapsAround", {0.5f, 0.5f}, {1200}, 0, 1, 0.2f, 0.4f},
                    StepCase{"AZeroDurationHolds", {0.5f, 0.0f, 0.5f}, {700, 3000}, 1, 2, 3.2f, 0.0f},
                    StepCase{"FirstStep", {1.0f, 1.0f}, {250}, 0, 1, 0.25f, 0.25f}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(VX5EntityMorphMeshTest, ShouldAnswerAndTakeItsNumberedVariables)
{
    VX5EntityMorphMesh& morph = Make(States({0.5f, 2.0f}));
    int32_t number = -1;
    float value = -1.0f;
    // Variable 512 says whether the mesh plays: it starts as 1, and at 0 Think leaves the time
    // alone.
    ASSERT_TRUE(morph.GetIntProperty(512, number));
    EXPECT_EQ(1, number);
    EXPECT_TRUE(morph.SetIntProperty(512, 0));
    morph.Think(300);
    EXPECT_EQ(0.0f, morph.GetTime()) << "stopped";
    ASSERT_TRUE(morph.GetIntProperty(512, number));
    EXPECT_EQ(0, number);

    EXPECT_TRUE(morph.SetFloatProperty(513, 0.125f));
    EXPECT_TRUE(morph.SetIntProperty(514, 1));
    EXPECT_TRUE(morph.SetIntProperty(515, 0));
    EXPECT_TRUE(morph.SetFloatProperty(516, 0.75f));
    ASSERT_TRUE(morph.GetFloatProperty(513, value));
    EXPECT_EQ(0.125f, value);
    ASSERT_TRUE(morph.GetIntProperty(514, number));
    EXPECT_EQ(1, number);
    ASSERT_TRUE(morph.GetIntProperty(515, number));
    EXPECT_EQ(0, number);
    ASSERT_TRUE(morph.GetFloatProperty(516, value));
    EXPECT_EQ(0.75f, value);
    // Variable 517 is the duration of the current state, which 514 has just set to 1, hence 2.0.
    // It can be read but not set.
    ASSERT_TRUE(morph.GetFloatProperty(517, value));
    EXPECT_EQ(2.0f, value);
    // A state number past the end is accepted; the duration then reads as 0.
    EXPECT_TRUE(morph.SetIntProperty(514, 9));
    ASSERT_TRUE(morph.GetFloatProperty(517, value));
    EXPECT_EQ(0.0f, value);
    EXPECT_FALSE(morph.SetFloatProperty(517, 1.0f));
    EXPECT_FALSE(morph.GetIntProperty(513, number)) << "a float variable";
}

TEST_F(VX5EntityMorphMeshTest, ShouldOnlyLetTheTimeGrowFromAStateThatDoesNotExist)
{
    VX5EntityMorphMesh& morph = Make(States({0.5f, 0.5f}));
    // Gives a time of 0.1 s and a blend of 0.1 / 0.5 = 0.2. After the current state is set to 5,
    // the next step adds 2 s to the time but leaves the blend and both state numbers as they were.
    morph.Think(100);
    morph.SetIntProperty(514, 5);
    morph.Think(2000);
    EXPECT_EQ(5u, morph.GetCurrent());
    EXPECT_EQ(1u, morph.GetNext());
    EXPECT_NEAR(0.2f, morph.GetBlend(), 1e-6f);
    EXPECT_NEAR(2.1f, morph.GetTime(), 1e-5f);
    // The type is cached first, so the refusal to draw comes from the missing state and not from
    // missing streams.
    ASSERT_TRUE(type->CacheShaderResources(false, Shader()));
    EXPECT_FALSE(morph.Draw(Shader(), -1)) << "nothing is drawn";
}

TEST_F(VX5EntityMorphMeshTest, ShouldBindBothKeyFramesAndTheSharedStreamAndDrawInEachPass)
{
    VX5EntityMorphMesh& morph = Make(States({1.0f, 1.0f, 1.0f}));
    VX5Shader* shader = Shader();
    // 1.25 s passes state 0 and leaves 0.25 s in state 1, so states 1 and 2 are blended with
    // weights 0.75 and 0.25.
    morph.Think(1250);
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    // The draw starts from a reset state cache and an empty log, so the calls counted below are
    // its own and not those of the caching.
    app.Shaders().ResetStateCache();
    app.Device().GetCallLog().Clear();
    ASSERT_EQ(PlatformResultOk, app.Device().BeginScene());
    EXPECT_TRUE(morph.Draw(shader, -1));
    app.Device().EndScene();
    EXPECT_EQ((std::vector<float>{0.75f, 0.25f, 0, 0}), TweenFactor());
    const VX5VBResource* current = type->GetState(1)->GetCachedStreams()[0]->GetVertexBuffer();
    const VX5VBResource* next = type->GetState(2)->GetCachedStreams()[0]->GetVertexBuffer();
    EXPECT_NE(current, next);
    const std::vector<std::string> streams = Calls(PlatformGraphicsCall::SetStreamSource);
    // Source 0 is the current key frame, 1 the next one and 2 the shared texture coordinates: the
    // one morph stream of the shader takes two sources.
    ASSERT_EQ(3u, streams.size());
    EXPECT_EQ("SetStreamSource 0", streams[0].substr(0, 17));
    EXPECT_EQ("SetStreamSource 1", streams[1].substr(0, 17));
    EXPECT_EQ("SetStreamSource 2", streams[2].substr(0, 17));
    EXPECT_EQ(1u, Calls(PlatformGraphicsCall::SetIndices).size());
    const std::vector<std::string> draws = Calls(PlatformGraphicsCall::DrawIndexedPrimitive);
    // The 3 is the vertex count and the last 1 the face count; between them stands the place in
    // the shared index buffer where this type's indices start.
    const std::string expected =
        "DrawIndexedPrimitive 4 0 0 3 " + std::to_string(type->GetIndexBuffer()->GetBaseOffset()) + " 1";
    // One draw for each of the two passes, while the indices above are set just once for both.
    EXPECT_EQ((std::vector<std::string>{expected, expected}), draws);
    for (const auto& record : app.Device().GetCallLog().GetRecords())
    {
        if (record.call == PlatformGraphicsCall::DrawIndexedPrimitive)
        {
            EXPECT_EQ(PlatformResultOk, record.result) << record.text;
        }
    }
}

TEST_F(VX5EntityMorphMeshTest, ShouldDrawAgainOnlyOnceTheTypeIsCachedAgainAfterAReset)
{
    VX5EntityMorphMesh& morph = Make(States({1.0f, 1.0f}));
    VX5Shader* shader = Shader();
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    EXPECT_TRUE(morph.Draw(shader, -1));
    // Only the type lets go of its uploads. The mesh is kept, answers false meanwhile and draws
    // again without being rebuilt.
    EXPECT_TRUE(type->ReleaseResources()) << "as a device reset does";
    EXPECT_FALSE(type->AreResourcesCached());
    EXPECT_FALSE(morph.Draw(shader, -1)) << "no streams until the type is cached again";
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    EXPECT_TRUE(morph.Draw(shader, -1));
}

TEST_F(VX5EntityMorphMeshTest, ShouldDrawNothingWhileTheNextStateDoesNotExist)
{
    VX5EntityMorphMesh& morph = Make(States({1.0f, 1.0f}));
    VX5Shader* shader = Shader();
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    // The states are 0 and 1, so 2 names none. Unlike a missing current state, this is put right
    // by the next Think, which works out the next state from the current one.
    morph.SetIntProperty(515, 2);
    EXPECT_FALSE(morph.BindStreams(shader));
    morph.Think(10);
    EXPECT_EQ(1u, morph.GetNext());
    EXPECT_TRUE(morph.BindStreams(shader));
}

TEST_F(VX5EntityMorphMeshTest, ShouldNotDrawAnIndexedFormatWithoutIndices)
{
    // Without a primitive format the type takes the indexed triangle list. Caching still succeeds
    // with no index list, so it is BindStreams that has to refuse.
    VX5EntityMorphMesh& morph = Make(
        R"(<numvertices>3</numvertices><morphstate><vertices type="stringlist">0,0,0, 1,0,0, 0,1,0</vertices></morphstate>
<uv1 type="stringlist">0,0, 1,0, 0,1</uv1>)");
    VX5Shader* shader = Shader();
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    EXPECT_EQ(nullptr, type->GetIndexBuffer());
    EXPECT_FALSE(morph.BindStreams(shader));
}
} // namespace
