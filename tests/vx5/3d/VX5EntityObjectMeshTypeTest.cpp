// Tests of the object mesh type: its definition and the checks on it, the upload of streams and
// indices, the bounds and the definition written back.
#include "vx5/3d/VX5EntityObjectMeshType.h"

#include "support/MeshTestApplication.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5SharedIBChunk.h"
#include "vx5/Resources/VX5VBResource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Four corners of a unit square raised at the far corner; faces 0 and 1 are the square, face 2
// its shadow. Layer 0 holds face 0 and the shadow face, layer 1 face 1.
const std::string Square = R"(<numfaces>3</numfaces>
<indices type="short" numvals="9">0, 1, 2, 2, 1, 3, 0, 1, 3</indices>
<numvertices>4</numvertices>
<numshadowpolys>1</numshadowpolys>
<layer type="stringlist">0, 1, 6, 1, 7, 8</layer>
<layer type="stringlist">3, 1, 9, 0, 0, 0</layer>
<vertexmap name="position" usage="position" dimensions="3" type="float" numvals="12">0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 2</vertexmap>
<vertexmap name="color" usage="color" dimensions="1" type="uint" numvals="4">4278190335, 4278255360, 4294901760, 4294967295</vertexmap>)";

// A vertex of this stream takes 12 bytes of position and 4 of packed colour, 16 in all; the upload
// test finds its values by that stride.
const char* const ColourMethod =
    R"(<method><vertexstream><vertexelement type="stringlist">position, position, float3</vertexelement>
<vertexelement type="stringlist">color, color, color</vertexelement></vertexstream>
<pass><culling>none</culling></pass></method>)";

class VX5EntityObjectMeshTypeTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    // The definition node is local to the helper, so the tests work from what the type took out of
    // it in its constructor. A refused definition throws through here, which the refusal tests
    // catch.
    std::unique_ptr<VX5EntityObjectMeshType> Type(const std::string& xml)
    {
        auto node = app.Definition(xml);
        return std::make_unique<VX5EntityObjectMeshType>(&app, node.get());
    }
    VX5Shader* ColourShader() { return app.Shader("colour.shd", ColourMethod); }

    MeshTestApplication app;
};

TEST_F(VX5EntityObjectMeshTypeTest, ShouldReadItsCountsIndicesLayersAndMaps)
{
    auto type = Type(Square);
    EXPECT_EQ(3u, type->GetFaceCount());
    EXPECT_EQ(4u, type->GetVertexCount());
    EXPECT_EQ(1u, type->GetShadowFaceCount());
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 0, 1, 3}), type->GetIndices());
    ASSERT_EQ(2u, type->GetLayers().size());
    const VX5ObjectMeshLayer& first = type->GetLayers()[0];
    // The six numbers of a layer are kept in the order written; the last two, 7 and 8, are carried
    // along unchanged so that the definition can be written back in full.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 6, 1, 7, 8}),
              (std::vector<int32_t>{first.firstIndex, first.faceCount, first.firstShadowIndex, first.shadowFaceCount,
                                    first.extra[0], first.extra[1]}));
    ASSERT_EQ(2u, type->GetVertexMaps().size());
    // Square gives its maps no id attribute, so this id is worked out from how the map is
    // described.
    EXPECT_EQ(11u, type->GetVertexMaps()[1]->GetId());
    // The type answers to two kinds, so code that asks for MESH accepts it as well as code that
    // asks for OBJM.
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("OBJM")));
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("MESH")));
    EXPECT_FALSE(type->IsKindOf(VX5FourCC("SPRM")));
}

TEST_F(VX5EntityObjectMeshTypeTest, ShouldTakeNumFacesOverNumPolys)
{
    // A face count without an index list is accepted; a list is measured against the count only
    // when there is one.
    EXPECT_EQ(12u, Type("<numpolys>12</numpolys>")->GetFaceCount());
    EXPECT_EQ(5u, Type("<numpolys>12</numpolys><numfaces>5</numfaces>")->GetFaceCount());
    // A null definition gives an empty type and no exception.
    VX5EntityObjectMeshType empty(&app, nullptr);
    EXPECT_EQ(0u, empty.GetFaceCount());
    EXPECT_TRUE(empty.GetLayers().empty());
}

// The id of the first map tells which source was read: 6 for the texcoord map of the case, 1 for
// the older vertices list.
struct MapCase
{
    const char* name;
    const char* maps;
    size_t kept;
    uint32_t firstId;
};

class VX5EntityObjectMeshTypeMaps : public VX5EntityObjectMeshTypeTest,
                                    public testing::WithParamInterface<MapCase>
{
};

TEST_P(VX5EntityObjectMeshTypeMaps, ShouldKeepOnlyMapsOfTheVertexCountElseReadTheOlderLists)
{
    // The older lists fit two vertices (6, 6 and 4 values) and are present in every case, so there
    // is always something to fall back on.
    auto type = Type(std::string("<numvertices>2</numvertices>") + GetParam().maps +
                     R"(<vertices type="stringlist">1, 2, 3, 4, 5, 6</vertices>)"
                     R"(<normals type="stringlist">0, 1, 0, 0, 1, 0</normals><uv1 type="stringlist">0, 0, 1, 1</uv1>)");
    // Asserted, since the next check indexes the first map.
    ASSERT_EQ(GetParam().kept, type->GetVertexMaps().size());
    EXPECT_EQ(GetParam().firstId, type->GetVertexMaps()[0]->GetId());
}

// A map is kept when it names a usage and its values make up the vertex count: 4 values of 2
// dimensions are 2 vertices, but 9 values of 3 are 3. Zero dimensions cannot give a count. Such
// maps are dropped without an exception, and when none is left the three older lists become three
// maps. One good map is enough to leave the older lists unread.
INSTANTIATE_TEST_SUITE_P(
    Definitions, VX5EntityObjectMeshTypeMaps,
    testing::Values(
        MapCase{"OneRightMap",
                R"(<vertexmap name="texcoord" usage="texcoord" dimensions="2" type="float" numvals="4">0, 0, 1, 1</vertexmap>)",
                1, 6},
        MapCase{"WrongCount",
                R"(<vertexmap name="normal" usage="normal" dimensions="3" type="float" numvals="9">0, 0, 0, 0, 0, 0, 0, 0, 0</vertexmap>)",
                3, 1},
        MapCase{"ZeroDimensions",
                R"(<vertexmap name="normal" usage="normal" dimensions="0" type="float" numvals="6">0, 0, 0, 0, 0, 0</vertexmap>)",
                3, 1},
        MapCase{"NoUsage", R"(<vertexmap name="normal" dimensions="3" type="float" numvals="6">0, 0, 0, 0, 0, 0</vertexmap>)",
                3, 1},
        MapCase{"None", "", 3, 1}),
    [](const testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

// The message is compared in full, so the count, position or layer number it reports is tested
// along with the refusal.
struct RefusalCase
{
    const char* name;
    const char* xml;
    const wchar_t* message;
};

class VX5EntityObjectMeshTypeRefusals : public VX5EntityObjectMeshTypeTest,
                                        public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(VX5EntityObjectMeshTypeRefusals, ShouldRefuseDefinitionsThatDoNotFitWhatTheyHold)
{
    // The constructor itself throws, so a definition that does not fit never yields a type.
    EXPECT_EQ(GetParam().message, ThrownMessage([&] { Type(GetParam().xml); }));
}

// 715827883 faces would need 2147483649 indices, more than the largest signed 32-bit number,
// 2147483647. The index 65535 has to be read as unsigned; as a signed 16-bit value it would be -1.
// Layer 1 wants indices 3 to 5 where only 0 to 2 exist. A shadow run of one face from -3 ends at
// 0, so a check of its end alone would let it through. The short vertex map meets the count rule
// with its numvals of 6 but holds 3 values, which is an error and not a reason to drop it.
INSTANTIATE_TEST_SUITE_P(
    Definitions, VX5EntityObjectMeshTypeRefusals,
    testing::Values(
        RefusalCase{"NegativeFaces", "<numfaces>-1</numfaces>", L"Object mesh definition has a bad count: numfaces -1."},
        RefusalCase{"TooManyFaces", "<numpolys>715827883</numpolys>",
                    L"Object mesh definition has a bad count: numpolys 715827883."},
        RefusalCase{"NegativeVertices", "<numvertices>-3</numvertices>",
                    L"Object mesh definition has a bad count: numvertices -3."},
        RefusalCase{"MoreShadowFacesThanFaces", "<numfaces>1</numfaces><numshadowpolys>2</numshadowpolys>",
                    L"Object mesh definition has a bad count: numshadowpolys 2."},
        RefusalCase{"ShortIndexList",
                    R"(<numfaces>2</numfaces><numvertices>3</numvertices><indices type="stringlist">0, 1, 2, 0</indices>)",
                    L"Error loading definition. \"indices\" holds 4 values, 6 wanted."},
        RefusalCase{"IndexPastTheVertices",
                    R"(<numfaces>1</numfaces><numvertices>3</numvertices><indices type="stringlist">0, 1, 3</indices>)",
                    L"Object mesh index out of range: 3 at position 2 (vertices 3)."},
        RefusalCase{"IndexAboveTheSignedRange",
                    R"(<numfaces>1</numfaces><numvertices>3</numvertices><indices type="short" numvals="3">0, 1, 65535</indices>)",
                    L"Object mesh index out of range: 65535 at position 2 (vertices 3)."},
        RefusalCase{"LayerPastTheIndices",
                    R"(<numfaces>1</numfaces><numvertices>3</numvertices><indices type="stringlist">0, 1, 2</indices>
<layer type="stringlist">0, 1, 0, 0, 0, 0</layer><layer type="stringlist">3, 1, 0, 0, 0, 0</layer>)",
                    L"Object mesh layer 1 runs past the indices."},
        RefusalCase{"NegativeLayerStart", R"(<numfaces>1</numfaces><layer type="stringlist">0, 1, -3, 1, 0, 0</layer>)",
                    L"Object mesh layer 0 runs past the indices."},
        RefusalCase{"ShortOlderList", R"(<numvertices>2</numvertices><vertices type="stringlist">1, 2, 3, 4</vertices>)",
                    L"Error loading definition. \"vertices\" holds 4 values, 6 wanted."},
        RefusalCase{"ShortVertexMap",
                    R"(<numvertices>2</numvertices><vertexmap name="position" usage="position" dimensions="3" type="stringlist" numvals="6">1, 2, 3</vertexmap>)",
                    L"Error loading vertex map data."}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(VX5EntityObjectMeshTypeTest, ShouldUploadStreamsAndIndicesOncePerShader)
{
    auto type = Type(Square);
    VX5Shader* shader = ColourShader();
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    ASSERT_EQ(1u, type->GetCachedStreams().size());
    VX5VBResource* buffer = type->GetCachedStreams()[0]->GetVertexBuffer();
    // Four vertices of 16 bytes.
    EXPECT_EQ(4u * 16u, buffer->GetSize());
    void* data = nullptr;
    ASSERT_TRUE(buffer->Lock(data));
    float corner[3];
    uint32_t colour = 0;
    // Vertex 3 starts at 3 x 16 = 48, and its colour follows the 12 bytes of position, at 60. It
    // is the one corner with z = 2, so a wrong stride or element order would show.
    std::memcpy(corner, static_cast<const uint8_t*>(data) + 48, sizeof(corner));
    std::memcpy(&colour, static_cast<const uint8_t*>(data) + 60, sizeof(colour));
    buffer->Unlock();
    EXPECT_EQ(2.0f, corner[2]);
    EXPECT_EQ(4294967295u, colour);
    VX5SharedIBChunk* indices = type->GetIndexBuffer();
    ASSERT_NE(nullptr, indices);
    EXPECT_EQ(9u, indices->GetCount());
    ASSERT_TRUE(indices->Lock(data));
    // The indices are 16 bits wide, so nine of them are the 18 bytes copied.
    std::vector<uint16_t> uploaded(9);
    std::memcpy(uploaded.data(), data, 18);
    indices->Unlock();
    EXPECT_EQ(type->GetIndices(), uploaded);
    // Caching again for the same shader has to succeed without new buffers, which the unchanged
    // pointers show.
    EXPECT_TRUE(type->CacheShaderResources(false, shader));
    EXPECT_EQ(buffer, type->GetCachedStreams()[0]->GetVertexBuffer());
    EXPECT_EQ(indices, type->GetIndexBuffer());
    // From here on the type no longer holds the buffers, so the pointers taken above are not used
    // again.
    EXPECT_TRUE(type->ReleaseResources());
    EXPECT_EQ(nullptr, type->GetIndexBuffer());
    EXPECT_TRUE(type->GetCachedStreams().empty());
    EXPECT_EQ(9u, type->GetIndices().size()) << "the host copy stays";
}

TEST_F(VX5EntityObjectMeshTypeTest, ShouldNotCacheWithoutIndicesAShaderOrADevice)
{
    // One face is declared but no index list is given, so there is nothing to put into an index
    // chunk.
    auto noIndices = Type(R"(<numfaces>1</numfaces><numvertices>1</numvertices>
<vertexmap name="position" usage="position" dimensions="3" type="float" numvals="3">0, 0, 0</vertexmap>)");
    EXPECT_FALSE(noIndices->CacheShaderResources(false, ColourShader()));
    // Square caches with a shader in the upload test, so the null shader is what makes this call
    // fail.
    auto square = Type(Square);
    EXPECT_FALSE(square->CacheShaderResources(false, nullptr));
    // Without an application there is no device to reach, and the request has to answer false even
    // with a usable shader.
    VX5EntityObjectMeshType detached(nullptr, nullptr);
    EXPECT_FALSE(detached.RequestVertexStream(false, ColourShader()));
}

TEST_F(VX5EntityObjectMeshTypeTest, ShouldAnswerAndCacheTheBoundsOfThePositions)
{
    auto type = Type(Square);
    float bounds[6] = {};
    // A null output is answered with 0; a result of 1 means that the bounds were written.
    EXPECT_EQ(0u, type->GetBounds(nullptr, true));
    ASSERT_EQ(1u, type->GetBounds(bounds, true));
    EXPECT_EQ((std::vector<float>{0, 1, 0, 1, 0, 2}), std::vector<float>(bounds, bounds + 6));
    // The cached answer stays even when the data changes.
    const_cast<VX5VertexMap&>(*type->GetVertexMaps()[0]).SetFloat(3, 2, 9.0f);
    // If the positions were read again, the changed z would make this maximum 9.
    ASSERT_EQ(1u, type->GetBounds(bounds, false));
    EXPECT_EQ(2.0f, bounds[5]);
    // A mesh without vertices still returns 1, so the result alone does not tell a caller that the
    // box is usable; a minimum above the maximum does.
    auto empty = Type("<numvertices>0</numvertices>");
    ASSERT_EQ(1u, empty->GetBounds(bounds, false));
    EXPECT_GT(bounds[0], bounds[1]) << "the inverted box";
}

TEST_F(VX5EntityObjectMeshTypeTest, ShouldAnswerTheBoundsOfLayersAndRanges)
{
    auto type = Type(Square);
    float bounds[6] = {};
    // Layer 0 draws vertices 0, 1 and 2, which lie at z = 0. Its shadow face uses vertex 3 at z =
    // 2, yet the maximum stays 0: shadow faces do not count towards the bounds of a layer.
    ASSERT_EQ(1u, type->GetLayerBounds(0, bounds, true));
    EXPECT_EQ((std::vector<float>{0, 1, 0, 1, 0, 0}), std::vector<float>(bounds, bounds + 6));
    // Face 1 uses vertices 2, 1 and 3, so the raised corner brings the z maximum to 2.
    ASSERT_EQ(1u, type->GetLayerBounds(1, bounds, false));
    EXPECT_EQ((std::vector<float>{0, 1, 0, 1, 0, 2}), std::vector<float>(bounds, bounds + 6));
    ASSERT_EQ(1u, type->GetLayerRangeBounds(0, 1, bounds));
    EXPECT_EQ((std::vector<float>{0, 1, 0, 1, 0, 2}), std::vector<float>(bounds, bounds + 6));
    // A reversed range holds no layers and gives the inverted box, with no exception.
    ASSERT_EQ(1u, type->GetLayerRangeBounds(1, 0, bounds));
    EXPECT_GT(bounds[0], bounds[1]);
    // The class and type names in the messages below come from this spec.
    type->SetSpec(VX5EntitySpec{.className = "objectmesh", .typeName = "square"});
    EXPECT_EQ(L"Cannot calculate bounds for undefined layer. (2, objectmesh, square)",
              ThrownMessage([&] { type->GetLayerBounds(2, bounds, false); }));
    // The range starts at a layer that exists but ends at one that does not; it is refused and the
    // message names the missing layer.
    EXPECT_EQ(L"Cannot calculate bounds for undefined layer. (2, objectmesh, square)",
              ThrownMessage([&] { type->GetLayerRangeBounds(0, 2, bounds); }));
}

TEST_F(VX5EntityObjectMeshTypeTest, ShouldAnswerTheWholeMeshForLayerZeroWithoutLayersAndRefuseWithoutIndices)
{
    // Layer 0 of a mesh without layers stands for the whole mesh, so the box runs over both
    // vertices, from (0, 0, 0) to (3, 4, 5).
    auto layerless = Type(R"(<numvertices>2</numvertices><vertices type="stringlist">0, 0, 0, 3, 4, 5</vertices>)");
    float bounds[6] = {};
    ASSERT_EQ(1u, layerless->GetLayerBounds(0, bounds, false));
    EXPECT_EQ((std::vector<float>{0, 3, 0, 4, 0, 5}), std::vector<float>(bounds, bounds + 6));
    // The layer needs 3 indices and one face allows 3, so the constructor accepts it although no
    // list is given. The lack matters only when layer bounds have to look up vertices.
    auto unindexed = Type(R"(<numfaces>1</numfaces><layer type="stringlist">0, 1, 0, 0, 0, 0</layer>)");
    unindexed->SetSpec(VX5EntitySpec{.className = "objectmesh", .typeName = "bare"});
    EXPECT_EQ(L"Indices must be cached to calculate layer bounds. (objectmesh bare)",
              ThrownMessage([&] { unindexed->GetLayerBounds(0, bounds, false); }));
}

TEST_F(VX5EntityObjectMeshTypeTest, ShouldWriteADefinitionThatReadsBackEqual)
{
    auto type = Type(Square);
    type->SetSpec(VX5EntitySpec{.className = "objectmesh", .typeName = "square"});
    std::ostringstream written;
    // With an empty name the writer takes the type name from the spec; a name passed in replaces
    // it, as the last check of this test shows.
    type->WriteDefinition(written, "");
    const std::string text = written.str();
    // Position 0 ties the match to the start of the text, which fixes the order of the head:
    // class, type, vertex count, then the layers.
    EXPECT_EQ(0u, text.find("<entity>\n\t<class>objectmesh</class>\n\t<type>square</type>\n\n"
                            "\t<numvertices>4</numvertices>\n\n"
                            "\t<layer type=\"stringlist\">0, 1, 6, 1, 7, 8</layer>\n"));
    EXPECT_NE(std::string::npos, text.find("\t<numshadowpolys>1</numshadowpolys>\n"));
    // Nine 16-bit indices are 18 bytes, which base64 turns into 24 characters without padding;
    // numvals counts the indices, not the bytes.
    EXPECT_NE(std::string::npos, text.find("<indices type=\"short\" encoding=\"base64\" numvals=\"9\">AAABAAIAAgABAAMAAAABAAMA</indices>"));
    auto node = app.Definition(text);
    // FirstChild has to come first: it moves the node to the entity that CurrentChild then hands
    // to the constructor.
    ASSERT_TRUE(node->FirstChild("entity"));
    auto again = std::make_unique<VX5EntityObjectMeshType>(&app, node->CurrentChild());
    EXPECT_EQ(type->GetFaceCount(), again->GetFaceCount());
    EXPECT_EQ(type->GetVertexCount(), again->GetVertexCount());
    EXPECT_EQ(type->GetShadowFaceCount(), again->GetShadowFaceCount());
    EXPECT_EQ(type->GetIndices(), again->GetIndices());
    // Equal sizes are asserted because the loop indexes both lists with one counter; the vertex
    // maps below need the same.
    ASSERT_EQ(type->GetLayers().size(), again->GetLayers().size());
    for (size_t k = 0; k < type->GetLayers().size(); ++k)
    {
        const VX5ObjectMeshLayer& a = type->GetLayers()[k];
        const VX5ObjectMeshLayer& b = again->GetLayers()[k];
        EXPECT_EQ((std::vector<int32_t>{a.firstIndex, a.faceCount, a.firstShadowIndex, a.shadowFaceCount, a.extra[0],
                                        a.extra[1]}),
                  (std::vector<int32_t>{b.firstIndex, b.faceCount, b.firstShadowIndex, b.shadowFaceCount, b.extra[0],
                                        b.extra[1]}));
    }
    ASSERT_EQ(type->GetVertexMaps().size(), again->GetVertexMaps().size());
    for (size_t k = 0; k < type->GetVertexMaps().size(); ++k)
    {
        const VX5VertexMap& a = *type->GetVertexMaps()[k];
        const VX5VertexMap& b = *again->GetVertexMaps()[k];
        EXPECT_EQ(a.GetName(), b.GetName());
        EXPECT_EQ(a.GetId(), b.GetId());
        EXPECT_EQ(a.GetUsage(), b.GetUsage());
        EXPECT_EQ(a.GetDimension(), b.GetDimension());
        // The stored values have to match exactly, so a float that lost precision on its way
        // through the text would fail here.
        EXPECT_EQ(a.GetData(), b.GetData());
    }
    std::ostringstream named;
    type->WriteDefinition(named, "copy");
    EXPECT_NE(std::string::npos, named.str().find("<type>copy</type>"));
}
TEST_F(VX5EntityObjectMeshTypeTest, ShouldWriteIdsAndKindsThatTheNamesAloneWouldLose)
{
    // "uv" alone reads back as a position map, and packed colours under another name as floats.
    auto type = Type(R"(<numvertices>1</numvertices>
<vertexmap id="6" name="uv" usage="texcoord" dimensions="2" type="float" numvals="2">0.25, 0.75</vertexmap>
<vertexmap id="12" name="tint" usage="color" dimensions="1" type="uint" numvals="1">4278190335</vertexmap>)");
    std::ostringstream written;
    type->WriteDefinition(written, "maps");
    // The written text is checked as well as the result of reading it, since the id and type
    // attributes are what keep this map from being taken for another.
    EXPECT_NE(std::string::npos, written.str().find(R"(<vertexmap id="12" name="tint" usage="color" dimensions="1" type="uint")"));
    auto node = app.Definition(written.str());
    ASSERT_TRUE(node->FirstChild("entity"));
    VX5EntityObjectMeshType again(&app, node->CurrentChild());
    ASSERT_EQ(2u, again.GetVertexMaps().size());
    EXPECT_EQ(6u, again.GetVertexMaps()[0]->GetId());
    // This is the second component of vertex 0, which is right only if the map comes back with two
    // float dimensions.
    EXPECT_EQ(0.75f, again.GetVertexMaps()[0]->GetFloat(0, 1));
    EXPECT_EQ(12u, again.GetVertexMaps()[1]->GetId());
    // The stored word must be the same 32 bits; the number converted to a float would be stored as
    // different ones.
    EXPECT_EQ(4278190335u, again.GetVertexMaps()[1]->GetData()[0]);
}
} // namespace
