// Tests of the ground-cover patch meshes: their order, the cached definitions found and written, the placement grid, border and limits, the corner weights and cells, the bones on the terrain, the centre of placed patches and the reach below which a type is not drawn.
#include "game/scene/RMGroundCover.h"

#include "game/RMLoadingTestSupport.h"
#include "game/scene/RMGroundCoverCache.h"
#include "game/scene/RMGroundCoverInstance.h"
#include "game/scene/RMGroundCoverMeshBuilder.h"
#include "game/scene/RMGroundCoverObject.h"
#include "game/scene/RMGroundCoverPatch.h"
#include "game/scene/RMGroundCoverTerrain.h"
#include "game/scene/RMGroundCoverType.h"
#include "platform/PlatformDebugOutput.h"
#include "support/EntityTestSupport.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// A triangle whose three corners lie on the mesh's origin, so that each placed instance shows as
// three vertices at its own point.
constexpr const char* PointMesh =
    "<entity><class>objectmesh</class><type>dot</type><numfaces>1</numfaces>"
    "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>3</numvertices>"
    "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"9\">"
    "0, 0, 0, 0, 0, 0, 0, 0, 0</vertexmap>"
    "<vertexmap name=\"texcoord\" usage=\"texcoord\" dimensions=\"2\" type=\"float\" numvals=\"6\">"
    "0, 0, 1, 0, 0, 1</vertexmap></entity>";

// Builds patch meshes from XML text written in each test and reads the resulting types back. The
// debug output is collected in m_debug, so a test can tell a mesh that was built, which prints a
// line, from one that was found, which prints nothing.
class RMGroundCoverPatchTest : public RMLoadingFixture
{
protected:
    void SetUp() override
    {
        Define(PointMesh);
        // Installed after the point mesh is defined, so m_debug starts with nothing from that
        // step. The sink captures this fixture, so TearDown has to put the previous one back
        // before the fixture is destroyed.
        m_previousSink = PlatformSetDebugSink([this](const std::string& text) { m_debug += text; });
    }
    void TearDown() override { PlatformSetDebugSink(m_previousSink); }

    // The assertion returns from Define only: after a failed definition the test is marked as
    // failed but its body still runs on.
    void Define(const std::string& xml)
    {
        m_definitions.push_back(ParseDefinition(App(), xml));
        ASSERT_NE(nullptr, App()->GetEntityManager()->CreateTypeFromNode(m_definitions.back().definition, false));
    }
    // A type read from a "gcpatch" element's text.
    std::unique_ptr<RMGroundCoverType> Type(const std::string& element)
    {
        // The parsed tree stays in m_roots until the fixture goes, so the node handed to the type
        // outlives it. FirstChild also selects the child that CurrentChild returns, so the check
        // cannot be dropped or moved below.
        m_roots.push_back(VX5ConfigNode::FromXMLText(App(), element));
        EXPECT_TRUE(m_roots.back()->FirstChild("gcpatch"));
        return std::make_unique<RMGroundCoverType>(App(), m_roots.back()->CurrentChild());
    }
    // A one-clump type named g of the point mesh.
    std::unique_ptr<RMGroundCoverType> DotType(const std::string& clump, const std::string& counts = "1, 1, 1, 1")
    {
        // The four counts are the numbers of variants for the sizes 1, 2, 4 and 8, in that order.
        // The clump text goes in ahead of the obj element, so a test gives only the placement
        // settings.
        return Type("<gcpatch name=\"g\"><numpatches type=\"stringlist\">" + counts + "</numpatches><clump>" + clump +
                    "<obj type=\"stringlist\">dot, 1</obj></clump></gcpatch>");
    }
    const VX5EntityObjectMeshType& MeshOf(const RMGroundCoverType& type, size_t patch) const
    {
        return *type.patches.at(patch)->mesh->GetObjectType();
    }
    // The placed points (x, z) of a patch mesh of point meshes.
    static std::set<std::pair<float, float>> Points(const VX5EntityObjectMeshType& mesh)
    {
        // The map with id 1 is the position map. The three corners of an instance coincide and
        // fall together in the set, so each distinct point appears once, whatever the order of
        // placement; two instances on one point cannot be told from one.
        const VX5VertexMap* positions = VX5FindVertexMapById(mesh.GetVertexMaps(), 1);
        std::set<std::pair<float, float>> points;
        for (uint32_t v = 0; v < mesh.GetVertexCount(); ++v)
            points.insert({positions->GetFloat(v, 0), positions->GetFloat(v, 2)});
        return points;
    }
    // Gives the message of the VX5Exception thrown by the work, or an empty text when it throws
    // nothing. Other exceptions pass through and fail the test.
    std::wstring Refusal(const std::function<void()>& work)
    {
        try
        {
            work();
        }
        catch (const VX5Exception& error)
        {
            return error.GetMessage();
        }
        return L"";
    }
    // Only the path: the folder is not created here, so its existence later shows that the code
    // under test wrote to it.
    std::filesystem::path CacheFolder() const { return m_folder.Path() / "cache" / "groundcover-test"; }

    std::string m_debug;
    PlatformDebugSink m_previousSink;
    // Definitions and roots are kept to the end of the test because the types are made from nodes
    // inside them.
    std::vector<ParsedDefinition> m_definitions;
    std::vector<std::unique_ptr<VX5ConfigNode>> m_roots;
};

TEST_F(RMGroundCoverPatchTest, ShouldBuildTheVariantsOfTheLargestSizeFirst)
{
    // Two variants of size 1, none of size 2, one of size 4 and three of size 8: six patches,
    // listed from the largest size down.
    auto type = DotType("", "2, 0, 1, 3");
    RMGroundCover(*type).BuildAllPatchMeshes(nullptr);
    std::vector<uint32_t> sizes;
    for (const auto& patch : type->patches)
        sizes.push_back(patch->size);
    EXPECT_EQ((std::vector<uint32_t>{8, 8, 8, 4, 1, 1}), sizes);
    // A type with patches builds nothing more.
    RMGroundCover(*type).BuildAllPatchMeshes(nullptr);
    EXPECT_EQ(6u, type->patches.size());
    EXPECT_NE(std::string::npos, m_debug.find("Groundcover g cached. Num Polys: 1, Num Vertices: 3\n"));
}

TEST_F(RMGroundCoverPatchTest, ShouldTakeAMeshKnownUnderTheCacheNameAsItIs)
{
    // The name is made of the type's name, the size and the variant number. This mesh has no
    // vertex maps, while a built one has them, so the empty map list below proves that it was
    // taken and not built again.
    Define("<entity><class>objectmesh</class><type>g_8_0</type><numfaces>1</numfaces>"
           "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>3</numvertices></entity>");
    auto type = DotType("<radius>1</radius>", "0, 0, 0, 1");
    RMGroundCover(*type, RMGroundCoverCache(CacheFolder())).BuildAllPatchMeshes(nullptr);
    ASSERT_EQ(1u, type->patches.size());
    EXPECT_EQ("g_8_0", type->patches[0]->meshTypeName);
    EXPECT_EQ("objectmesh", type->patches[0]->meshClassName);
    EXPECT_TRUE(MeshOf(*type, 0).GetVertexMaps().empty());
    EXPECT_EQ("", m_debug);
    // Taking a known mesh writes nothing, so even the folder is missing.
    EXPECT_FALSE(std::filesystem::exists(CacheFolder()));
}

// The clump text is the placement part of one clump. The points are compared exactly, so the cases
// use steps that a float holds without rounding.
struct GridCase
{
    const char* clump;
    std::set<std::pair<float, float>> points;
};

class RMGroundCoverGridTest : public RMGroundCoverPatchTest, public testing::WithParamInterface<GridCase>
{
};

TEST_P(RMGroundCoverGridTest, ShouldTryTheGridWithinTheRadius)
{
    // One patch of size 8, whose half extent is 1.44, so the points at distance 1 are not lost to
    // the patch border.
    auto type = DotType(GetParam().clump, "0, 0, 0, 1");
    RMGroundCover(*type).BuildAllPatchMeshes(nullptr);
    EXPECT_EQ(GetParam().points, Points(MeshOf(*type, 0)));
}

// In the first case 13 of the 49 grid points remain: (1, 0) lies exactly on the radius and is
// kept, while (1, 0.5) is about 1.12 away and is dropped. In the second the centre is moved by the
// clump's pos.
INSTANTIATE_TEST_SUITE_P(
    Grids, RMGroundCoverGridTest,
    testing::Values(
        // n = 3, half 1.5: the grid from -1.5 to 1.5 in steps of 0.5, the points within 1 kept.
        GridCase{"<radius>1</radius><spacing>0.5</spacing>",
                 {{-1, 0}, {-0.5f, -0.5f}, {-0.5f, 0}, {-0.5f, 0.5f}, {0, -1}, {0, -0.5f}, {0, 0}, {0, 0.5f}, {0, 1},
                  {0.5f, -0.5f}, {0.5f, 0}, {0.5f, 0.5f}, {1, 0}}},
        // n = 0: only the centre is tried.
        GridCase{"<radius>2</radius><spacing>4</spacing><pos type=\"stringlist\">0.5, -0.25</pos>", {{0.5f, -0.25f}}}));

TEST_F(RMGroundCoverPatchTest, ShouldDropAnInstanceOnTheBorderAndReportAPatchOfNothing)
{
    // A patch as constructed has the half extent of the size 1 patches built below, so the border
    // is taken from the code and not repeated as a number.
    const float h = RMGroundCoverPatch(nullptr).HalfExtent();
    std::ostringstream inside;
    inside << "<pos type=\"stringlist\">" << h - 0.01f << ", 0</pos>";
    auto placed = DotType(inside.str(), "1, 0, 0, 0");
    RMGroundCover(*placed).BuildAllPatchMeshes(nullptr);
    EXPECT_EQ(3u, MeshOf(*placed, 0).GetVertexCount());

    std::ostringstream border;
    // Nine significant digits bring a float back unchanged from text. With the default six the
    // point could be read as lying just inside the border and be kept.
    border.precision(9);
    border << "<pos type=\"stringlist\">" << h << ", 0</pos>";
    auto dropped = DotType(border.str(), "1, 0, 0, 0");
    EXPECT_EQ(L"Error generating ground cover mesh.\nMesh has no vertices or faces.\nPatch: g, Size: 1",
              Refusal([&] { RMGroundCover(*dropped).BuildAllPatchMeshes(nullptr); }));
    // A patch that fails to build is not left in the list.
    EXPECT_TRUE(dropped->patches.empty());
    // A type without clumps has nothing to place either.
    auto bare = Type("<gcpatch name=\"bare\"/>");
    // The element gives no counts, yet the message names size 8: the defaults ask for at least one
    // patch of that size, and the largest size comes first.
    EXPECT_EQ(L"Error generating ground cover mesh.\nMesh has no vertices or faces.\nPatch: bare, Size: 8",
              Refusal([&] { RMGroundCover(*bare).BuildAllPatchMeshes(nullptr); }));
}

TEST_F(RMGroundCoverPatchTest, ShouldKeepADrawRangeForEveryClumpAndTheColourFlags)
{
    auto type = Type("<gcpatch name=\"g\"><numpatches type=\"stringlist\">0, 0, 0, 1</numpatches>"
                     "<clump><obj type=\"stringlist\">dot, 1, 1, 1, true, false</obj></clump>"
                     "<clump><obj>missing</obj></clump>"
                     "<clump><obj type=\"stringlist\">dot, 1, 1, 1, false, true</obj></clump>"
                     "</gcpatch>");
    RMGroundCover(*type).BuildAllPatchMeshes(nullptr);
    const VX5EntityObjectMeshType& mesh = MeshOf(*type, 0);
    ASSERT_EQ(3u, mesh.GetLayers().size());
    // Pairs of first index and face count. The clump whose mesh is not found keeps an empty range,
    // 3 and 0, so that range k still belongs to clump k; the third clump then starts at the same
    // index 3.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 3, 0, 3, 1}),
              (std::vector<int32_t>{mesh.GetLayers()[0].firstIndex, mesh.GetLayers()[0].faceCount,
                                    mesh.GetLayers()[1].firstIndex, mesh.GetLayers()[1].faceCount,
                                    mesh.GetLayers()[2].firstIndex, mesh.GetLayers()[2].faceCount}));
    // The second instance's indices are raised by the three vertices already in the patch.
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 3, 4, 5}), mesh.GetIndices());
    const VX5VertexMap* colours = VX5FindVertexMapById(mesh.GetVertexMaps(), 11);
    ASSERT_NE(nullptr, colours);
    // Blue 255 and a random green, no red; then red 255 alone; alpha 0 in both.
    EXPECT_EQ(0xffu, colours->GetData()[0] & 0xff00ffu);
    // Each vertex has one colour word and each instance three vertices, so word 3 is the first
    // vertex of the second instance, which comes from the third clump.
    EXPECT_EQ(0xff0000u, colours->GetData()[3]);
    std::vector<std::string> names;
    for (const auto& map : mesh.GetVertexMaps())
        names.push_back(map->GetName() + " " + std::to_string(map->GetId()) + " " + std::to_string(map->GetUsage()) + " " +
                        std::to_string(map->GetDimension()));
    // Each entry is the name, id, usage and dimension of a map. The lookups by id in these tests,
    // 1, 2, 3 and 11, depend on these ids.
    EXPECT_EQ((std::vector<std::string>{"position 1 3 3", "texcoord 6 5 2", "blendweight 2 1 4", "blendindices 3 2 1",
                                        "color 11 10 1"}),
              names);
}

TEST_F(RMGroundCoverPatchTest, ShouldYieldTheSameMeshBytesForTheSameSeeds)
{
    const std::string clump = "<radius>1.3</radius><spacing>0.3</spacing><jitter>0.2</jitter><seed>7</seed>";
    const auto written = [&] {
        auto type = DotType(clump + "<obj type=\"stringlist\">dot, 2, 0.5, 1.5</obj>", "0, 0, 0, 2");
        RMGroundCover(*type).BuildAllPatchMeshes(nullptr);
        std::ostringstream out;
        // The second of the two variants is written, under the same name in both runs, so the name
        // cannot make the texts differ.
        MeshOf(*type, 1).WriteDefinition(out, "golden");
        return out.str();
    };
    // Comparing two runs shows only that the result repeats. A change that alters both alike, such
    // as drawing the random numbers in another order, is caught by the fixed hash below, which
    // also changes with the written format.
    const std::string first = written();
    EXPECT_EQ(first, written());
    // The hash of the first run's definition: the placement follows the generator's sequence.
    EXPECT_EQ("c81acefbca50b404", RMGroundCoverCache::Key(first, {}));
}

TEST_F(RMGroundCoverPatchTest, ShouldRefuseAPatchPastTheVertexOrIndexLimit)
{
    // 7000 vertices, and 3400 triangles over 3 vertices: three instances pass either limit.
    std::string many = "<entity><class>objectmesh</class><type>many</type><numfaces>1</numfaces>"
                       "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>7000</numvertices></entity>";
    std::string dense = "<entity><class>objectmesh</class><type>dense</type><numfaces>3400</numfaces>"
                        "<indices type=\"short\" numvals=\"10200\">0";
    // The indices repeat 0, 1, 2, so they stay within the three vertices. This mesh therefore adds
    // 10200 indices and only 3 vertices per instance, and the mesh above 7000 vertices and only 3
    // indices: each reaches one limit without nearing the other.
    for (int k = 1; k < 10200; ++k)
        dense += ", " + std::to_string(k % 3);
    dense += "</indices><numvertices>3</numvertices></entity>";
    Define(many);
    Define(dense);
    for (const char* mesh : {"many", "dense"})
    {
        auto type = Type(std::string("<gcpatch name=\"big\"><numpatches type=\"stringlist\">0, 0, 0, 1</numpatches>"
                                     "<clump><radius>1</radius><spacing>0.5</spacing><obj>") +
                         mesh + "</obj></clump></gcpatch>");
        EXPECT_EQ(L"Exceeded maximum vertex/index count when building groundcover patch (big, size: 8).",
                  Refusal([&] { RMGroundCover(*type).BuildAllPatchMeshes(nullptr); }))
            << mesh;
        EXPECT_TRUE(type->patches.empty());
    }
}

// The point's place within a cell, from 0 to 1 along x and z, and the weights of the corners in
// the order (0, 0), (1, 0), (0, 1), (1, 1). The bones list the corner heights in the same order.
struct WeightCase
{
    float fx;
    float fz;
    std::array<float, 4> weights;
};

class RMGroundCoverWeightTest : public testing::TestWithParam<WeightCase>
{
};

TEST_P(RMGroundCoverWeightTest, ShouldWeighTheCornersByInverseDistance)
{
    const std::array<float, 4> weights = RMGroundCoverMeshBuilder::CornerWeights(GetParam().fx, GetParam().fz);
    // The expected values in the table are rounded to four digits: 0.3455 stands for 0.3454915,
    // which is just within this tolerance. Values with fewer digits would fail.
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(GetParam().weights[k], weights[k], 1e-5f) << k;
}

// For (0, 0.5) the inverse distances are 2 and 0.894, each twice, with a sum of 5.789: 2 / 5.789 =
// 0.3455 and 0.894 / 5.789 = 0.1545. On a corner the distance is 0 and has no inverse, which is
// why those cases are listed.
INSTANTIATE_TEST_SUITE_P(Corners, RMGroundCoverWeightTest,
                         testing::Values(WeightCase{0.5f, 0.5f, {0.25f, 0.25f, 0.25f, 0.25f}},
                                         // On a corner all the weight is that corner's.
                                         WeightCase{0.0f, 0.0f, {1, 0, 0, 0}}, WeightCase{1.0f, 0.0f, {0, 1, 0, 0}},
                                         WeightCase{1.0f, 1.0f, {0, 0, 0, 1}},
                                         // 1, 1/sqrt(2) ... at (0, 0.5)-like points: 1/0.5 twice, 1/sqrt(1.25) twice.
                                         WeightCase{0.0f, 0.5f, {0.3455f, 0.1545f, 0.3455f, 0.1545f}}));

TEST_F(RMGroundCoverPatchTest, ShouldNumberTheCellUnderTheInstanceAndWeighItsCorners)
{
    // Size 2: h = 0.36; the point (0.18, -0.18) lies at the centre of cell (column 1, row 0), the
    // point (0, 0) on the corner shared by all four cells.
    auto type = Type("<gcpatch name=\"g\"><numpatches type=\"stringlist\">0, 1, 0, 0</numpatches>"
                     "<clump><pos type=\"stringlist\">0.18, -0.18</pos><obj>dot</obj></clump>"
                     "<clump><obj>dot</obj></clump></gcpatch>");
    RMGroundCover(*type).BuildAllPatchMeshes(nullptr);
    const VX5EntityObjectMeshType& mesh = MeshOf(*type, 0);
    const VX5VertexMap* cells = VX5FindVertexMapById(mesh.GetVertexMaps(), 3);
    const VX5VertexMap* weights = VX5FindVertexMapById(mesh.GetVertexMaps(), 2);
    // Cells are numbered row by row, row * size + column. In cells of side 0.36 the point is at
    // ((0.18 + 0.36) / 0.36, (-0.18 + 0.36) / 0.36) = (1.5, 0.5): column 1, row 0, in the middle,
    // so each corner weighs a quarter.
    EXPECT_EQ(1.0f, cells->GetFloat(0, 0));
    EXPECT_NEAR(0.25f, weights->GetFloat(0, 0), 1e-4f);
    // Vertex 3 is the first one of the second instance. Its point gives (1, 1) exactly, so it
    // counts to the cell that begins there, 1 * 2 + 1 = 3, and all its weight is on that cell's
    // first corner.
    EXPECT_EQ(3.0f, cells->GetFloat(3, 0));
    EXPECT_EQ((std::vector<float>{1, 0, 0, 0}), (std::vector<float>{weights->GetFloat(3, 0), weights->GetFloat(3, 1),
                                                                     weights->GetFloat(3, 2), weights->GetFloat(3, 3)}));
}

TEST_F(RMGroundCoverPatchTest, ShouldWriteTheDefinitionIntoTheCacheAndFindItThereNextTime)
{
    auto first = DotType("<radius>0.5</radius><spacing>0.25</spacing>", "0, 0, 0, 1");
    const RMGroundCoverCache cache(CacheFolder());
    RMGroundCover(*first, cache).BuildAllPatchMeshes(nullptr);
    ASSERT_TRUE(std::filesystem::exists(CacheFolder() / "g_8_0.xnt"));
    // Loading makes the file's mesh a known type, and the second build then finds it by name.
    cache.LoadDefinitions(*App()->GetEntityManager());
    // Cleared after the load, so an empty text below shows that the second build made no mesh of
    // its own.
    m_debug.clear();
    auto again = DotType("<radius>0.5</radius><spacing>0.25</spacing>", "0, 0, 0, 1");
    RMGroundCover(*again, cache).BuildAllPatchMeshes(nullptr);
    EXPECT_EQ("g_8_0", again->patches.at(0)->meshTypeName);
    EXPECT_EQ("", m_debug);
    EXPECT_EQ(MeshOf(*first, 0).GetIndices(), MeshOf(*again, 0).GetIndices());
    EXPECT_EQ(MeshOf(*first, 0).GetVertexMaps().back()->GetData(), MeshOf(*again, 0).GetVertexMaps().back()->GetData());
}

TEST_F(RMGroundCoverPatchTest, ShouldKeepAnUnsafeTypeNameInsideTheCacheFolder)
{
    // Each dot and slash becomes one underscore, while letters, digits, spaces, hyphens and
    // underscores stay. The extension is added afterwards and keeps its dot.
    EXPECT_EQ("___up_8_0.xnt", RMGroundCoverCache::FileName("../up_8_0"));
    EXPECT_EQ("a b-c_d_.xnt", RMGroundCoverCache::FileName("a b-c_d/"));
    auto type = Type("<gcpatch name=\"../../escape\"><numpatches type=\"stringlist\">0, 0, 0, 1</numpatches>"
                     "<clump><obj>dot</obj></clump></gcpatch>");
    RMGroundCover(*type, RMGroundCoverCache(CacheFolder())).BuildAllPatchMeshes(nullptr);
    // From the cache folder "../../" leads to the fixture's own folder, so the walk starts there
    // and would meet a file that had left the cache. Paths are given relative to the cache folder,
    // which would show such a file with its leading "..".
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.Path()))
        if (entry.path().extension() == ".xnt" && entry.path().string().find("escape") != std::string::npos)
            files.push_back(std::filesystem::relative(entry.path(), CacheFolder()).string());
    EXPECT_EQ((std::vector<std::string>{"______escape_8_0.xnt"}), files);
}

TEST_F(RMGroundCoverPatchTest, ShouldRemoveACacheFileThatDoesNotRead)
{
    std::filesystem::create_directories(CacheFolder());
    // The file claims one vertex while its face refers to the vertices 0, 1 and 2.
    std::ofstream(CacheFolder() / "g_8_0.xnt") << "<entity><class>objectmesh</class><type>g_8_0</type>"
                                                  "<numfaces>1</numfaces><numvertices>1</numvertices>"
                                                  "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices></entity>";
    RMGroundCoverCache(CacheFolder()).LoadDefinitions(*App()->GetEntityManager());
    EXPECT_FALSE(std::filesystem::exists(CacheFolder() / "g_8_0.xnt"));
    EXPECT_NE(std::string::npos, m_debug.find("removed"));
    // No type may remain either: a build takes whatever mesh is known under the cache name, as it
    // is.
    EXPECT_EQ(nullptr, App()->GetEntityManager()->FindType({.className = "objectmesh", .typeName = "g_8_0"},
                                                           VX5EntityManager::AnyClass));
}

TEST_F(RMGroundCoverPatchTest, ShouldKeyTheCacheByTheDefinitionAndTheMeshes)
{
    const auto* dot = dynamic_cast<const VX5EntityObjectMeshType*>(
        App()->GetEntityManager()->FindType({.className = "objectmesh", .typeName = "dot"}, VX5EntityManager::AnyClass));
    ASSERT_NE(nullptr, dot);
    const std::string key = RMGroundCoverCache::Key("<groundcover/>", {dot});
    EXPECT_EQ(16u, key.size());
    EXPECT_EQ(key, RMGroundCoverCache::Key("<groundcover/>", {dot}));
    // The key follows the text itself: one more space, without a change of meaning, gives another
    // key.
    EXPECT_NE(key, RMGroundCoverCache::Key("<groundcover />", {dot}));
    // A mesh that was not found is passed as null and still counts, so the key changes once the
    // mesh is there.
    EXPECT_NE(key, RMGroundCoverCache::Key("<groundcover/>", {nullptr}));
}

TEST_F(RMGroundCoverPatchTest, ShouldDisableATypeTooShortRangedForItsBias)
{
    auto type = DotType("<faderange type=\"stringlist\">0, 0.1, 0.3, 0.4</faderange>");
    type->CacheResources(nullptr);
    EXPECT_TRUE(type->enabled);
    // The fade ends at 0.4, far less than this bias takes away. The flag is worked out in
    // CacheResources, so the changed setting shows only after the second call.
    App()->GetSettings().groundCoverLODBias = -6.0f;
    type->CacheResources(nullptr);
    EXPECT_FALSE(type->enabled);
}

// A terrain patch of 33 x 33 samples whose height at (c, r) is base + c + 100 r, without normals.
class RMGroundCoverBonesTest : public testing::Test
{
protected:
    static std::unique_ptr<VX5EntityTerrainPatchType> Terrain(int32_t base)
    {
        auto patch = std::make_unique<VX5EntityTerrainPatchType>(nullptr, nullptr);
        std::vector<int32_t> samples;
        for (int32_t r = 0; r < 33; ++r)
            for (int32_t c = 0; c < 33; ++c)
                samples.push_back(base + c + 100 * r);
        // Samples go row by row, the column running fastest; the check below reads column 1, row
        // 2. The 33 samples span 32 cells, and the last sample lies on the edge shared with the
        // next patch.
        patch->SetHeights(samples, 33, 33);
        EXPECT_EQ(base + 1 + 200, patch->GetHeightSample(1, 2));
        return patch;
    }
    // A bone value holds a height sample times 256 plus a packed normal component of at most 255,
    // so the component never reaches the next height.
    static float H(int32_t sample) { return static_cast<float>(sample) * 256.0f; }
    // The packed components of the level normal (0, 1, 0).
    static constexpr float Level = 127.5f;
    // A component from -1 to 1 is packed as (n + 1) * 127.5: 0 gives 127.5 and 1 gives 255.
    static constexpr float Up = 255.0f;
};

TEST_F(RMGroundCoverBonesTest, ShouldTakeTheSamplesOfTheCellWithinItsTerrainPatch)
{
    const auto patch = Terrain(0);
    RMGroundCoverInstance instance;
    // A patch has 32 cells a side, so column 33 is its cell 1 and row 64 its cell 0.
    instance.column = 33;
    instance.row = 64;
    RMGroundCover::UpdateBones(instance, RMGroundCoverTerrain(patch.get()), 1);
    // Four values for one cell, the heights at (1, 0), (2, 0), (1, 1) and (2, 1). The first three
    // also carry the x, y and z of the normal; the fourth is the height alone.
    EXPECT_EQ((std::vector<float>{H(1) + Level, H(2) + Up, H(101) + Level, H(102)}), instance.bones);
    // Computed once: a later update with other terrain changes nothing.
    const auto other = Terrain(5000);
    RMGroundCover::UpdateBones(instance, RMGroundCoverTerrain(other.get()), 1);
    EXPECT_EQ(H(1) + Level, instance.bones[0]);
}

TEST_F(RMGroundCoverBonesTest, ShouldCountANegativeCellFromTheFarEdgeAndReadPastItFromTheNeighbour)
{
    const auto patch = Terrain(0);
    const auto right = Terrain(20000);
    RMGroundCoverInstance instance;
    // Column -1 is cell 31 of its patch, 32 - 1, so a patch of size 2 runs over the right edge.
    instance.column = -1;
    instance.row = 0;
    RMGroundCover::UpdateBones(instance, RMGroundCoverTerrain(patch.get(), right.get()), 2);
    ASSERT_EQ(16u, instance.bones.size());
    // Cell 0 spans samples 31 and 32 of the patch; cell 1 samples 32 and the neighbour's 1.
    EXPECT_EQ(H(31) + Level, instance.bones[0]);
    EXPECT_EQ(H(32) + Up, instance.bones[1]);
    // Value 7 is the last corner of cell 1, at sample column 33, row 1. The neighbour's sample 0
    // is the shared edge, so column 33 is its sample 1: 20000 + 1 + 100.
    EXPECT_EQ(H(20001 + 100), instance.bones[7]);
    // Without the neighbour the edge sample stands in.
    RMGroundCoverInstance alone;
    alone.column = 31;
    RMGroundCover::UpdateBones(alone, RMGroundCoverTerrain(patch.get()), 2);
    // Column 33 is held at 32, in row 1: 32 + 100.
    EXPECT_EQ(H(32 + 100), alone.bones[7]);
}

TEST_F(RMGroundCoverBonesTest, ShouldRefuseWithoutATerrainPatchOrPastTheLimits)
{
    RMGroundCoverInstance instance;
    const auto message = [&](const RMGroundCoverTerrain& terrain, uint32_t size) {
        try
        {
            RMGroundCover::UpdateBones(instance, terrain, size);
        }
        catch (const VX5Exception& error)
        {
            return error.GetMessage();
        }
        return std::wstring();
    };
    EXPECT_EQ(L"Error updating groundcover bones. Terrain patch is NULL.", message(RMGroundCoverTerrain(nullptr), 1));
    const auto patch = Terrain(0);
    EXPECT_EQ(L"Too many bones for ground cover patch.", message(RMGroundCoverTerrain(patch.get()), 9));
    // A refused update leaves the instance open, so the valid one below still computes its bones.
    EXPECT_FALSE(instance.bonesComputed);
    EXPECT_EQ(L"", message(RMGroundCoverTerrain(patch.get()), 8));
    // Size 8 is the largest taken: 8 * 8 cells of four values each. Size 9 would need 324.
    EXPECT_EQ(256u, instance.bones.size());
}

TEST_F(RMGroundCoverPatchTest, ShouldCentreAPlacedPatchByItsSize)
{
    std::vector<std::unique_ptr<RMGroundCoverType>> types;
    types.push_back(DotType("", "0, 1, 0, 0"));
    RMGroundCover(*types[0]).BuildAllPatchMeshes(nullptr);
    RMGroundCoverInstance instance;
    instance.column = 10;
    instance.row = -2;
    const VX5Vector centre = instance.GetCentre(types);
    // Cells are 0.36 wide: column 10 starts at 3.6 and row -2 at -0.72, and half of a size 2 patch
    // adds 0.36. The y of the result is the distance along z.
    EXPECT_FLOAT_EQ(3.6f + 0.36f, centre.x);
    EXPECT_FLOAT_EQ(-0.72f + 0.36f, centre.y);
    // The type has one patch, so index 1 has no size to go by and a fixed 0.05 is added instead. A
    // type index past the list, below, gives the same.
    instance.patchIndex = 1;
    EXPECT_FLOAT_EQ(3.6f + 0.05f, instance.GetCentre(types).x);
    instance.patchIndex = 0;
    instance.typeIndex = 1;
    EXPECT_FLOAT_EQ(-0.72f + 0.05f, instance.GetCentre(types).y);
}

struct RecordCase
{
    uint32_t version;
    bool legacy;
    std::vector<uint8_t> bytes;
};

class RMGroundCoverRecordTest : public testing::TestWithParam<RecordCase>
{
};

TEST_P(RMGroundCoverRecordTest, ShouldReadTheCellsByTheMapVersion)
{
    VX5Buffer buffer(nullptr);
    for (const uint8_t byte : GetParam().bytes)
        buffer.WriteUInt8(byte);
    // Writing leaves the position at the end, so it goes back to the start before the record is
    // read.
    buffer.Seek(0, 0);
    VX5TerrainRecordReader in(buffer, "ground-cover instance");
    RMGroundCoverInstance instance;
    instance.Read(in, GetParam().legacy, GetParam().version);
    EXPECT_EQ((std::vector<int32_t>{3, 300, 7, 0x40}),
              (std::vector<int32_t>{instance.patchIndex, instance.column, instance.row, instance.flags}));
}

// Each record holds the same four values, low byte first: 0x2c, 1 is 44 + 256 = 300. At version 37
// column and row take four bytes each, and the legacy form has a text with a four-byte length
// after the patch index, which is skipped. At version 38 column and row take two bytes and the
// legacy form has no text.
INSTANTIATE_TEST_SUITE_P(
    Versions, RMGroundCoverRecordTest,
    testing::Values(RecordCase{37, false, {3, 0x2c, 1, 0, 0, 7, 0, 0, 0, 0x40}},
                    RecordCase{37, true, {3, 2, 0, 0, 0, 'a', 'b', 0x2c, 1, 0, 0, 7, 0, 0, 0, 0x40}},
                    RecordCase{38, true, {3, 0x2c, 1, 7, 0, 0x40}}));
} // namespace
