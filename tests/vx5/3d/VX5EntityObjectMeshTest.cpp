// Tests of the object mesh entity: the layer draw through the passes, binding, the buffer id, bounds
// and the ray test.
#include "vx5/3d/VX5EntityObjectMesh.h"

#include "support/MeshTestApplication.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5SharedIBChunk.h"
#include "vx5/Resources/VX5VBResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Three layers over six faces of a strip of quads along x; face 5 is layer 2's shadow face and
// the mesh's one shadow face.
const std::string Strip = R"(<numfaces>6</numfaces>
<indices type="short" numvals="18">0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7</indices>
<numvertices>8</numvertices>
<numshadowpolys>1</numshadowpolys>
<layer type="stringlist">0, 2, 15, 0, 0, 0</layer>
<layer type="stringlist">6, 2, 15, 0, 0, 0</layer>
<layer type="stringlist">12, 1, 15, 1, 0, 0</layer>
<vertexmap name="position" usage="position" dimensions="3" type="float" numvals="24">0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 2, 0, 0, 2, 1, 0, 3, 0, 0, 3, 1, 0</vertexmap>)";

const std::string Stream =
    R"(<vertexstream><vertexelement type="stringlist">position, position, float3</vertexelement></vertexstream>)";
const std::string Plain = "<pass><culling>none</culling></pass>";
// SetUp puts Plain first and this second, so pass 0 leaves shadow faces out and pass 1 draws them;
// the pass numbers in the layer cases rest on that order.
const std::string WithShadows = "<pass><culling>none</culling><rendershadowpolys>true</rendershadowpolys></pass>";

class VX5EntityObjectMeshTest : public testing::Test
{
protected:
    // Caching has to come before the draws, as it fills the index chunk and the vertex streams
    // that binding uses. The scene is opened last and stays open until TearDown.
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        auto node = app.Definition(Strip);
        type = std::make_unique<VX5EntityObjectMeshType>(&app, node.get());
        shader = app.Shader("strip.shd", "<method>" + Stream + Plain + WithShadows + "</method>");
        ASSERT_NE(nullptr, shader);
        ASSERT_TRUE(type->CacheShaderResources(false, shader));
        mesh = std::make_unique<VX5EntityObjectMesh>(type.get());
        ASSERT_EQ(PlatformResultOk, app.Device().BeginScene());
    }
    void TearDown() override { app.Device().EndScene(); }

    // The draw calls of one Draw of the mesh through the pass (-1 every pass).
    std::vector<std::string> DrawCalls(int32_t pass)
    {
        // Uploads and binds from SetUp or an earlier call are dropped, so the list holds this Draw
        // alone.
        app.Device().GetCallLog().Clear();
        EXPECT_TRUE(mesh->Draw(shader, pass));
        std::vector<std::string> calls;
        for (const auto& record : app.Device().GetCallLog().GetRecords())
            if (record.call == PlatformGraphicsCall::DrawIndexedPrimitive)
                calls.push_back(record.text.substr(record.text.find(' ') + 1));
        return calls;
    }
    // "type base minimum vertices start primitives" of a draw from the index chunk.
    std::string Indexed(uint32_t start, uint32_t faces) const
    {
        // The chunk may start anywhere in the shared buffer, so its base offset is added to the
        // mesh's own first index. The vertex range stays the whole mesh, 8 from 0, even when few
        // layers are drawn.
        return "4 0 0 8 " + std::to_string(type->GetIndexBuffer()->GetBaseOffset() + start) + " " +
               std::to_string(faces);
    }

    // Members are destroyed in reverse order: the mesh, built on a raw pointer to the type, goes
    // before the type, and the application goes last.
    MeshTestApplication app;
    std::unique_ptr<VX5EntityObjectMeshType> type;
    VX5Shader* shader = nullptr;
    std::unique_ptr<VX5EntityObjectMesh> mesh;
};

TEST_F(VX5EntityObjectMeshTest, ShouldStartWithEveryLayer)
{
    EXPECT_EQ(0u, mesh->GetFirstLayer());
    EXPECT_EQ(2u, mesh->GetLastLayer());
    // With no definition there are no layers, and count minus one wraps round from 0 to the
    // largest 32-bit value.
    VX5EntityObjectMeshType bare(&app, nullptr);
    EXPECT_EQ(0xFFFFFFFFu, VX5EntityObjectMesh(&bare).GetLastLayer());
}

// One layer range and pass with the draws expected, in order; an empty list means that Draw
// succeeds but issues no draw call.
struct LayerCase
{
    const char* name;
    uint32_t first;
    uint32_t last;
    int32_t pass;
    // Pairs of (first index, faces).
    std::vector<std::pair<uint32_t, uint32_t>> draws;
};

class VX5EntityObjectMeshLayers : public VX5EntityObjectMeshTest, public testing::WithParamInterface<LayerCase>
{
};

TEST_P(VX5EntityObjectMeshLayers, ShouldDrawTheRangeOfLayersInOneRunEach)
{
    mesh->SetLayerRange(GetParam().first, GetParam().last);
    // The base offset is known only once SetUp has cached the indices, so the expected texts are
    // built here and not in the case table.
    std::vector<std::string> expected;
    for (const auto& [start, faces] : GetParam().draws)
        expected.push_back(Indexed(start, faces));
    EXPECT_EQ(expected, DrawCalls(GetParam().pass));
}

// The full range is one run: 2 + 2 + 1 faces from index 0 make 5, and the shadow face at 12 + 3 =
// 15 extends it to 6. A partial range draws its shadow faces separately: layers 1 and 2 give 3
// faces from index 6, then 1 from 15. Layer 0 has no shadow faces, so pass 1 adds nothing to it. A
// last layer of 3 is past the three layers and draws nothing, not even the layers that exist.
INSTANTIATE_TEST_SUITE_P(
    Ranges, VX5EntityObjectMeshLayers,
    testing::Values(LayerCase{"AllWithoutShadows", 0, 2, 0, {{0, 5}}},
                    LayerCase{"AllWithShadows", 0, 2, 1, {{0, 6}}},
                    LayerCase{"AllInEveryPass", 0, 2, -1, {{0, 5}, {0, 6}}},
                    LayerCase{"TheLastTwo", 1, 2, 0, {{6, 3}}},
                    LayerCase{"TheLastTwoWithShadows", 1, 2, 1, {{6, 3}, {15, 1}}},
                    LayerCase{"TheFirst", 0, 0, 1, {{0, 2}}},
                    LayerCase{"PastTheLayers", 1, 3, 0, {}},
                    LayerCase{"Reversed", 2, 1, 0, {}}),
    [](const testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST_F(VX5EntityObjectMeshTest, ShouldBindTheIndexChunkAndTheStreams)
{
    app.Device().GetCallLog().Clear();
    ASSERT_TRUE(mesh->BindStreams(shader));
    std::vector<PlatformGraphicsCall> calls;
    for (const auto& record : app.Device().GetCallLog().GetRecords())
        calls.push_back(record.call);
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), PlatformGraphicsCall::SetIndices));
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), PlatformGraphicsCall::SetStreamSource));
    EXPECT_EQ(type->GetCachedStreams()[0]->GetVertexBuffer()->GetId(), mesh->GetBufferId());
    // Releasing drops the index chunk and the streams, so the buffer id falls to 0 and binding
    // reports failure.
    type->ReleaseResources();
    EXPECT_EQ(0u, mesh->GetBufferId());
    EXPECT_FALSE(mesh->BindStreams(shader)) << "no index chunk after a release";
}

TEST_F(VX5EntityObjectMeshTest, ShouldAnswerTheTypesBounds)
{
    float bounds[6] = {};
    ASSERT_TRUE(mesh->GetBounds(bounds, false));
    // Bounds hold the minimum and maximum of x, then y, then z. Layer 1 starts at index 6 and uses
    // vertices 2 to 5, so its x runs from 1 to 2; layer 2 adds vertex 6 at x = 3.
    EXPECT_EQ((std::vector<float>{0, 3, 0, 1, 0, 0}), std::vector<float>(bounds, bounds + 6));
    ASSERT_EQ(1u, mesh->GetLayerBounds(1, bounds, false));
    EXPECT_EQ((std::vector<float>{1, 2, 0, 1, 0, 0}), std::vector<float>(bounds, bounds + 6));
    ASSERT_EQ(1u, mesh->GetLayerRangeBounds(1, 2, bounds));
    EXPECT_EQ((std::vector<float>{1, 3, 0, 1, 0, 0}), std::vector<float>(bounds, bounds + 6));
}

struct RayCase
{
    const char* name;
    float scale;
    float offsetX;
    VX5Vector3D origin;
    VX5Vector3D direction;
    bool hit;
};

class VX5EntityObjectMeshRays : public VX5EntityObjectMeshTest, public testing::WithParamInterface<RayCase>
{
};

TEST_P(VX5EntityObjectMeshRays, ShouldTestTheLineThroughTheRayAgainstThePlacedTriangles)
{
    // The matrix starts as the identity and row 3 holds the translation, so a point is scaled
    // first and then moved by offsetX.
    VX5Matrix world;
    world.m[0][0] = world.m[1][1] = world.m[2][2] = GetParam().scale;
    world.m[3][0] = GetParam().offsetX;
    mesh->SetWorldMatrix(world);
    EXPECT_EQ(GetParam().hit, mesh->HitTest(GetParam().origin, GetParam().direction));
}

// The strip lies in the plane z = 0. The ray counts as an endless line, so an origin beyond the
// strip still hits. Scaled maps back to (2.75, 0.75), which lies in face 5, so shadow faces can be
// hit too. At (1.5, 0.5) the line meets the edge shared by faces 2 and 3, so edges count. Scale
// zero shrinks each triangle to a point, and a line within the plane is parallel to them; both
// miss.
INSTANTIATE_TEST_SUITE_P(
    Rays, VX5EntityObjectMeshRays,
    testing::Values(RayCase{"Straight", 1, 0, {1.5f, 0.5f, -5}, {0, 0, 1}, true},
                    RayCase{"PastTheEnd", 1, 0, {3.5f, 0.5f, -5}, {0, 0, 1}, false},
                    RayCase{"BehindTheOrigin", 1, 0, {1.5f, 0.5f, 5}, {0, 0, 1}, true},
                    RayCase{"Moved", 1, 10, {11.5f, 0.5f, -5}, {0, 0, 1}, true},
                    RayCase{"MovedAway", 1, 10, {1.5f, 0.5f, -5}, {0, 0, 1}, false},
                    RayCase{"Scaled", 2, 0, {5.5f, 1.5f, -5}, {0, 0, 1}, true},
                    RayCase{"ScaleZero", 0, 0, {0, 0, -5}, {0, 0, 1}, false},
                    RayCase{"InThePlane", 1, 0, {-1, 0.5f, 0}, {1, 0, 0}, false}),
    [](const testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST_F(VX5EntityObjectMeshTest, ShouldMissWithoutPositionsOrIndices)
{
    // The indices fit three vertices, so the type is accepted; with no vertex map to give
    // positions the ray test answers a miss.
    auto node = app.Definition("<numfaces>1</numfaces><numvertices>3</numvertices>"
                               "<indices type=\"stringlist\">0, 1, 2</indices>");
    VX5EntityObjectMeshType bare(&app, node.get());
    EXPECT_FALSE(VX5EntityObjectMesh(&bare).HitTest(VX5Vector3D(0, 0, -1), VX5Vector3D(0, 0, 1)));
}
} // namespace
