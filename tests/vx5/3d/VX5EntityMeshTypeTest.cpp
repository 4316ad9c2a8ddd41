// Tests of the mesh type: the definition, the caching steps and the upload of vertex maps into a
// shader's vertex streams.
#include "vx5/3d/VX5EntityMeshType.h"

#include "support/MeshTestApplication.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5VertexStaging.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5VBResource.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Checks a mesh type on a test application: what it reads from a definition, how its cached
// answers follow CacheShaderResources and ReleaseResources, and which floats CacheVertexStreams
// writes. The upload tests select a shader method with one stream of two elements, put vertex maps
// into the fixture's list, upload and read the buffer back. Maps and cached records live in the
// fixture, so a second Upload within a test meets the records of the first. The last test drives
// the static staging block directly.
const char* const PositionNormalMethod =
    R"(<method><vertexstream><vertexelement type="stringlist">position, position, float3</vertexelement>
<vertexelement type="stringlist">normal, normal, float3</vertexelement></vertexstream>
<pass><culling>none</culling></pass></method>)";

class VX5EntityMeshTypeTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test works on an application
    // whose Init did not answer 1.
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    // Selects the method as well, because Upload passes on the streams of the selection. The null
    // check comes first so that SelectMethod is not called through a null pointer.
    VX5Shader* StreamShader()
    {
        VX5Shader* shader = app.Shader("streams.shd", PositionNormalMethod);
        EXPECT_TRUE(shader != nullptr && shader->SelectMethod());
        return shader;
    }
    // A position map of count vertices (x = vertex number, y = 10 x, z = 100 x).
    static std::unique_ptr<VX5VertexMap> Positions(uint32_t count)
    {
        // The last two arguments are the values per vertex and the number of vertices.
        auto map = std::make_unique<VX5VertexMap>("position", 1, 0, 3, count);
        // Vertex 1 becomes 1, 10, 100. Vertex 0 is all zeros, so only vertices from 1 on tell
        // uploaded positions from zero fill.
        for (uint32_t v = 0; v < count; ++v)
            for (uint32_t k = 0; k < 3; ++k)
                map->SetFloat(v, k, static_cast<float>(v) * (k == 0 ? 1.0f : k == 1 ? 10.0f : 100.0f));
        return map;
    }
    // The floats the record's buffer holds.
    static std::vector<float> Contents(const VX5CachedVertexStream& record, uint32_t floats)
    {
        // The buffer must hold at least this many floats, since 4 bytes for each are copied out of
        // the lock.
        std::vector<float> values(floats);
        void* data = nullptr;
        EXPECT_TRUE(record.GetVertexBuffer()->Lock(data));
        std::memcpy(values.data(), data, 4u * floats);
        record.GetVertexBuffer()->Unlock();
        return values;
    }

    // Uploads the fixture's maps into the shader's streams of the selection.
    bool Upload(VX5Shader* shader, uint8_t morph)
    {
        return VX5EntityMeshType::CacheVertexStreams(&app, shader->GetStreams(), cached, maps, morph, "mesh");
    }

    // Declared first and so destroyed last: the cached records and the maps go while the
    // application still exists.
    MeshTestApplication app;
    VX5VertexMapList maps;
    VX5CachedVertexStreamList cached;
};

struct FormatCase
{
    const char* text;
    uint32_t format;
};

class VX5EntityMeshTypeFormats : public testing::TestWithParam<FormatCase>
{
};

TEST_P(VX5EntityMeshTypeFormats, ShouldReadThePrimitiveFormatIgnoringCase)
{
    EXPECT_EQ(GetParam().format, VX5EntityMeshType::ParsePrimitiveFormat(GetParam().text));
}

// An unknown word and the empty text both give 0, the same number as "indexedtrilist", so a caller
// cannot tell the fallback from a format that was asked for.
INSTANTIATE_TEST_SUITE_P(Texts, VX5EntityMeshTypeFormats,
                         testing::Values(FormatCase{"indexedtrilist", 0}, FormatCase{"TriList", 1},
                                         FormatCase{"strip", 2}, FormatCase{"Fan", 3},
                                         FormatCase{"INDEXEDLINELIST", 4}, FormatCase{"linelist", 5},
                                         FormatCase{"quads", 0}, FormatCase{"", 0}));

TEST_F(VX5EntityMeshTypeTest, ShouldReadItsFormatAndParametersFromTheDefinition)
{
    auto node = app.Definition(R"(<primitiveformat>Fan</primitiveformat><floatparam type="stringlist">Glow, 0.5</floatparam>)");
    VX5EntityMeshType type(&app, node.get());
    EXPECT_EQ(3u, type.GetPrimitiveFormat());
    EXPECT_EQ(1u, type.GetParams().GetCount());
    // A null node is accepted and leaves the type with format 0.
    VX5EntityMeshType plain(&app, nullptr);
    EXPECT_EQ(0u, plain.GetPrimitiveFormat());
    EXPECT_TRUE(plain.IsKindOf(VX5FourCC("MESH")));
    EXPECT_TRUE(plain.IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(plain.IsKindOf(VX5FourCC("SPRM")));
}

TEST_F(VX5EntityMeshTypeTest, ShouldRefuseTheOldCachingEntry)
{
    VX5EntityMeshType type(&app, nullptr);
    EXPECT_EQ(L"Old cacheresources function called on mesh. New shader version should be used instead.",
              ThrownMessage([&] { type.CacheResources(0); }));
}

TEST_F(VX5EntityMeshTypeTest, ShouldCacheForAShaderAndReleaseEverything)
{
    VX5EntityMeshType type(&app, nullptr);
    VX5Shader* shader = StreamShader();
    ASSERT_TRUE(type.CacheShaderResources(false, shader));
    EXPECT_TRUE(type.IsShaderCached());
    EXPECT_TRUE(type.IsCachedForShader(shader));
    EXPECT_TRUE(type.AreResourcesCached());
    // One release turns all three answers back to false, including the one for the particular
    // shader.
    EXPECT_TRUE(type.ReleaseResources());
    EXPECT_FALSE(type.IsShaderCached());
    EXPECT_FALSE(type.IsCachedForShader(shader));
    EXPECT_FALSE(type.AreResourcesCached());
}

TEST_F(VX5EntityMeshTypeTest, ShouldAnswerTrueWithoutStreamsAndFalseWithoutMaps)
{
    // With no stream to fill the answer is true even though there are no maps; with a stream and
    // no maps it is false and no record is left behind.
    const std::vector<std::unique_ptr<VX5VertexStream>> none;
    EXPECT_TRUE(VX5EntityMeshType::CacheVertexStreams(&app, none, cached, maps, 0, "mesh"));
    VX5Shader* shader = StreamShader();
    EXPECT_FALSE(Upload(shader, 0));
    EXPECT_TRUE(cached.empty());
}

TEST_F(VX5EntityMeshTypeTest, ShouldUploadElementsWithoutAMapAsZeros)
{
    VX5Shader* shader = StreamShader();
    maps.push_back(Positions(2));
    ASSERT_TRUE(Upload(shader, 0));
    ASSERT_EQ(1u, cached.size());
    // Two vertices of six floats (position and normal) at 4 bytes each make 48 bytes.
    EXPECT_EQ(48u, cached[0]->GetVertexBuffer()->GetSize());
    // The elements are interleaved per vertex: three position values, then three normal values,
    // which stay 0 because no normal map was given.
    const std::vector<float> expected{0, 0, 0, 0, 0, 0, 1, 10, 100, 0, 0, 0};
    EXPECT_EQ(expected, Contents(*cached[0], 12));
    EXPECT_TRUE(VX5EntityMeshType::AreStreamsReady(shader->GetStreams(), cached, 0));
}

TEST_F(VX5EntityMeshTypeTest, ShouldZeroFillMapsShorterOrNarrowerThanTheStream)
{
    VX5Shader* shader = StreamShader();
    maps.push_back(Positions(2));
    // Normals for one vertex only, and two values where the element takes three.
    auto normals = std::make_unique<VX5VertexMap>("normal", 4, 0, 2, 1);
    normals->SetFloat(0, 0, 7.0f);
    normals->SetFloat(0, 1, 8.0f);
    maps.push_back(std::move(normals));
    ASSERT_TRUE(Upload(shader, 0));
    // Vertex 0 takes 7 and 8 and gets 0 for the third value the map lacks. Vertex 1 lies past the
    // end of the normal map, so its whole normal is 0.
    const std::vector<float> expected{0, 0, 0, 7, 8, 0, 1, 10, 100, 0, 0, 0};
    EXPECT_EQ(expected, Contents(*cached[0], 12));
}

TEST_F(VX5EntityMeshTypeTest, ShouldNotUploadAStreamThatIsCachedAlready)
{
    VX5Shader* shader = StreamShader();
    maps.push_back(Positions(2));
    ASSERT_TRUE(Upload(shader, 0));
    VX5VBResource* first = cached[0]->GetVertexBuffer();
    // Changes the source after the upload: a second write would put 5 where the buffer holds 0.
    maps[0]->SetFloat(0, 0, 5.0f);
    ASSERT_TRUE(Upload(shader, 0));
    ASSERT_EQ(1u, cached.size());
    EXPECT_EQ(first, cached[0]->GetVertexBuffer());
    EXPECT_EQ(0.0f, Contents(*cached[0], 1)[0]) << "not written again";
    // Morph streams are not selected by the plain selector and the other way round.
    EXPECT_TRUE(Upload(shader, 1));
    EXPECT_EQ(1u, cached.size());
}

TEST_F(VX5EntityMeshTypeTest, ShouldGrowTheStagingBlockOnlyPastItsCapacity)
{
    // Starts without a block. The capacity is static and outlives a release, so the test reads it
    // instead of expecting a fixed number.
    app.Shaders().ReleaseAll();
    EXPECT_FALSE(VX5VertexStaging::IsAllocated());
    const uint32_t before = VX5VertexStaging::GetCapacity();
    ASSERT_NE(nullptr, VX5VertexStaging::Reserve(1));
    EXPECT_EQ(before, VX5VertexStaging::GetCapacity());
    // A request for exactly the capacity still fits and must not grow the block.
    ASSERT_NE(nullptr, VX5VertexStaging::Reserve(before));
    EXPECT_EQ(before, VX5VertexStaging::GetCapacity());
    ASSERT_NE(nullptr, VX5VertexStaging::Reserve(before + 1));
    // Growth goes to twice the request, not twice the old capacity: from 100, asking for 101 would
    // give 202.
    EXPECT_EQ(2 * (before + 1), VX5VertexStaging::GetCapacity());
    app.Shaders().ReleaseAll();
    EXPECT_FALSE(VX5VertexStaging::IsAllocated());
    EXPECT_EQ(2 * (before + 1), VX5VertexStaging::GetCapacity()) << "the capacity stays";
}
} // namespace
