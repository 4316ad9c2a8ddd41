// Tests of the primitive mesh type and its mesh: the definition, the plane build, the upload through
// the vertex maps and the draw through a shader's passes.
#include "vx5/3d/VX5EntityPrimitiveMeshType.h"

#include "support/CallLogTexts.h"
#include "support/MeshTestApplication.h"
#include "vx5/3d/VX5EntityPrimitiveMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5VBResource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Follows a flat shape from its XML definition to the device. The first vertex request builds maps
// of position, texture coordinates and colour in memory; they are then packed into a vertex buffer
// in the order the shader's stream declares, and the mesh draws from the streams its type has
// cached. Maps are built once and outlive a flush, while streams and buffers do not. A mesh holds
// a plain pointer to its type, so the type is declared first.
class VX5EntityPrimitiveMeshTypeTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    std::unique_ptr<VX5EntityPrimitiveMeshType> Type(const std::string& xml)
    {
        const auto node = app.Definition(xml);
        return std::make_unique<VX5EntityPrimitiveMeshType>(&app, node.get());
    }
    // A shader of position, texture coordinates and colour in one stream, with passes passes.
    VX5Shader* Shader(int passes = 1)
    {
        // One vertex of this stream takes 12 bytes of position, 8 of texture coordinates and 4 of
        // colour, 24 in all. The upload test reads the buffer by these offsets, so change both
        // together.
        std::string body = R"(<method><vertexstream>
<vertexelement type="stringlist">position, position, float3</vertexelement>
<vertexelement type="stringlist">texcoord, texcoord, float2</vertexelement>
<vertexelement type="stringlist">color, color, color</vertexelement></vertexstream>)";
        for (int i = 0; i < passes; ++i)
            body += "<pass><culling>none</culling></pass>";
        // With the pass count in the name, shaders of different lengths are different files and
        // can't be mistaken for each other.
        return app.Shader("plane" + std::to_string(passes) + ".shd", body + "</method>");
    }
    std::vector<std::string> Calls(PlatformGraphicsCall which) { return CallTexts(app.Device().GetCallLog(), which); }

    MeshTestApplication app;
};

struct ShapeCase
{
    const char* text;
    uint32_t shape;
};

class VX5EntityPrimitiveMeshTypeShapes : public VX5EntityPrimitiveMeshTypeTest,
                                         public testing::WithParamInterface<ShapeCase>
{
};

TEST_P(VX5EntityPrimitiveMeshTypeShapes, ShouldReadTheShapeNameOfTheDefinitionInAnyCase)
{
    const auto type = Type(std::string("<primitivetype>") + GetParam().text + "</primitivetype>");
    EXPECT_EQ(GetParam().shape, type->GetShape());
    EXPECT_EQ(GetParam().shape, VX5EntityPrimitiveMeshType::ParseShape(GetParam().text));
}

// A name that isn't known, such as cube, falls back to 0, the plane, and raises no error.
INSTANTIATE_TEST_SUITE_P(Names, VX5EntityPrimitiveMeshTypeShapes,
                         testing::Values(ShapeCase{"plane", 0}, ShapeCase{"PLANE", 0}, ShapeCase{"Torus", 1},
                                         ShapeCase{"parabola", 2}, ShapeCase{"wirebox", 3}, ShapeCase{"cube", 0}));

struct ColourCase
{
    const char* xml;
    uint32_t argb;
    float alpha;
};

class VX5EntityPrimitiveMeshTypeColours : public VX5EntityPrimitiveMeshTypeTest,
                                          public testing::WithParamInterface<ColourCase>
{
};

TEST_P(VX5EntityPrimitiveMeshTypeColours, ShouldBakeTheDiffuseColourIntoEveryVertex)
{
    const auto type = Type(GetParam().xml);
    EXPECT_FLOAT_EQ(GetParam().alpha, type->GetDiffuse().a);
    ASSERT_TRUE(type->RequestVertexStream(false, Shader()));
    // The colour is found by its map id, 11, which differs from its usage, 10. It holds one packed
    // value for each of the four vertices.
    const VX5VertexMap* colour = VX5FindVertexMapById(type->GetVertexMaps(), 11);
    ASSERT_NE(nullptr, colour);
    EXPECT_EQ(std::vector<uint32_t>(4, GetParam().argb), colour->GetData());
}

// Without a colour the plane is opaque black, and a missing alpha counts as 1. The colour may be a
// string list, a hex value or numbers parted by spaces. Packing cuts off the fraction, 0.5 * 255 =
// 127.5 giving 7F, though GetDiffuse keeps the exact 0.5.
INSTANTIATE_TEST_SUITE_P(
    Definitions, VX5EntityPrimitiveMeshTypeColours,
    testing::Values(ColourCase{"", 0xFF000000u, 1.0f},
                    ColourCase{R"(<diffuseclr type="stringlist">1, 0, 0</diffuseclr>)", 0xFFFF0000u, 1.0f},
                    ColourCase{R"(<diffuseclr type="stringlist">0, 1, 0, 0.5</diffuseclr>)", 0x7F00FF00u, 0.5f},
                    ColourCase{"<diffuseclr>#0000FF</diffuseclr>", 0xFF0000FFu, 1.0f},
                    ColourCase{"<diffuseclr>0 1 0 0.5</diffuseclr>", 0x7F00FF00u, 0.5f}));

TEST_F(VX5EntityPrimitiveMeshTypeTest, ShouldBuildAUnitSquareStripInTheGroundPlane)
{
    // The definition asks for an indexed list, but building the plane replaces that with a strip,
    // so the format can be relied on only after the first request.
    const auto type = Type("<primitivetype>PLANE</primitivetype><primitiveformat>indexedtrilist</primitiveformat>");
    EXPECT_EQ(VX5EntityMeshType::IndexedTriangleList, type->GetPrimitiveFormat());
    EXPECT_TRUE(type->GetVertexMaps().empty()) << "built at the first request";
    ASSERT_TRUE(type->RequestVertexStream(false, Shader()));
    EXPECT_EQ(VX5EntityMeshType::TriangleStrip, type->GetPrimitiveFormat());
    // A strip makes a triangle from each vertex after the second: four vertices give 4 - 2 = 2
    // triangles without any indices.
    EXPECT_EQ(4u, type->GetVertexCount());
    EXPECT_EQ(2u, type->GetPrimitiveCount());
    const VX5VertexMapList& maps = type->GetVertexMaps();
    ASSERT_EQ(3u, maps.size());
    EXPECT_EQ("position", maps[0]->GetName());
    EXPECT_EQ(1u, maps[0]->GetId());
    EXPECT_EQ(3u, maps[0]->GetDimension());
    EXPECT_EQ("texcoord", maps[1]->GetName());
    EXPECT_EQ(5u, maps[1]->GetUsage());
    EXPECT_EQ("color", maps[2]->GetName());
    EXPECT_EQ(10u, maps[2]->GetUsage());
    // The corners run in a zigzag, two at z = 0.5 and then two at z = -0.5, as a strip needs;
    // going round the square instead would make the triangles overlap and leave a gap.
    const std::vector<float> positions = {-0.5f, 0, 0.5f, 0.5f, 0, 0.5f, -0.5f, 0, -0.5f, 0.5f, 0, -0.5f};
    // k / 3 is the vertex and k % 3 the component, so k = 5 is the z of the second vertex.
    for (uint32_t k = 0; k < 12; ++k)
        EXPECT_EQ(positions[k], maps[0]->GetFloat(k / 3, k % 3)) << k;
    const std::vector<float> uv = {0, 0, 1, 0, 0, 1, 1, 1};
    for (uint32_t k = 0; k < 8; ++k)
        EXPECT_EQ(uv[k], maps[1]->GetFloat(k / 2, k % 2)) << k;
    EXPECT_EQ(nullptr, type->GetIndexBuffer());
}

TEST_F(VX5EntityPrimitiveMeshTypeTest, ShouldUploadTheVerticesInTheShadersLayout)
{
    const auto type = Type(R"(<diffuseclr type="stringlist">1, 0, 0</diffuseclr>)");
    // The names must be set before caching, because the buffer takes its own name from them when
    // it is made.
    type->SetSpec({.className = "primitivemesh", .typeName = "ground"});
    VX5Shader* shader = Shader();
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    EXPECT_TRUE(type->IsCachedForShader(shader));
    ASSERT_EQ(1u, type->GetCachedStreams().size());
    VX5VBResource* buffer = type->GetCachedStreams()[0]->GetVertexBuffer();
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ("primitivemesh|ground", buffer->GetName());
    void* data = nullptr;
    ASSERT_TRUE(buffer->Lock(data));
    float vertex[6] = {};
    std::memcpy(vertex, static_cast<const uint8_t*>(data) + 24, sizeof(vertex)); // the second vertex
    buffer->Unlock();
    EXPECT_EQ(0.5f, vertex[0]);
    EXPECT_EQ(0.5f, vertex[2]);
    EXPECT_EQ(1.0f, vertex[3]);
    uint32_t colour = 0;
    // The sixth float holds the bits of the colour, so they are copied out as an integer and never
    // read as a number.
    std::memcpy(&colour, &vertex[5], 4);
    EXPECT_EQ(0xFFFF0000u, colour);
}

// These names are recognised but have no geometry. The request fails without leaving maps behind,
// and Draw fails too since no stream was cached.
TEST_F(VX5EntityPrimitiveMeshTypeTest, ShouldAnswerFalseForShapesWithoutGeometry)
{
    for (const char* shape : {"torus", "parabola", "wirebox"})
    {
        const auto type = Type(std::string("<primitivetype>") + shape + "</primitivetype>");
        EXPECT_FALSE(type->RequestVertexStream(false, Shader())) << shape;
        EXPECT_TRUE(type->GetVertexMaps().empty());
        VX5EntityPrimitiveMesh mesh(type.get());
        EXPECT_FALSE(mesh.Draw(Shader(), -1)) << shape;
    }
}

TEST_F(VX5EntityPrimitiveMeshTypeTest, ShouldRefuseAMissingShaderAndBuildNothing)
{
    const auto type = Type("");
    EXPECT_FALSE(type->RequestVertexStream(false, nullptr));
    EXPECT_TRUE(type->GetVertexMaps().empty());
    VX5Shader* noMethod = app.Shader("needs9.shd", R"(<method><cap type="stringlist">pixelversion, 9.0</cap><pass/></method><method/>)");
    // The first request with this shader throws and the next answers false, so a caller has to be
    // ready for both. Neither may leave maps behind.
    EXPECT_ANY_THROW(type->RequestVertexStream(false, noMethod));
    EXPECT_FALSE(type->RequestVertexStream(false, noMethod));
    EXPECT_TRUE(type->GetVertexMaps().empty());
}

TEST_F(VX5EntityPrimitiveMeshTypeTest, ShouldUploadAgainAfterAFlushWithTheSameMaps)
{
    const auto type = Type("");
    VX5Shader* shader = Shader();
    ASSERT_TRUE(type->RequestVertexStream(false, shader));
    // The address is kept to show that the same map object is used again, not an equal copy.
    const VX5VertexMap* maps = type->GetVertexMaps()[0].get();
    EXPECT_TRUE(type->FlushVertexStreams());
    EXPECT_TRUE(type->GetCachedStreams().empty());
    // A flush also takes back the cached state for the shader, so Draw needs a new request or
    // caching first.
    EXPECT_FALSE(type->IsCachedForShader(shader));
    ASSERT_TRUE(type->RequestVertexStream(true, shader));
    EXPECT_EQ(maps, type->GetVertexMaps()[0].get()) << "the shape is built once";
    EXPECT_EQ(1u, type->GetCachedStreams().size());
}

TEST_F(VX5EntityPrimitiveMeshTypeTest, ShouldDrawTwoTrianglesAsAStripInEachPass)
{
    const auto type = Type("");
    VX5EntityPrimitiveMesh mesh(type.get());
    VX5Shader* shader = Shader(2);
    EXPECT_FALSE(mesh.Draw(shader, -1)) << "not cached yet";
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    app.Device().GetCallLog().Clear();
    EXPECT_TRUE(mesh.Draw(shader, -1));
    // The stream is set once and serves both passes; only the draw call is repeated.
    EXPECT_EQ(1u, Calls(PlatformGraphicsCall::SetStreamSource).size());
    EXPECT_TRUE(Calls(PlatformGraphicsCall::SetIndices).empty());
    // Type 5 is Direct3D's triangle strip, starting at vertex 0 with two triangles.
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive 5 0 2", "DrawPrimitive 5 0 2"}),
              Calls(PlatformGraphicsCall::DrawPrimitive));
    app.Device().GetCallLog().Clear();
    EXPECT_TRUE(mesh.Draw(shader, 1));
    EXPECT_EQ(1u, Calls(PlatformGraphicsCall::DrawPrimitive).size());
}

TEST_F(VX5EntityPrimitiveMeshTypeTest, ShouldAnswerItsClassIdsAndMakePrimitiveMeshes)
{
    const auto type = Type("");
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("PRIM")));
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("MESH")));
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(type->IsKindOf(VX5FourCC("OBJM")));
    type->IncrementUseCount();
    // The caller owns the entity that CreateEntity returns. Declared after the type, it is
    // destroyed first.
    const std::unique_ptr<VX5EntityBase> mesh(type->CreateEntity());
    EXPECT_NE(nullptr, dynamic_cast<VX5EntityPrimitiveMesh*>(mesh.get()));
}
} // namespace
