// Tests of the terrain patch: its map record and the checks on it, edge heights, vertex maps, the ray
// test, device objects and the mesh built from the triangle trees.
#include "vx5/3d/VX5EntityTerrainPatch.h"

#include "support/LittleEndianBytes.h"
#include "support/MeshTestApplication.h"
#include "support/TerrainPatchTestSupport.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// A patch type of W x H samples with heights h(i, j) = 10 i + j and splat 0.
class PatchTypeFixture
{
public:
    explicit PatchTypeFixture(VX5App* application = nullptr, uint32_t width = 3, uint32_t height = 3)
        : type(application, nullptr)
    {
        type.SetGrid(SmallGrid(width, height));
        std::vector<int32_t> heights;
        // Heights go in row by row with i running fastest, so sample (i, j) sits at j x width + i.
        // In the default 3 x 3 patch (2, 1) holds 21 and (1, 2) holds 12, so swapped indices show
        // up.
        for (uint32_t j = 0; j < height; ++j)
            for (uint32_t i = 0; i < width; ++i)
                heights.push_back(static_cast<int32_t>(10 * i + j));
        type.SetHeights(heights, width, height);
        // One byte per sample here, while the map record packs two samples into a byte. The cast
        // keeps the product out of 32-bit arithmetic.
        type.SetSplat(std::vector<uint8_t>(static_cast<size_t>(width) * height, 0));
    }

    VX5EntityTerrainPatchType type;
};

// The patch record: layers (3 slots, mask, start, count), indices, vertex keys.
std::vector<uint8_t> Record(int8_t layerCount, const std::vector<VX5TerrainPatchLayer>& layers,
                            const std::vector<uint16_t>& indices, const std::vector<uint16_t>& keys)
{
    // The count is written as given and not compared with layers.size(), so the two arguments must
    // agree for a readable record. One layer, six indices and four keys take 1 + 11 + 4 + 12 + 4 +
    // 8 = 40 bytes.
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(layerCount)};
    for (const VX5TerrainPatchLayer& layer : layers)
    {
        bytes.insert(bytes.end(), layer.slots.begin(), layer.slots.end());
        // A layer takes 3 + 4 + 2 + 2 = 11 bytes. The mask keeps 32 bits, while start and count
        // are cut to their low 16 bits.
        AppendLE32(bytes, layer.slotMask);
        AppendLE16(bytes, layer.startIndex);
        AppendLE16(bytes, layer.primitiveCount);
    }
    // Both array counts are 32-bit numbers of elements, not bytes, and are written for empty
    // arrays too.
    AppendLE32(bytes, static_cast<uint32_t>(indices.size()));
    for (const uint16_t index : indices)
        AppendLE16(bytes, index);
    AppendLE32(bytes, static_cast<uint32_t>(keys.size()));
    for (const uint16_t key : keys)
        AppendLE16(bytes, key);
    return bytes;
}

// The start counts indices and the count counts triangles, so Layer(3, 1) covers indices 3 to 5.
VX5TerrainPatchLayer Layer(uint32_t start, uint32_t count)
{
    return VX5TerrainPatchLayer{{0, 1, 0}, 0x7, start, count};
}

// Keys of the four corners of a 3 x 3 patch of 16-bit samples: (0, 0), (2, 0), (0, 2), (2, 2).
const std::vector<uint16_t> CornerKeys = {0, 2, 12, 14};
// Entries are positions in the key list, not keys. With CornerKeys the triangles are (0, 0), (0,
// 2), (2, 0) and (2, 0), (0, 2), (2, 2), which share the diagonal.
const std::vector<uint16_t> TwoTriangles = {0, 2, 1, 1, 2, 3};

TEST(VX5EntityTerrainPatch, ShouldFindTheGridPointOfAVertexKey)
{
    PatchTypeFixture fixture(nullptr, 65, 65);
    VX5EntityTerrainPatch patch(&fixture.type);
    uint32_t i = 0;
    uint32_t j = 0;
    // A key is i + j x (bytes per row): the column counts samples but the row step counts bytes.
    // With 65 samples of 2 bytes a row is 130, so 263 = 2 x 130 + 3 gives column 3, row 2.
    patch.KeyToPoint(263, i, j);
    EXPECT_EQ(3u, i);
    EXPECT_EQ(2u, j);
}

TEST(VX5EntityTerrainPatch, ShouldReadAMeshRecordAndWriteItBackEqual)
{
    PatchTypeFixture fixture;
    VX5EntityTerrainPatch patch(&fixture.type);
    // Two layers split the index list between them, one triangle each, so the second has to start
    // at index 3.
    const std::vector<uint8_t> record = Record(2, {Layer(0, 1), Layer(3, 1)}, TwoTriangles, CornerKeys);
    patch.Read(*BufferOf(record), 50);
    EXPECT_EQ(2, patch.GetLayerCount());
    EXPECT_EQ(6u, patch.GetIndexCount());
    EXPECT_EQ(4u, patch.GetVertexCount());
    EXPECT_EQ(3u, patch.GetLayers()[1].startIndex);
    // Read brings in only layers, indices and keys. The mesh stays dirty until the vertex streams
    // are built from them.
    EXPECT_TRUE(patch.IsMeshDirty());
    const auto buffer = EmptyBuffer();
    ASSERT_TRUE(patch.Write(*buffer));
    EXPECT_EQ(record, BytesWritten(*buffer));
}

TEST(VX5EntityTerrainPatch, ShouldWriteMissingArraysAsEmpty)
{
    PatchTypeFixture fixture;
    const VX5EntityTerrainPatch patch(&fixture.type);
    const auto buffer = EmptyBuffer();
    ASSERT_TRUE(patch.Write(*buffer));
    // With no mesh the record is nine zero bytes: the layer count and two 32-bit counts.
    EXPECT_EQ(Record(0, {}, {}, {}), BytesWritten(*buffer));
}

struct BadRecordCase
{
    const char* what;
    std::vector<uint8_t> record;
};

class VX5EntityTerrainPatchBadRecords : public testing::TestWithParam<BadRecordCase>
{
};

TEST_P(VX5EntityTerrainPatchBadRecords, ShouldRefuseTheRecordAndKeepTheMeshItHad)
{
    PatchTypeFixture fixture;
    VX5EntityTerrainPatch patch(&fixture.type);
    // A valid mesh goes in first, so that a failed Read has something to damage. Layers, indices
    // and keys must all survive, which means nothing may be replaced before the whole record has
    // passed its checks.
    patch.Read(*BufferOf(Record(1, {Layer(0, 2)}, TwoTriangles, CornerKeys)), 50);
    EXPECT_THROW(patch.Read(*BufferOf(GetParam().record), 50), VX5Exception) << GetParam().what;
    EXPECT_EQ(1, patch.GetLayerCount());
    EXPECT_EQ(TwoTriangles, patch.GetIndices());
    EXPECT_EQ(CornerKeys, patch.GetVertexKeys());
}

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes)
{
    // Drops the high byte of the last key, so the shortage appears only after everything else has
    // been read. The input must not be empty, as pop_back needs an element.
    bytes.pop_back();
    return bytes;
}

std::vector<uint8_t> WithCountOnly(uint32_t indexCount)
{
    // The record stops right after the stated count. The count has to be refused against the bytes
    // left: an allocation failure would be another exception type, and the test accepts only
    // VX5Exception.
    std::vector<uint8_t> bytes = {0};
    AppendLE32(bytes, indexCount);
    return bytes;
}

// On the 3 x 3 patch a row is 6 bytes. Key 4 is column 4 of row 0, key 18 is row 3, and both are
// outside 0 to 2. 0x80 is -128 as a signed byte. Layer(3, 2) ends at 3 + 2 x 3 = 9, past the six
// indices. Ten keys exceed the nine grid points, even though each key is valid by itself.
INSTANTIATE_TEST_SUITE_P(
    Records, VX5EntityTerrainPatchBadRecords,
    testing::Values(BadRecordCase{"negative layer count", {0x80}},
                    BadRecordCase{"index past the vertices", Record(0, {}, {0, 1, 4}, CornerKeys)},
                    BadRecordCase{"key past the row", Record(0, {}, {}, {0, 4})},
                    BadRecordCase{"key past the last row", Record(0, {}, {}, {0, 18})},
                    BadRecordCase{"layer past the indices", Record(1, {Layer(3, 2)}, TwoTriangles, CornerKeys)},
                    BadRecordCase{"more vertices than points", Record(0, {}, {}, std::vector<uint16_t>(10, 0))},
                    BadRecordCase{"ends early", Truncated(Record(1, {Layer(0, 2)}, TwoTriangles, CornerKeys))},
                    BadRecordCase{"huge index count", WithCountOnly(0xFFFFFFF0u)}));

TEST(VX5EntityTerrainPatch, ShouldKeepSharedBordersEqualWhenAnEdgeHeightIsSet)
{
    PatchTypeFixture centre;
    PatchTypeFixture left;
    PatchTypeFixture down;
    PatchTypeFixture right;
    PatchTypeFixture up;
    VX5EntityTerrainPatch patch(&centre.type);
    VX5EntityTerrainPatch leftPatch(&left.type);
    VX5EntityTerrainPatch downPatch(&down.type);
    VX5EntityTerrainPatch rightPatch(&right.type);
    VX5EntityTerrainPatch upPatch(&up.type);
    patch.SetNeighbour(VX5EntityTerrainPatch::Left, &leftPatch);
    patch.SetNeighbour(VX5EntityTerrainPatch::Down, &downPatch);
    patch.SetNeighbour(VX5EntityTerrainPatch::Right, &rightPatch);
    patch.SetNeighbour(VX5EntityTerrainPatch::Up, &upPatch);
    // Adjacent patches each hold their own copy of the shared border, so column 0 here is column 2
    // of the left patch. If only one copy changed, the ground would crack there.
    patch.SetHeight(0, 1, 500);
    EXPECT_EQ(500, centre.type.GetHeightSample(0, 1));
    EXPECT_EQ(500, left.type.GetHeightSample(2, 1));
    // A corner lies on two borders, so one call must update two neighbours. Down meets this patch
    // at row 0 and Up at the last row.
    patch.SetHeight(2, 0, 600);
    EXPECT_EQ(600, right.type.GetHeightSample(0, 0));
    EXPECT_EQ(600, down.type.GetHeightSample(2, 2));
    patch.SetHeight(1, 2, 700);
    EXPECT_EQ(700, up.type.GetHeightSample(1, 0));
    // An inner sample belongs to this patch alone, so the neighbours keep their initial 10 x 1 + 1
    // = 11.
    patch.SetHeight(1, 1, 800);
    EXPECT_EQ(11, left.type.GetHeightSample(1, 1));
    EXPECT_EQ(11, up.type.GetHeightSample(1, 1));
}

TEST(VX5EntityTerrainPatch, ShouldBuildWorldPositionsNormalsAndSplatFromTheKeys)
{
    PatchTypeFixture fixture;
    fixture.type.SetSplatSample(2, 2, 5);
    VX5EntityTerrainPatch patch(&fixture.type);
    // The axes cross over: the first coordinate, like i, runs along world z, and the second, like
    // j, runs along world x.
    patch.SetPatchPosition(1, 2);
    patch.SetMesh({}, TwoTriangles, CornerKeys);
    patch.BuildVertexStreams();
    EXPECT_FALSE(patch.IsMeshDirty());
    const VX5VertexMapList& maps = patch.GetVertexMaps();
    ASSERT_EQ(3u, maps.size());
    EXPECT_EQ("position", maps[0]->GetName());
    EXPECT_EQ("normal", maps[1]->GetName());
    EXPECT_EQ("splat", maps[2]->GetName());
    // Vertex 3 is (2, 2): x = 2 x 10 + 2 x 2 x 10, y = 22 x 0.5, z = 2 x 10 + 2 x 1 x 10.
    EXPECT_FLOAT_EQ(60.0f, maps[0]->GetFloat(3, 0));
    EXPECT_FLOAT_EQ(11.0f, maps[0]->GetFloat(3, 1));
    EXPECT_FLOAT_EQ(40.0f, maps[0]->GetFloat(3, 2));
    EXPECT_FLOAT_EQ(5.0f, maps[2]->GetFloat(3, 0));
    // No stored normals: computed from the slope of 10 samples (5 units) per 10 along u.
    EXPECT_LT(maps[1]->GetFloat(3, 2), -0.1f);
    // 27 bytes are three for each of the nine samples, and a z byte of 127 decodes to 127 / 127 -
    // 1 = 0. Once a normal map exists, its values are used instead of the computed slope.
    fixture.type.SetNormalMap(std::vector<uint8_t>(27, 127), 3, 3);
    // The streams are a snapshot of the type's samples, so a change there shows only after another
    // build.
    patch.BuildVertexStreams();
    EXPECT_FLOAT_EQ(0.0f, patch.GetVertexMaps()[1]->GetFloat(3, 2));
}

TEST(VX5EntityTerrainPatch, ShouldAnswerTheFirstTriangleTheRayCrossesInTerrainOrder)
{
    PatchTypeFixture fixture;
    VX5EntityTerrainPatch patch(&fixture.type);
    VX5Vector3D hit;
    // Without built vertex positions the ray test answers false, even though the type has heights.
    EXPECT_FALSE(patch.IntersectRay(VX5Vector3D(5, 100, 5), VX5Vector3D(0, -1, 0), hit)) << "no positions";
    // Level ground at 8 x 0.5 = 4 makes the expected hit height exact.
    fixture.type.SetHeights(std::vector<int32_t>(9, 8), 3, 3);
    patch.SetMesh({}, TwoTriangles, CornerKeys);
    patch.BuildVertexStreams();
    // The hit is given as (u, v, height), not in world order. At u = 10, v = 5 the sum 15 is below
    // 20, so the point lies in the first triangle, clear of the diagonal.
    ASSERT_TRUE(patch.IntersectRay(VX5Vector3D(5, 100, 10), VX5Vector3D(0, -1, 0), hit));
    EXPECT_FLOAT_EQ(10.0f, hit.x); // u = world z
    EXPECT_FLOAT_EQ(5.0f, hit.y);  // v = world x
    EXPECT_FLOAT_EQ(4.0f, hit.z);  // the height
    // World x = 50 is outside the patch, which spans 0 to 20.
    EXPECT_FALSE(patch.IntersectRay(VX5Vector3D(50, 100, 5), VX5Vector3D(0, -1, 0), hit));
}

class VX5EntityTerrainPatchDevice : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running. The shared index buffer has
        // to exist first, since a patch's indices live in a chunk of it.
        ASSERT_EQ(1u, app.Init());
        ASSERT_TRUE(app.GetResourceManager()->CreateSharedIB(1024));
    }

    VX5Shader* GroundShader()
    {
        // The elements name the position and normal maps. The patch's splat map has no element
        // here, and caching must still succeed.
        return app.Shader("ground.shd", R"(<method><vertexstream>
<vertexelement type="stringlist">position, position, float3</vertexelement>
<vertexelement type="stringlist">normal, normal, float3</vertexelement></vertexstream>
<pass><culling>none</culling></pass></method>)");
    }

    MeshTestApplication app;
};

TEST_F(VX5EntityTerrainPatchDevice, ShouldUploadTheStreamsAndIndicesOncePerShader)
{
    PatchTypeFixture fixture(&app);
    VX5EntityTerrainPatch patch(&fixture.type);
    patch.SetPatchPosition(3, 4);
    patch.SetMesh({Layer(0, 2)}, TwoTriangles, CornerKeys);
    VX5Shader* shader = GroundShader();
    // Caching fails quietly with false when there is no shader, and also when the vertex maps have
    // not been built. A mesh set by SetMesh alone is therefore not enough.
    EXPECT_FALSE(patch.CacheDeviceObjects(false, nullptr));
    EXPECT_FALSE(patch.CacheDeviceObjects(false, shader)) << "no vertex maps yet";
    patch.BuildVertexStreams();
    ASSERT_TRUE(patch.CacheDeviceObjects(false, shader));
    EXPECT_TRUE(patch.IsCachedForShader(shader));
    ASSERT_EQ(1u, patch.GetStreamBuffers().size());
    ASSERT_NE(nullptr, patch.GetIndexBuffer());
    // The chunk's name is made from the patch position, so the position is set before caching.
    EXPECT_EQ("Patch (3, 4)", patch.GetIndexBuffer()->GetName());
    void* data = nullptr;
    ASSERT_TRUE(patch.GetIndexBuffer()->Lock(data));
    // Six 16-bit indices make the 12 bytes copied. The copy is taken while the chunk is locked and
    // compared after Unlock.
    std::vector<uint16_t> uploaded(6);
    std::memcpy(uploaded.data(), data, 12);
    patch.GetIndexBuffer()->Unlock();
    EXPECT_EQ(TwoTriangles, uploaded);
    EXPECT_TRUE(patch.BindDeviceObjects(*shader));

    // The pointer is kept to show that a second call for a cached shader leaves the existing chunk
    // in place.
    const VX5SharedIBChunk* chunk = patch.GetIndexBuffer();
    EXPECT_TRUE(patch.CacheDeviceObjects(false, shader));
    EXPECT_EQ(chunk, patch.GetIndexBuffer()) << "kept while cached";
    // Release drops the stream buffers, the index chunk and the cached state for the shader
    // together. Binding then fails until the patch is cached again.
    EXPECT_TRUE(patch.ReleaseDeviceObjects());
    EXPECT_FALSE(patch.IsCachedForShader(shader));
    EXPECT_EQ(nullptr, patch.GetIndexBuffer());
    EXPECT_TRUE(patch.GetStreamBuffers().empty());
    EXPECT_FALSE(patch.BindDeviceObjects(*shader));
    EXPECT_TRUE(patch.CacheDeviceObjects(true, shader));
}

TEST_F(VX5EntityTerrainPatchDevice, ShouldNotCacheForAShaderWithoutAUsableMethod)
{
    PatchTypeFixture fixture(&app);
    VX5EntityTerrainPatch patch(&fixture.type);
    patch.SetMesh({}, TwoTriangles, CornerKeys);
    patch.BuildVertexStreams();
    VX5Shader* missing = app.Shader("nomethod.shd", R"(<method><cap type="stringlist">pixelversion, 9.0</cap>
<pass/></method><method/>)");
    // The first attempt throws, while a repeat with the same shader only answers false. Callers
    // have to handle both, and neither leaves the patch marked as cached.
    EXPECT_ANY_THROW(patch.CacheDeviceObjects(false, missing));
    EXPECT_FALSE(patch.CacheDeviceObjects(false, missing));
    EXPECT_FALSE(patch.IsCachedForShader(missing));
}

// A 5 x 5 patch whose heights are flat except where the case raises them.
class VX5EntityTerrainPatchMesh : public testing::Test
{
protected:
    VX5EntityTerrainPatchMesh() : fixture(nullptr, 5, 5), patch(&fixture.type)
    {
        // Replaces the sloping heights of PatchTypeFixture, so that any split comes from what a
        // test changes itself.
        fixture.type.SetHeights(std::vector<int32_t>(25, 0), 5, 5);
        fixture.type.SetSplat(std::vector<uint8_t>(25, 0));
        fixture.type.CollectSplatLayers();
    }

    // The grid points of the emitted vertices.
    std::set<std::pair<uint32_t, uint32_t>> Points() const
    {
        // A set drops repeats and ordering, so tests can ask for a point without depending on the
        // order of emission.
        std::set<std::pair<uint32_t, uint32_t>> points;
        for (const uint16_t key : patch.GetVertexKeys())
        {
            uint32_t i = 0;
            uint32_t j = 0;
            patch.KeyToPoint(key, i, j);
            points.emplace(i, j);
        }
        return points;
    }

    // Members are built in declaration order and destroyed in reverse. The fixture must stay above
    // the patch, which holds a pointer to its type.
    PatchTypeFixture fixture;
    VX5EntityTerrainPatch patch;
};

TEST_F(VX5EntityTerrainPatchMesh, ShouldDrawFlatGroundWithTheTwoRootTriangles)
{
    // The order matters: ResetTrees goes back to the root triangles, Tessellate splits them where
    // needed, and BuildMesh turns the leaves into layers, indices, keys and vertex maps.
    patch.ResetTrees(false);
    patch.Tessellate();
    patch.BuildMesh();
    EXPECT_FALSE(patch.IsMeshDirty());
    // baseLeft: left (0, 4), apex (0, 0), right (4, 0); baseRight: left (4, 0), apex (4, 4), right (0, 4).
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 3, 0}), patch.GetIndices());
    // A row is 5 x 2 = 10 bytes, so 40 is (0, 4) and 44 is (4, 4). Vertices are numbered on first
    // use and shared, giving four keys for six indices.
    EXPECT_EQ((std::vector<uint16_t>{40, 0, 4, 44}), patch.GetVertexKeys());
    ASSERT_EQ(1, patch.GetLayerCount());
    EXPECT_EQ(2u, patch.GetLayers()[0].primitiveCount);
    EXPECT_EQ(4u, patch.GetVertexMaps()[0]->GetVertexCount());
}

TEST_F(VX5EntityTerrainPatchMesh, ShouldSplitDownToTheBumpAndKeepTheMeshConforming)
{
    fixture.type.SetHeightSample(1, 1, 40);
    patch.ResetTrees(false);
    patch.Tessellate();
    // RenderTrees is enough here, because the checks need only indices and keys.
    patch.RenderTrees();
    EXPECT_TRUE(Points().count({1, 1}) != 0);
    EXPECT_GT(patch.GetIndexCount(), 6u);
    // Every triangle has a positive area and the areas fill the square of 4 x 4 cells.
    double area = 0.0;
    for (size_t t = 0; t < patch.GetIndices().size(); t += 3)
    {
        uint32_t p[3][2];
        for (int k = 0; k < 3; ++k)
            patch.KeyToPoint(patch.GetVertexKeys()[patch.GetIndices()[t + k]], p[k][0], p[k][1]);
        // The coordinates are unsigned, so they become double before subtracting; 0 - 1 would
        // otherwise wrap to a huge value.
        const double cross = (double(p[1][0]) - p[0][0]) * (double(p[2][1]) - p[0][1]) -
                             (double(p[1][1]) - p[0][1]) * (double(p[2][0]) - p[0][0]);
        EXPECT_NE(0.0, cross);
        // The cross product is twice the signed area. Halves of whole numbers are exact in double,
        // so the sum can be compared with 16 directly.
        area += std::abs(cross) / 2.0;
    }
    EXPECT_DOUBLE_EQ(16.0, area);
}

TEST_F(VX5EntityTerrainPatchMesh, ShouldSplitWhereTheSplatChanges)
{
    // The midpoint of both roots' hypotenuse.
    fixture.type.SetSplatSample(2, 2, 2);
    // The layer list is derived from the samples, so it is collected again after a splat value
    // changes and before layers are built.
    fixture.type.CollectSplatLayers();
    patch.ResetTrees(false);
    patch.Tessellate();
    patch.BuildMesh();
    EXPECT_GT(patch.GetIndexCount(), 6u);
    ASSERT_EQ(1, patch.GetLayerCount()) << "two slots make one layer";
    EXPECT_EQ((std::vector<uint8_t>{0, 2, 0}), patch.GetLayers()[0].slots);
    // The mask is 0xB for slots 0 and 2. This fits bit 0 plus bit s + 1 for each slot s, as does
    // the 0x7 that Layer() uses for slots 0 and 1.
    EXPECT_EQ(0x1u | 0x2u | 0x8u, patch.GetLayers()[0].slotMask);
    EXPECT_EQ(patch.GetIndexCount() / 3, patch.GetLayers()[0].primitiveCount);
}

struct LayerCase
{
    std::vector<uint8_t> slots;
    size_t records;
    std::vector<uint8_t> last;
};

class VX5EntityTerrainPatchLayers : public VX5EntityTerrainPatchMesh, public testing::WithParamInterface<LayerCase>
{
};

TEST_P(VX5EntityTerrainPatchLayers, ShouldMakeOneLayerPerCombinationOfThreeSlots)
{
    // The rest of the patch is filled with the first slot, so that no slot outside the case gets
    // into the layer list.
    std::vector<uint8_t> splat(25, GetParam().slots[0]);
    for (size_t k = 0; k < GetParam().slots.size(); ++k)
        splat[k] = GetParam().slots[k];
    fixture.type.SetSplat(splat);
    fixture.type.CollectSplatLayers();
    patch.BuildLayers();
    ASSERT_EQ(GetParam().records, static_cast<size_t>(patch.GetLayerCount()));
    EXPECT_EQ(GetParam().last, patch.GetLayers().back().slots);
}

// Up to three slots give one layer, padded with 0. Beyond that there is one layer for each choice
// of three: 4 slots give 4, 5 give 10 and 8 give 56. Ten slots still give 56 ending in (5, 6, 7),
// so slots 8 and 9 get no layer.
INSTANTIATE_TEST_SUITE_P(Slots, VX5EntityTerrainPatchLayers,
                         testing::Values(LayerCase{{3}, 1, {3, 0, 0}}, LayerCase{{1, 3, 5}, 1, {1, 3, 5}},
                                         LayerCase{{1, 2, 3, 4}, 4, {2, 3, 4}},
                                         LayerCase{{0, 1, 2, 3, 4}, 10, {2, 3, 4}},
                                         LayerCase{{0, 1, 2, 3, 4, 5, 6, 7}, 56, {5, 6, 7}},
                                         LayerCase{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 56, {5, 6, 7}}));

TEST_F(VX5EntityTerrainPatchMesh, ShouldTakeTheCombinationsInColexicographicOrder)
{
    fixture.type.SetSplat({1, 2, 3, 4, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    fixture.type.CollectSplatLayers();
    patch.BuildLayers();
    ASSERT_EQ(10, patch.GetLayerCount());
    // Combinations are ordered by their largest slot first, so all four triples from 0 to 3 come
    // before the first one with 4. The slots are taken in ascending order, although the samples
    // start with 1.
    const std::vector<std::vector<uint8_t>> expected = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}, {0, 1, 4}};
    for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(expected[r], patch.GetLayers()[r].slots) << r;
}

TEST_F(VX5EntityTerrainPatchMesh, ShouldSortTrianglesIntoTheFirstLayerHoldingTheirSlots)
{
    // Slots 1, 2, 3, 4 at the corners, 1 elsewhere: four layers of three slots each.
    fixture.type.SetSplat({1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 4});
    fixture.type.CollectSplatLayers();
    patch.ResetTrees(false);
    patch.Tessellate();
    patch.BuildMesh();
    ASSERT_EQ(4, patch.GetLayerCount());
    uint32_t total = 0;
    // Layers must cover the index list without gaps or overlap: each starts at three times the
    // number of triangles before it, and the counts add up to all triangles.
    for (const VX5TerrainPatchLayer& layer : patch.GetLayers())
    {
        EXPECT_EQ(total * 3, layer.startIndex);
        total += layer.primitiveCount;
    }
    EXPECT_EQ(patch.GetIndexCount() / 3, total);
    // The triangles at the corner of slot 4 need slots 1 and 4: the layer (1, 2, 4) is the first.
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 4}), patch.GetLayers()[1].slots);
    EXPECT_GT(patch.GetLayers()[1].primitiveCount, 0u);
}
} // namespace
