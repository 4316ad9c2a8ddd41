// Tests of the fort's trade nodes as a map file brings them: their entrances are placed on the edge of the
// region they lead into, though the file holds its world patches, through which regions are found, after
// its buildings.
#include "game/RMLoadingTestSupport.h"
#include "game/RMMapRecordBytes.h"
#include "game/RMMapWriterSupport.h"
#include "game/settlements/RMEntityFort.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMMapReader.h"
#include "support/EntityTestSupport.h"
#include "tools/RMMapWriter.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FourCC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr const char* MapPath = "resources/data/test.map";
constexpr uint32_t MapVersion = 54;
constexpr uint32_t FortGround = 10;
constexpr uint32_t OpenLand = 11;
// The fort's ground (patch 57, 58) is closed; the open land (patch 58, 58) lies east of it across
// x = 668.16.
constexpr float EdgeX = 58 * RMMapPatchSide;
constexpr float FortX = EdgeX - 1.5f;
constexpr float FortY = 673.92f;

// The fort's nodes stand half a unit west of the edge, one north and one south of the fort, turned
// half a circle, so that their type's entrance offset (0, 3) points three units east, into the open land.
constexpr float NodeOffsetX = 1.0f;
constexpr float NodeOffsetsY[RMEntityFort::NodeCount] = {2.0f, -2.0f};
constexpr float NodeAngle = 3.14159265f;

// The fort's building record after its names, with its two node records (ids 0 for fresh ones).
std::vector<uint8_t> FortRecord(uint32_t id, uint32_t firstNodeId, uint32_t secondNodeId)
{
    RMMapBytes bytes;
    bytes.Text("Castra").U32(id).Point(FortX, FortY);
    bytes.U32(FortGround).Point(FortX - 1.0f, FortY).Point(-1.0f, 0.0f);
    bytes.F32(0.0f).F32(0.0f).U8(0).U8(0).U8(0);
    const uint32_t nodeIds[RMEntityFort::NodeCount] = {firstNodeId, secondNodeId};
    for (uint32_t k = 0; k < RMEntityFort::NodeCount; ++k)
        bytes.U32(nodeIds[k]).Point(NodeOffsetX, NodeOffsetsY[k]).F32(NodeAngle).F32(0.0f);
    return bytes.Bytes();
}

class RMEntityFortMapLoadTest : public RMLoadingFixture
{
protected:
    RMEntityFortMapLoadTest()
    {
        DefineType("building", "tradepost",
                   "<tradenode>land</tradenode><entranceoffset type=\"stringlist\">0, 3</entranceoffset>");
        DefineType("fort", "stockade",
                   "<tradenode1ent type=\"stringlist\">building, tradepost</tradenode1ent>"
                   "<tradenode2ent type=\"stringlist\">building, tradepost</tradenode2ent>");
    }

    // The two patches with their regions, linked across the edge, and the fort of the record.
    void WriteMap() const
    {
        RMMapWriter map;
        map.version = MapVersion;
        map.regions = {RMSquareRegion(FortGround, 57, 58, RMPathRegion::FlagLand | RMPathRegion::FlagClosed),
                       RMSquareRegion(OpenLand, 58, 58, RMPathRegion::FlagLand)};
        map.links = {{FortGround, OpenLand, 1}, {OpenLand, FortGround, 3}};
        RMMapWriter::MapRegion vale;
        vale.id = 3;
        vale.name = "Vale";
        vale.outline = {{656.0f, 668.0f}, {680.0f, 668.0f}, {680.0f, 680.0f}};
        map.mapRegions = {vale};
        map.textureSlots = {{"grass", 7, 5, "", 2.0f}};
        map.patchTypes = {{1, 0}};
        for (const auto [column, region] : {std::pair{57u, FortGround}, std::pair{58u, OpenLand}})
        {
            RMMapWriter::Patch patch;
            patch.column = column;
            patch.row = 58;
            patch.regions = {region};
            patch.mapRegion = vale.id;
            map.patches.push_back(patch);
        }
        map.buildings = {{"fort", "stockade", FortRecord(0x500, 0x501, 0x502)}};
        const std::vector<uint8_t> bytes = map.Write();
        m_folder.Write(MapPath, std::string(bytes.begin(), bytes.end()));
    }
    void LoadMap() const
    {
        RMMapReader reader(MapPath);
        for (uint32_t step = 0; step < RMMapReader::DoneStage && !reader.IsDone(); ++step)
            Game().LoadMap(reader);
        ASSERT_TRUE(reader.IsDone());
    }
    RMEntityFort* MapFort() const
    {
        for (RMEntityBuilding* building : Game().GetBuildings().GetList())
            if (auto* fort = dynamic_cast<RMEntityFort*>(building))
                return fort;
        return nullptr;
    }

    // Each node's entrance as PlaceEntrance puts it with the regions there: moved from three units
    // east of the node back onto the edge it crosses into the open land, 0.2 beyond it, facing
    // across the edge; and the node keeps the fort's region.
    void ExpectNodesOnTheEdge(const RMEntityFort& fort) const
    {
        ASSERT_EQ(fort.GetRegion(), Game().FindPathRegionById(FortGround));
        for (uint32_t k = 0; k < RMEntityFort::NodeCount; ++k)
        {
            SCOPED_TRACE(testing::Message() << "node " << k);
            const RMEntityBuilding* node = fort.GetTradeNode(k);
            ASSERT_NE(node, nullptr);
            EXPECT_NEAR(node->entrance.x, EdgeX + 0.2f, 1e-4f);
            EXPECT_NEAR(node->entrance.y, FortY + NodeOffsetsY[k], 1e-4f);
            EXPECT_NEAR(node->entranceDir.x, 1.0f, 1e-6f);
            EXPECT_NEAR(node->entranceDir.y, 0.0f, 1e-6f);
            EXPECT_EQ(node->GetRegion(), fort.GetRegion());
        }
    }
};

TEST_F(RMEntityFortMapLoadTest, ShouldPlaceItsNodesEntrancesOnTheEdgeOfTheOpenLandOnceTheRegionsAreThere)
{
    WriteMap();
    const ScopedDebugCapture debug;
    LoadMap();
    const RMEntityFort* fort = MapFort();
    ASSERT_NE(fort, nullptr);
    ExpectNodesOnTheEdge(*fort);

    // A fort whose record is read once the world has its patches places them at once.
    VX5EntityManager& entities = *App()->GetEntityManager();
    VX5EntityBaseType* type =
        entities.FindType(VX5EntitySpec{.className = "fort", .typeName = "stockade"}, VX5FourCC("BLDG"));
    ASSERT_NE(type, nullptr);
    std::unique_ptr<RMEntityFort> later(dynamic_cast<RMEntityFort*>(entities.CreateFromType(type)));
    ASSERT_NE(later, nullptr);
    RMMapStream stream(FortRecord(0x600, 0, 0), "building record");
    later->ReadMapRecord(stream.Reader(), MapVersion);
    ExpectNodesOnTheEdge(*later);

    EXPECT_EQ(debug.Text(), "") << "no entrance went without its region";
}
} // namespace
