// Tests of the loft mesh: its path and range, the ring walk with its mitres and caps, the band
// indices, the upload through the vertex maps and the draw through the headless device.
#include "vx5/3d/VX5EntityLoftMesh.h"

#include "support/CallLogTexts.h"
#include "support/MeshTestApplication.h"
#include "vx5/2d/VX5LineSegment3D.h"
#include "vx5/3d/VX5EntityLoftMeshType.h"
#include "vx5/3d/VX5LoftBuilder.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A closed square profile of side 2 standing on the path, with a cap of two triangles.
std::string Definition(const std::string& options = "")
{
    return options + R"(<numvertices>4</numvertices><profile>)"
                     R"(<vertices type="float" numvals="8">-1, 0, 1, 0, 1, 2, -1, 2</vertices>)"
                     R"(<texcoords type="float" numvals="4">0, 0.25, 0.5, 0.75</texcoords>)"
                     R"(<capindices type="short" numvals="6">0, 1, 2, 0, 2, 3</capindices>)"
                     R"(<captexcoords type="float" numvals="8">0.5, 0, 0.625, 0, 0.75, 0, 0.875, 0</captexcoords>)"
                     R"(</profile>)";
}

std::unique_ptr<VX5PathSegment3D> Line(float x1, float y1, float x2, float y2)
{
    auto line = std::make_unique<VX5LineSegment3D>();
    line->SetPoints(x1, y1, 0.0f, x2, y2, 0.0f);
    return line;
}

class VX5EntityLoftMeshTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        // A pool of 16-bit indices for the index chunks.
        ASSERT_TRUE(app.GetResourceManager()->CreateSharedIB(65536 * 4));
    }

    std::unique_ptr<VX5EntityLoftMeshType> Type(const std::string& xml = Definition())
    {
        auto node = app.Definition(xml);
        return std::make_unique<VX5EntityLoftMeshType>(&app, node.get());
    }
    // The wall of a closed square of side 100 around the origin's corner.
    static void SquarePath(VX5EntityLoftMesh& mesh)
    {
        mesh.AddPathSegment(Line(0, 0, 100, 0));
        mesh.AddPathSegment(Line(100, 0, 100, 100));
        mesh.AddPathSegment(Line(100, 100, 0, 100));
        mesh.AddPathSegment(Line(0, 100, 0, 0));
    }
    VX5Shader* Shader(bool shadowPass = false)
    {
        const std::string name = shadowPass ? "loftshadow.shd" : "loft.shd";
        return app.Shader(name, R"(<method><vertexstream>)"
                                R"(<vertexelement type="stringlist">position, position, float3</vertexelement>)"
                                R"(<vertexelement type="stringlist">normal, normal, float3</vertexelement>)"
                                R"(<vertexelement type="stringlist">texcoord, texcoord, float2</vertexelement>)"
                                R"(</vertexstream><pass><culling>none</culling></pass>)" +
                                    std::string(shadowPass ? "<pass><rendershadowpolys>true</rendershadowpolys></pass>" : "") +
                                    "</method>");
    }
    static VX5Vector3D Value(const VX5EntityLoftMesh& mesh, size_t map, uint32_t vertex)
    {
        const VX5VertexMap& values = *mesh.GetVertexMaps()[map];
        return {values.GetFloat(vertex, 0), values.GetFloat(vertex, 1),
                values.GetDimension() > 2 ? values.GetFloat(vertex, 2) : 0.0f};
    }
    static void ExpectNear(const VX5Vector3D& expected, const VX5Vector3D& actual, const std::string& where)
    {
        EXPECT_NEAR(expected.x, actual.x, 1e-4f) << where;
        EXPECT_NEAR(expected.y, actual.y, 1e-4f) << where;
        EXPECT_NEAR(expected.z, actual.z, 1e-4f) << where;
    }
    std::vector<std::string> Calls(PlatformGraphicsCall which) { return CallTexts(app.Device().GetCallLog(), which); }

    MeshTestApplication app;
};

TEST_F(VX5EntityLoftMeshTest, ShouldChainItsSegmentsAndMarkChangesDirty)
{
    auto type = Type();
    VX5EntityLoftMesh mesh(type.get());
    EXPECT_FALSE(mesh.HasPath());
    EXPECT_FALSE(mesh.IsDirty());
    EXPECT_EQ(0.0f, mesh.GetPathLength());
    mesh.SetFullRange();
    EXPECT_FALSE(mesh.IsDirty()) << "the same range";
    SquarePath(mesh);
    EXPECT_TRUE(mesh.IsDirty());
    ASSERT_TRUE(mesh.HasPath());
    EXPECT_EQ(400.0f, mesh.GetPathLength());
    EXPECT_EQ(300.0f, mesh.GetPath()->next->next->next->pathOffset);
    EXPECT_EQ(mesh.GetPath()->next->next, mesh.GetPath()->next->next->next->prev);
    mesh.SetFullRange();
    EXPECT_EQ(0.0f, mesh.GetStart());
    EXPECT_EQ(400.0f, mesh.GetEnd());
}

TEST_F(VX5EntityLoftMeshTest, ShouldKeepItsDirtyFlagWhenTheRangeDoesNotChange)
{
    auto type = Type();
    VX5EntityLoftMesh mesh(type.get());
    SquarePath(mesh);
    mesh.SetFullRange();
    ASSERT_TRUE(mesh.CacheGeometry(false, Shader()));
    EXPECT_FALSE(mesh.IsDirty());
    mesh.SetRange(0.0f, 400.0f);
    EXPECT_FALSE(mesh.IsDirty());
    mesh.SetRange(0.0f, 200.0f);
    EXPECT_TRUE(mesh.IsDirty());
    mesh.SetDirty();
    EXPECT_TRUE(mesh.IsDirty());
}

struct WallCase
{
    const char* options;
    float start;
    float end;
    uint32_t vertices;
    uint32_t triangles;
    uint32_t shadowTriangles;
};

class VX5EntityLoftMeshWalls : public VX5EntityLoftMeshTest, public testing::WithParamInterface<WallCase>
{
};

TEST_P(VX5EntityLoftMeshWalls, ShouldMakeTheRingsBandsAndCapsOfTheRange)
{
    const WallCase& c = GetParam();
    auto type = Type(Definition(c.options));
    VX5EntityLoftMesh mesh(type.get());
    SquarePath(mesh);
    mesh.SetRange(c.start, c.end);
    ASSERT_TRUE(mesh.CacheGeometry(false, Shader()));
    EXPECT_EQ(c.vertices, mesh.GetVertexCount());
    EXPECT_EQ(c.triangles, mesh.GetTriangleCount());
    EXPECT_EQ(c.shadowTriangles, mesh.GetShadowTriangleCount());
    ASSERT_EQ(c.triangles * 3u, mesh.GetIndices().size());
    EXPECT_LT(*std::max_element(mesh.GetIndices().begin(), mesh.GetIndices().end()), mesh.GetVertexCount());
    ASSERT_EQ(6u, mesh.GetVertexMaps().size());
    const std::vector<std::string> names = {"position", "normal", "binormal", "tangent", "texcoord", "shadownormal"};
    for (size_t k = 0; k < names.size(); ++k)
    {
        EXPECT_EQ(names[k], mesh.GetVertexMaps()[k]->GetName());
        EXPECT_EQ(10u * 8u, mesh.GetVertexMaps()[k]->GetVertexCount()) << "room for (2 x 4 + 2) rings";
    }
    EXPECT_EQ(mesh.GetVertexMaps()[1]->GetData(), mesh.GetVertexMaps()[5]->GetData());
    ASSERT_NE(nullptr, mesh.GetIndexBuffer());
    EXPECT_EQ(c.triangles * 3u, mesh.GetIndexBuffer()->GetCount());
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, VX5EntityLoftMeshWalls,
    testing::Values(
        // The whole loop: a start and an end ring per segment, one side band each, shadow bands
        // of steps 2, 1, 2, 1, ... (4 x 8 + 4 x 16).
        WallCase{"", 0.0f, 400.0f, 64, 128, 96}, WallCase{"", 0.0f, 1000.0f, 64, 128, 96},
        // Half of it: a cap, rings at 0, 100 (two), 200 (two), 200 and a cap; three side bands,
        // shadow bands of steps 1, 2, 1, 2, 1, 2, 1 (4 x 16 + 3 x 8), two cap triangles each.
        WallCase{"", 0.0f, 200.0f, 64, 116, 88},
        // An open profile has two triangles fewer in each side and each step-1 band.
        WallCase{"<open>true</open>", 0.0f, 400.0f, 64, 112, 88},
        // numsubdivisions changes nothing.
        WallCase{"<numsubdivisions>5</numsubdivisions>", 0.0f, 400.0f, 64, 128, 96},
        // A range that ends before it starts: a cap, a ring and a cap, no end cap beyond them.
        WallCase{"", 150.0f, 50.0f, 24, 2 + 8 + 16 + 8, 24}));

TEST_F(VX5EntityLoftMeshTest, ShouldMitreARightAngleJointAlongTheMeanOfTheTwoNormals)
{
    auto type = Type();
    VX5EntityLoftMesh mesh(type.get());
    SquarePath(mesh);
    mesh.SetFullRange();
    ASSERT_TRUE(mesh.CacheGeometry(false, Shader()));
    // Ring 0 starts the first segment (along path x), mitred against the last one (along -y):
    // the point (1, 0) of the profile goes sqrt(2) along the diagonal, to path (1, 1).
    ExpectNear({1, 0, 1}, Value(mesh, 0, 2), "point 1, first copy");
    ExpectNear({1, 0, 1}, Value(mesh, 0, 3), "point 1, second copy");
    ExpectNear({-1, 0, -1}, Value(mesh, 0, 0), "point 0");
    ExpectNear({1, 2, 1}, Value(mesh, 0, 4), "point 2");
    // Ring 1 ends the first segment at path (100, 0), mitred against the second (along y).
    ExpectNear({1, 0, 99}, Value(mesh, 0, 8 + 2), "ring 1, point 1");
    // The first copy of a point takes the normal of the edge before it, the second its own
    // edge's, turned onto the path: the bottom edge's (0, 1) faces up.
    ExpectNear({0, 1, 0}, Value(mesh, 1, 2), "point 1, the bottom edge's normal");
    ExpectNear({-1, 0, 0}, Value(mesh, 1, 3), "point 1, the right edge's normal");
}

TEST_F(VX5EntityLoftMeshTest, ShouldLeaveAStraightContinuationUnmitred)
{
    auto type = Type();
    VX5EntityLoftMesh mesh(type.get());
    mesh.AddPathSegment(Line(0, 0, 0, 50));
    mesh.AddPathSegment(Line(0, 50, 0, 100));
    mesh.SetRange(0.0f, 100.0f);
    ASSERT_TRUE(mesh.CacheGeometry(false, Shader()));
    EXPECT_EQ(4u * 8u, mesh.GetVertexCount());
    // Along path y the normal is path (-1, 0): the point (1, 0) of the profile sits at path x -1,
    // at both ends of the joint.
    ExpectNear({50, 0, -1}, Value(mesh, 0, 8 + 2), "end ring of the first segment");
    ExpectNear({50, 0, -1}, Value(mesh, 0, 16 + 2), "start ring of the second");
    EXPECT_NEAR(50.0f / 500.0f, Value(mesh, 4, 8 + 2).y, 1e-6f) << "v runs with the path distance";
    EXPECT_EQ(0.25f, Value(mesh, 4, 8 + 2).x);
}

TEST_F(VX5EntityLoftMeshTest, ShouldGiveTheCapsTheirOwnTextureCoordinatesAndFaceAlongThePath)
{
    auto type = Type(Definition("<texturelength>4</texturelength>"));
    VX5EntityLoftMesh mesh(type.get());
    mesh.AddPathSegment(Line(0, 0, 100, 0));
    mesh.SetRange(10.0f, 90.0f);
    ASSERT_TRUE(mesh.CacheGeometry(false, Shader()));
    EXPECT_EQ(4u * 8u, mesh.GetVertexCount()) << "cap, ring at 10, ring at 90, cap";
    // Point 1 of the profile is (1, 0): cap coordinates (0.625, 1 / 4).
    EXPECT_EQ(0.625f, Value(mesh, 4, 2).x);
    EXPECT_EQ(0.25f, Value(mesh, 4, 2).y);
    ExpectNear({0, 0, -1}, Value(mesh, 1, 2), "the start cap faces back along the path");
    ExpectNear({0, 0, 1}, Value(mesh, 1, 24 + 2), "the end cap faces on");
    ExpectNear({0, 1, 0}, Value(mesh, 3, 2), "cap tangent");
    EXPECT_EQ((std::vector<uint16_t>{0, 2, 4, 0, 4, 6}),
              std::vector<uint16_t>(mesh.GetIndices().begin(), mesh.GetIndices().begin() + 6));
}

TEST_F(VX5EntityLoftMeshTest, ShouldStopTheRingsWhereSixteenBitIndicesEnd)
{
    auto type = Type();
    auto path = Line(0, 0, 1, 0);
    for (int k = 1; k < 5000; ++k)
        path->Append(Line(static_cast<float>(k), 0, static_cast<float>(k + 1), 0));
    VX5LoftBuilder builder(*type->GetProfiles().front(), false, 500.0f);
    ASSERT_TRUE(builder.Build(*path, 0.0f, 5000.0f));
    // Two rings of eight vertices per segment: 4096 segments fill the 65536 vertices.
    EXPECT_EQ(65536u, builder.GetVertexCount());
    EXPECT_EQ(8192u, builder.GetRingCount());
    EXPECT_EQ(65536u, builder.AccessMaps().front()->GetVertexCount());
    EXPECT_EQ(65535u, *std::max_element(builder.AccessIndices().begin(), builder.AccessIndices().end()));
}

TEST_F(VX5EntityLoftMeshTest, ShouldRefuseToBuildWithoutWhatTheSweepNeeds)
{
    auto bare = Type("");
    VX5EntityLoftMesh withoutProfile(bare.get());
    SquarePath(withoutProfile);
    withoutProfile.SetFullRange();
    EXPECT_FALSE(withoutProfile.CacheGeometry(false, Shader()));
    auto type = Type();
    VX5EntityLoftMesh mesh(type.get());
    EXPECT_FALSE(mesh.CacheGeometry(false, Shader())) << "no path";
    SquarePath(mesh);
    mesh.SetRange(500.0f, 600.0f);
    EXPECT_FALSE(mesh.CacheGeometry(false, nullptr)) << "no shader";
    EXPECT_FALSE(mesh.CacheGeometry(false, Shader())) << "a range beyond the path makes no ring";
    EXPECT_TRUE(mesh.IsDirty());
    mesh.SetFullRange();
    EXPECT_TRUE(mesh.CacheGeometry(false, Shader()));
}

TEST_F(VX5EntityLoftMeshTest, ShouldUploadOnceAndAgainOnlyWhatWasLetGo)
{
    auto type = Type();
    VX5EntityLoftMesh mesh(type.get());
    SquarePath(mesh);
    mesh.SetFullRange();
    VX5Shader* shader = Shader();
    ASSERT_TRUE(mesh.CacheGeometry(false, shader));
    ASSERT_EQ(1u, mesh.GetCachedStreams().size());
    const VX5SharedIBChunk* indices = mesh.GetIndexBuffer();
    EXPECT_EQ(80u * 32u, mesh.GetCachedStreams().front()->GetVertexBuffer()->GetSize()) << "80 vertices of 32 bytes";
    ASSERT_TRUE(mesh.CacheGeometry(false, shader));
    EXPECT_EQ(indices, mesh.GetIndexBuffer());
    EXPECT_TRUE(mesh.ReleaseGeometry());
    EXPECT_TRUE(mesh.GetCachedStreams().empty());
    EXPECT_FALSE(mesh.GetIndexBuffer()->IsCached());
    ASSERT_TRUE(mesh.CacheGeometry(false, shader));
    EXPECT_TRUE(mesh.GetIndexBuffer()->IsCached());
    EXPECT_EQ(1u, mesh.GetCachedStreams().size());
    EXPECT_FALSE(mesh.IsDirty());
}

TEST_F(VX5EntityLoftMeshTest, ShouldDrawTheWallWithoutItsShadowBandsUnlessThePassAsksForThem)
{
    auto type = Type();
    VX5EntityLoftMesh mesh(type.get());
    SquarePath(mesh);
    mesh.SetFullRange();
    VX5Shader* shader = Shader(true);
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    ASSERT_TRUE(mesh.CacheGeometry(false, shader));
    app.Device().GetCallLog().Clear();
    EXPECT_TRUE(mesh.Draw(shader, -1));
    const std::string base = std::to_string(mesh.GetIndexBuffer()->GetBaseOffset());
    EXPECT_EQ((std::vector<std::string>{"DrawIndexedPrimitive 4 0 0 64 " + base + " 32",
                                        "DrawIndexedPrimitive 4 0 0 64 " + base + " 128"}),
              Calls(PlatformGraphicsCall::DrawIndexedPrimitive));
    mesh.ReleaseGeometry();
    EXPECT_FALSE(mesh.Draw(shader, -1)) << "no streams to bind";
}
} // namespace
