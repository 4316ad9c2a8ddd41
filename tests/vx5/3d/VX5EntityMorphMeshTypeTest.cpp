// Tests of the morph mesh type: the definition with its checked counts, the state lookups, and the
// upload of the key frames, the shared maps and the indices for a shader.
#include "vx5/3d/VX5EntityMorphMeshType.h"

#include "support/MeshTestApplication.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5EntityMorphMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5VBResource.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A morph stream of positions and normals and a plain stream of texture coordinates.
const char* const MorphMethod = R"(<method><vertexstream morphstream="true">
<vertexelement type="stringlist">position, position, float3</vertexelement>
<vertexelement type="stringlist">normal, normal, float3</vertexelement></vertexstream>
<vertexstream><vertexelement type="stringlist">texcoord, texcoord, float2</vertexelement></vertexstream>
<pass><culling>none</culling></pass></method>)";

// One triangle in two key frames: the second moves every vertex up by 1.
const char* const Triangle = R"(<animlength>1</animlength><numvertices>3</numvertices>
<morphstate><duration>0.5</duration><name>Open</name>
<vertices type="stringlist">0,0,0, 1,0,0, 0,1,0</vertices><normals type="stringlist">0,0,1, 0,0,1, 0,0,1</normals></morphstate>
<morphstate><duration>0.5</duration>
<vertices type="stringlist">0,1,0, 1,1,0, 0,2,0</vertices><normals type="stringlist">0,0,1, 0,0,1, 0,0,1</normals></morphstate>
<numfaces>1</numfaces><indices type="stringlist">0, 1, 2</indices><uv1 type="stringlist">0,0, 1,0, 0,1</uv1>)";

// Loads morph mesh types from definition text and reads back what they upload. No mesh is made
// here: the type alone holds the maps, the cached streams of each key frame, the shared streams
// and the index buffer.
class VX5EntityMorphMeshTypeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        // The uploads place the indices in this shared buffer, so it is created before any test
        // caches a type.
        ASSERT_TRUE(app.GetResourceManager()->CreateSharedIB(1024));
    }

    // An exception from the type's constructor passes straight through to the caller, which the
    // tests of bad definitions rely on. The use count is left alone, so a test that creates a mesh
    // has to take the use itself.
    std::unique_ptr<VX5EntityMorphMeshType> Load(const std::string& xml)
    {
        auto node = app.Definition(xml);
        auto type = std::make_unique<VX5EntityMorphMeshType>(&app, node.get());
        type->SetSpec(VX5EntitySpec{.className = "morphmesh", .typeName = "flap"});
        return type;
    }
    // The method is selected here, before the shader is handed to the type, and the null check
    // guards that call.
    VX5Shader* Shader()
    {
        VX5Shader* shader = app.Shader("morph.shd", MorphMethod);
        EXPECT_TRUE(shader != nullptr && shader->SelectMethod());
        return shader;
    }
    // The floats a record's buffer holds.
    static std::vector<float> Contents(const VX5CachedVertexStream& record)
    {
        VX5VBResource* buffer = record.GetVertexBuffer();
        std::vector<float> values;
        void* data = nullptr;
        EXPECT_TRUE(buffer->Lock(data));
        const auto* floats = static_cast<const float*>(data);
        // The length comes from the buffer, so comparing with an expected vector checks the
        // upload's size too: three vertices of six floats are 72 bytes, which gives 18 values. The
        // copy is made before Unlock, while the pointer is still valid.
        values.assign(floats, floats + buffer->GetSize() / 4);
        buffer->Unlock();
        return values;
    }

    MeshTestApplication app;
};

TEST_F(VX5EntityMorphMeshTypeTest, ShouldReadTheKeyFramesTheSharedMapAndTheIndices)
{
    auto type = Load(Triangle);
    EXPECT_EQ(3u, type->GetNumVertices());
    EXPECT_EQ(1u, type->GetNumFaces());
    EXPECT_EQ(1.0f, type->GetAnimLength());
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2}), type->GetIndices());
    ASSERT_EQ(2u, type->GetNumStates());
    const VX5MorphState& open = *type->GetState(0);
    EXPECT_EQ("Open", open.GetName());
    EXPECT_EQ(0.5f, open.GetDuration());
    // The two lists of a key frame become maps in a fixed order, positions (id 1) before normals
    // (id 4).
    ASSERT_EQ(2u, open.GetVertexMaps().size());
    EXPECT_EQ(1u, open.GetVertexMaps()[0]->GetId());
    EXPECT_EQ(4u, open.GetVertexMaps()[1]->GetId());
    // Vertex 0, value 1 is the y of the first vertex, which the second key frame has moved from 0
    // to 1.
    EXPECT_EQ(1.0f, type->GetState(1)->GetVertexMaps()[0]->GetFloat(0, 1));
    ASSERT_EQ(1u, type->GetVertexMaps().size());
    // The "uv1" list becomes a map of the type itself and not of a key frame: all states share it.
    EXPECT_EQ(6u, type->GetVertexMaps()[0]->GetId());
    EXPECT_EQ(5u, type->GetVertexMaps()[0]->GetUsage());
    EXPECT_EQ(2u, type->GetVertexMaps()[0]->GetDimension());
    // An index past the last state answers null, so callers can look up a state number without
    // checking it first.
    EXPECT_EQ(nullptr, type->GetState(2));
}

TEST_F(VX5EntityMorphMeshTypeTest, ShouldBeOfItsClassIds)
{
    VX5EntityMorphMeshType type(&app, nullptr);
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("MORM")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("MESH")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(type.IsKindOf(VX5FourCC("SKEL")));
    // The use is taken before the mesh is created, as the mesh returns one when it goes. Being
    // declared after the type, the mesh is destroyed before it.
    type.IncrementUseCount();
    std::unique_ptr<VX5EntityBase> mesh(type.CreateEntity());
    EXPECT_NE(nullptr, dynamic_cast<VX5EntityMorphMesh*>(mesh.get()));
}

TEST_F(VX5EntityMorphMeshTypeTest, ShouldTakeTheFaceCountFromNumPolysWithoutNumFaces)
{
    // The indices run backwards, so the check below also shows that their order is kept.
    auto type = Load(
        R"(<numvertices>3</numvertices><numpolys>1</numpolys><indices type="stringlist">2,1,0</indices>)");
    EXPECT_EQ(1u, type->GetNumFaces());
    EXPECT_EQ((std::vector<uint16_t>{2, 1, 0}), type->GetIndices());
}

TEST_F(VX5EntityMorphMeshTypeTest, ShouldPreferVertexMapsToTheListsAndDropMapsOfAnotherVertexCount)
{
    // A map's vertex count is "numvals" divided by "dimensions" and has to equal "numvertices",
    // here 2. The position map has 6 / 3 = 2 and stays; the normal map has 9 / 3 = 3 and the
    // texcoord map 2 / 2 = 1, so both are dropped.
    auto type = Load(R"(<numvertices>2</numvertices>
<morphstate><vertexmap name="position" dimensions="3" usage="position" numvals="6" type="stringlist">1,2,3, 4,5,6</vertexmap>
<vertexmap name="normal" dimensions="3" usage="normal" numvals="9" type="stringlist">0,0,1, 0,0,1, 0,0,1</vertexmap>
<vertices type="stringlist">9,9,9, 9,9,9</vertices></morphstate>
<vertexmap name="texcoord" dimensions="2" usage="texcoord" numvals="2" type="stringlist">0.5,0.5</vertexmap>
<uv1 type="stringlist">0,0, 1,1</uv1>)");
    const VX5MorphState& state = *type->GetState(0);
    ASSERT_EQ(1u, state.GetVertexMaps().size()) << "the three-vertex normal map is dropped, the list unread";
    // Vertex 1 starts with 4 in the map and with 9 in the list, so this value tells which of the
    // two was used.
    EXPECT_EQ(4.0f, state.GetVertexMaps()[0]->GetFloat(1, 0));
    ASSERT_EQ(1u, type->GetVertexMaps().size()) << "the one-vertex map is dropped: uv1 is read";
    // The "uv1" list gives 1 here, where the dropped map held only 0.5.
    EXPECT_EQ(1.0f, type->GetVertexMaps()[0]->GetFloat(1, 1));
}

struct BadDefinitionCase
{
    const char* name;
    const char* xml;
    const wchar_t* message;
};

// Uses WithParamInterface and not TestWithParam because the fixture is a testing::Test already;
// the other class would bring in that base a second time.
class VX5EntityMorphMeshTypeBadDefinitions : public VX5EntityMorphMeshTypeTest,
                                             public testing::WithParamInterface<BadDefinitionCase>
{
};

TEST_P(VX5EntityMorphMeshTypeBadDefinitions, ShouldRefuseCountsTheDataDoesNotBackUp)
{
    // The whole message is compared, so the element named and both numbers in it are part of what
    // is checked.
    EXPECT_EQ(GetParam().message, ThrownMessage([&] { Load(GetParam().xml); }));
}

// The wanted numbers follow from the counts: 3 values per vertex for "vertices" and "normals", 2
// for "uv1" and 3 indices per face, so 3 vertices want 9 values and 2 faces want 6 indices. With 3
// vertices the valid indices are 0 to 2, so the 3 in place 2 is refused. Formats without indices
// are checked against the vertices directly: 2 faces of a triangle list need 6, and a strip needs
// two more vertices than it has faces, so 4.
INSTANTIATE_TEST_SUITE_P(
    Counts, VX5EntityMorphMeshTypeBadDefinitions,
    testing::Values(
        BadDefinitionCase{"NegativeVertexCount", "<numvertices>-3</numvertices>",
                          L"Error loading definition. \"numvertices\" is negative (-3)."},
        BadDefinitionCase{"NegativeFaceCount", "<numvertices>3</numvertices><numpolys>-1</numpolys>",
                          L"Error loading definition. \"numpolys\" is negative (-1)."},
        BadDefinitionCase{
            "ShortVertices",
            R"(<numvertices>3</numvertices><morphstate><vertices type="stringlist">0,0,0, 1,0,0</vertices></morphstate>)",
            L"Error loading definition. \"vertices\" holds 6 values, 9 wanted."},
        BadDefinitionCase{
            "ShortNormals",
            R"(<numvertices>1</numvertices><morphstate><normals type="stringlist">0,0</normals></morphstate>)",
            L"Error loading definition. \"normals\" holds 2 values, 3 wanted."},
        BadDefinitionCase{"ShortTextureCoordinates",
                          R"(<numvertices>2</numvertices><uv1 type="stringlist">0,0,1</uv1>)",
                          L"Error loading definition. \"uv1\" holds 3 values, 4 wanted."},
        BadDefinitionCase{
            "ShortIndices",
            R"(<numvertices>3</numvertices><numfaces>2</numfaces><indices type="stringlist">0,1,2</indices>)",
            L"Error loading definition. \"indices\" holds 3 values, 6 wanted."},
        BadDefinitionCase{
            "IndexPastTheVertices",
            R"(<numvertices>3</numvertices><numfaces>1</numfaces><indices type="stringlist">0,1,3</indices>)",
            L"Error loading definition. Index 2 names vertex 3 of 3."},
        BadDefinitionCase{
            "MoreTrianglesThanVertices",
            "<primitiveformat>trilist</primitiveformat><numvertices>5</numvertices><numfaces>2</numfaces>",
            L"Error loading definition. 2 faces need more than the 5 vertices given."},
        BadDefinitionCase{
            "StripPastItsVertices",
            "<primitiveformat>strip</primitiveformat><numvertices>3</numvertices><numfaces>2</numfaces>",
            L"Error loading definition. 2 faces need more than the 3 vertices given."}),
    [](const testing::TestParamInfo<BadDefinitionCase>& info) { return std::string(info.param.name); });

TEST_F(VX5EntityMorphMeshTypeTest, ShouldAcceptAnUnindexedFormatWhoseFacesFit)
{
    // The exact limit: a strip of 2 faces needs 2 + 2 = 4 vertices. No indices are given, and none
    // are asked for with this format.
    auto type =
        Load("<primitiveformat>strip</primitiveformat><numvertices>4</numvertices><numfaces>2</numfaces>");
    EXPECT_EQ(2u, type->GetNumFaces());
}

// The run end is the index of the last state in the run, not the one after it.
struct LookupCase
{
    const char* name;
    uint32_t state;
    uint32_t runEnd;
};

class VX5EntityMorphMeshTypeLookups : public VX5EntityMorphMeshTypeTest,
                                      public testing::WithParamInterface<LookupCase>
{
};

// A run is the named state together with the unnamed states that follow it, up to the next name or
// the last state. Names are compared without regard to case.
TEST_P(VX5EntityMorphMeshTypeLookups, ShouldFindANamedStateAndTheEndOfItsRun)
{
    // States: (unnamed) (unnamed) Walk (unnamed) (unnamed) Run
    auto type = Load("<morphstate/><morphstate/><morphstate><name>Walk</name></morphstate><morphstate/>"
                     "<morphstate/><morphstate><name>Run</name></morphstate>");
    ASSERT_EQ(6u, type->GetNumStates());
    EXPECT_EQ(GetParam().state, type->FindState(GetParam().name));
    EXPECT_EQ(GetParam().runEnd, type->FindStateRunEnd(GetParam().name));
}

// "walk" is state 2 and its run takes in the unnamed 3 and 4, ending before "Run" at 5, which is
// the last state and so its own end. "swim" is not found and gives 0xFFFFFFFF as its state, yet
// its run end is 1: an unknown name gets the run of unnamed states at the front, here 0 and 1.
INSTANTIATE_TEST_SUITE_P(Names, VX5EntityMorphMeshTypeLookups,
                         testing::Values(LookupCase{"walk", 2, 4}, LookupCase{"RUN", 5, 5},
                                         LookupCase{"swim", 0xFFFFFFFFu, 1}));

TEST_F(VX5EntityMorphMeshTypeTest, ShouldAnswerNoStateForAnUnknownNameWhenTheFirstStateIsNamed)
{
    // With a name on state 0 there is no unnamed run at the front to fall back on, so an unknown
    // name gets 0xFFFFFFFF here too.
    auto type = Load("<morphstate><name>a</name></morphstate><morphstate/>");
    EXPECT_EQ(0xFFFFFFFFu, type->FindStateRunEnd("b"));
    EXPECT_EQ(1u, type->FindStateRunEnd("A"));
}

TEST_F(VX5EntityMorphMeshTypeTest, ShouldUploadEachKeyFrameTheSharedMapAndTheIndices)
{
    auto type = Load(Triangle);
    VX5Shader* shader = Shader();
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    for (uint32_t index = 0; index < 2; ++index)
    {
        const VX5MorphState& state = *type->GetState(index);
        // The shader has one morph stream, so each state holds one record of its own; the plain
        // stream is cached once, on the type.
        ASSERT_EQ(1u, state.GetCachedStreams().size());
        // The key frames differ only in y, so this value shows that each state was filled from its
        // own maps and not from its neighbour's.
        const float y = index == 0 ? 0.0f : 1.0f;
        EXPECT_EQ((std::vector<float>{0, y, 0, 0, 0, 1, 1, y, 0, 0, 0, 1, 0, y + 1, 0, 0, 0, 1}),
                  Contents(*state.GetCachedStreams()[0]))
            << "state " << index;
    }
    ASSERT_EQ(1u, type->GetCachedStreams().size());
    // The coordinates (0,0), (1,0) and (0,1) one after the other, two floats to a vertex.
    EXPECT_EQ((std::vector<float>{0, 0, 1, 0, 0, 1}), Contents(*type->GetCachedStreams()[0]));
    ASSERT_NE(nullptr, type->GetIndexBuffer());
    ASSERT_TRUE(type->GetIndexBuffer()->IsCached());
    EXPECT_EQ(3u, type->GetIndexBuffer()->GetCount());
    void* data = nullptr;
    ASSERT_TRUE(type->GetIndexBuffer()->Lock(data));
    // The indices are 16 bits wide; the three are copied out while the lock is held.
    uint16_t indices[3] = {};
    std::memcpy(indices, data, sizeof(indices));
    type->GetIndexBuffer()->Unlock();
    EXPECT_EQ(0, indices[0]);
    EXPECT_EQ(1, indices[1]);
    EXPECT_EQ(2, indices[2]);
    EXPECT_FALSE(type->IsCachedForShader(shader)) << "morph meshes keep no shader list";
}

TEST_F(VX5EntityMorphMeshTypeTest, ShouldLetEveryUploadGoOnFlush)
{
    auto type = Load(Triangle);
    ASSERT_TRUE(type->CacheShaderResources(false, Shader()));
    // A flush empties the streams of each state, the shared streams and the index buffer. The maps
    // and the index list stay in the type, so the caching below fills everything again without the
    // definition.
    EXPECT_TRUE(type->FlushVertexStreams());
    EXPECT_TRUE(type->GetState(0)->GetCachedStreams().empty());
    EXPECT_TRUE(type->GetState(1)->GetCachedStreams().empty());
    EXPECT_TRUE(type->GetCachedStreams().empty());
    EXPECT_EQ(nullptr, type->GetIndexBuffer());
    ASSERT_TRUE(type->CacheShaderResources(true, Shader()));
    EXPECT_EQ(1u, type->GetState(1)->GetCachedStreams().size());
    EXPECT_NE(nullptr, type->GetIndexBuffer());
}

TEST_F(VX5EntityMorphMeshTypeTest, ShouldNotUploadWithoutAShaderOrKeyFrameData)
{
    auto type = Load(Triangle);
    // A null shader is answered with false and not with an exception.
    EXPECT_FALSE(type->RequestVertexStream(false, nullptr));
    // The state has a duration but no vertex data at all. Zero fill covers an element whose map is
    // missing, but not a state without a single map.
    auto empty = Load("<numvertices>3</numvertices><morphstate><duration>1</duration></morphstate>");
    EXPECT_FALSE(empty->RequestVertexStream(false, Shader()))
        << "a key frame without maps cannot fill a morph stream";
    // An application on which Init was not called. It is declared before the type that points to
    // it and so outlives it; the shader still comes from the fixture's own application.
    VX5App bare;
    VX5EntityMorphMeshType headless(&bare, nullptr);
    EXPECT_FALSE(headless.RequestVertexStream(false, Shader()));
}
} // namespace
