// Tests of the running game's map reader: the header, the sections by version, broken records, the load step and the sample map.
#include "game/RMLoadingTestSupport.h"
#include "game/RMMapWriterSupport.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMRaidNode.h"
#include "game/sound/RMEnvSoundRegion.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/units/RMPathRegion.h"
#include "game/world/MapLoadItem.h"
#include "game/world/RMMapReader.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMWorldPatch.h"
#include "support/EntityTestSupport.h"
#include "support/ScopedLanguageTables.h"
#include "support/TestPaths.h"
#include "support/ThrownMessage.h"
#include "tools/RMMapWriter.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/3d/VX5TerrainTextureSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr const char* MapPath = "resources/data/test.map";
// Two patches side by side at (57, 58) and (58, 58), each with its forest region, linked both
// ways; one map region; the version's own sections.
RMMapWriter SmallMap(uint32_t version)
{
    RMMapWriter map;
    map.version = version;
    map.regions = {RMSquareRegion(10, 57, 58, 5), RMSquareRegion(11, 58, 58, 5)};
    map.links = {{10, 11, 1}, {11, 10, 3}};
    RMMapWriter::MapRegion region;
    region.id = 3;
    region.name = "Vale";
    region.outline = {{656.0f, 668.0f}, {680.0f, 668.0f}, {680.0f, 680.0f}};
    region.spans = {{464, 456, 471}};
    map.mapRegions = {region};
    map.textureSlots = {{"grass", 7, 5, "resources\\images\\grass.dds", 0.25f}, {"earth", 8, 1, "", 2.0f}};
    map.patchTypes = {{1, 0}};
    for (uint32_t column : {57u, 58u})
    {
        RMMapWriter::Patch patch;
        patch.column = column;
        patch.row = 58;
        patch.regions = {column == 57 ? 10u : 11u, 99u};
        patch.groundCover = {{0, 1}, {1, 0}};
        patch.seasonal = 0x0F;
        patch.mapRegion = 3;
        map.patches.push_back(patch);
    }
    return map;
}

class RMGameMapTest : public RMLoadingFixture
{
protected:
    RMGameMapTest()
    {
        m_folder.Write("resources/data/groundcover.xnt",
                       "<groundcover><gcpatch name=\"grass\"><shaderstyle>basic</shaderstyle></gcpatch>"
                       "<gcpatch name=\"scrub\"><shaderstyle>basic</shaderstyle></gcpatch></groundcover>");
        Game().LoadGroundCover();
        DefineType("terrainprop", "rock");
    }

    void WriteMap(RMMapWriter& map) const
    {
        const std::vector<uint8_t> bytes = map.Write();
        m_folder.Write(MapPath, std::string(bytes.begin(), bytes.end()));
    }
    // Runs the reader's stages until it is done or one throws; answers the error's text, empty
    // when none threw.
    std::wstring ReadAll(RMMapReader& reader) const
    {
        return ThrownMessageOrEmpty([&] {
            for (uint32_t step = 0; step < RMMapReader::DoneStage && !reader.IsDone(); ++step)
                Game().LoadMap(reader);
        });
    }
    static std::wstring ThrownMessageOrEmpty(const std::function<void()>& action)
    {
        const std::wstring message = ThrownMessage(action);
        return message == L"(nothing thrown)" ? std::wstring() : message;
    }
};

// Header.
struct HeaderCase
{
    const char* name;
    std::function<void(RMMapWriter&)> change;
    bool writeFile;
    const wchar_t* error; // empty: the header reads
};

class RMGameMapHeaderTest : public RMGameMapTest, public testing::WithParamInterface<HeaderCase>
{
};

TEST_P(RMGameMapHeaderTest, ShouldReadOrRefuseTheHeader)
{
    RMMapWriter map = SmallMap(54);
    GetParam().change(map);
    if (GetParam().writeFile)
        WriteMap(map);
    RMMapReader reader(MapPath);
    Game().LoadMap(reader);
    const std::wstring error = ThrownMessageOrEmpty([&] { Game().LoadMap(reader); });
    EXPECT_EQ(error, GetParam().error);
    if (error.empty())
    {
        EXPECT_EQ(reader.stage, 2u);
        EXPECT_EQ(reader.version, map.version);
        ASSERT_NE(Game().GetTerrainEngine(), nullptr);
        EXPECT_EQ(Game().GetTerrainEngine()->GetSamplesU(), 33u);
        EXPECT_EQ(Game().GetTerrainEngine()->GetMinPatchX(), 0xFFFFFFFFu);
        EXPECT_NE(reader.GetStream(), nullptr);
    }
    else
    {
        EXPECT_EQ(reader.stage, 1u);
        EXPECT_EQ(reader.GetStream(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, RMGameMapHeaderTest,
    testing::Values(
        HeaderCase{"BadMagic", [](RMMapWriter& map) { map.magic = 0x50504D47; }, true,
                   L"Error loading map 'resources/data/test.map'.  Invalid header."},
        HeaderCase{"SourceMap", [](RMMapWriter& map) { map.compiled = 0; }, true,
                   L"Quendral cannot load source map files."},
        HeaderCase{"Version33IgnoresItsWord",
                   [](RMMapWriter& map) {
                       map.version = 33;
                       map.compiled = 0;
                   },
                   true, L""},
        HeaderCase{"Version54", [](RMMapWriter&) {}, true, L""},
        HeaderCase{"Version55", [](RMMapWriter& map) { map.version = 55; }, true,
                   L"Cannot load map file. Map version (55) is newer then expected (54)."},
        HeaderCase{"MissingFile", [](RMMapWriter&) {}, false,
                   L"Error loading map 'resources/data/test.map'.  Could not open file."}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

// Sections by version.
class RMGameMapVersionTest : public RMGameMapTest, public testing::WithParamInterface<uint32_t>
{
};

TEST_P(RMGameMapVersionTest, ShouldReadTheSectionsOfItsVersionOnly)
{
    const uint32_t version = GetParam();
    RMMapWriter map = SmallMap(version);
    // Patch records of the engine's older formats are not written by our writer.
    const bool patches = version >= 37;
    if (!patches)
    {
        map.patchTypes.clear();
        map.patches.clear();
    }
    RMMapWriter::Prop prop;
    prop.typeName = "rock";
    prop.id = 77;
    prop.position = VX5Vector(670.0f, 670.0f);
    map.props = {prop};
    WriteMap(map);
    RMMapReader reader(MapPath);
    ASSERT_EQ(ReadAll(reader), L"");
    EXPECT_TRUE(reader.IsDone());
    EXPECT_EQ(reader.GetStream(), nullptr);
    EXPECT_EQ(Game().GetMapName(), MapPath);

    EXPECT_EQ(Game().GetTerrainEngine()->GetSamplesU(), version >= 5 ? 33u : VX5TerrainEngine().GetSamplesU());
    EXPECT_EQ(Game().GetPathRegions().size(), version >= 22 ? 2u : 0u);
    if (version >= 22)
    {
        const RMPathRegion* west = Game().FindPathRegionById(10);
        ASSERT_NE(west, nullptr);
        ASSERT_EQ(west->GetEdges().size(), 4u);
        ASSERT_TRUE(west->GetEdges()[1] != nullptr);
        EXPECT_EQ(west->GetEdges()[1]->GetNeighbour(), Game().FindPathRegionById(11));
        // Forest from version 24 as a flag byte; below, a forest byte.
        EXPECT_EQ(west->GetForestGroup(), 1u);
        EXPECT_EQ(Game().FindPathRegionById(11)->GetForestGroup(), 1u);
        EXPECT_FLOAT_EQ(west->GetRadius(), version >= 41 ? RMMapPatchSide : 0.0f);
    }
    EXPECT_EQ(Game().GetMapRegions().size(), version >= 33 ? 1u : 0u);
    // The texture slots in their version's record: names from 27, the cell, file and scale from 50.
    const VX5TerrainEngine& terrain = *Game().GetTerrainEngine();
    ASSERT_EQ(terrain.GetTextureSlotCount(), 2u);
    const VX5TerrainTextureSlot& grass = *terrain.GetTextureSlot(0);
    EXPECT_EQ(grass.name, version >= 27 ? "grass" : "");
    EXPECT_EQ(grass.id, version >= 27 ? 7u : 0xFFFFFFFFu);
    EXPECT_EQ(terrain.GetTextureSlot(1)->name, version >= 27 ? "earth" : "");
    if (version >= 50)
    {
        EXPECT_EQ(grass.atlasCell, 5u);
        EXPECT_EQ(grass.textureFile, "resources\\images\\grass.dds");
        EXPECT_FLOAT_EQ(grass.scale, 0.25f);
        EXPECT_EQ(terrain.GetTextureSlot(1)->atlasCell, 1u);
        EXPECT_TRUE(terrain.GetTextureSlot(1)->textureFile.empty());
    }
    else
    {
        EXPECT_LT(grass.atlasCell, 6u);
        EXPECT_TRUE(grass.textureFile.empty());
    }
    const auto& props = Game().GetTerrainProps().GetList();
    ASSERT_EQ(std::distance(props.begin(), props.end()), version >= 12 ? 1 : 0);
    if (version >= 12)
    {
        const RMEntityTerrainProp* read = *props.begin();
        const uint32_t expected = version >= 46 ? 77u : (read->GetID() | 0x80000000u);
        EXPECT_EQ(read->GetID(), expected);
    }
    if (!patches)
        return;
    ASSERT_EQ(Game().GetWorldPatches().size(), 2u);
    const RMWorldPatch* patch = Game().FindGridCell(57, 58);
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->GetEast(), Game().FindGridCell(58, 58));
    EXPECT_EQ(Game().FindGridCell(58, 58)->GetWest(), patch);
    ASSERT_EQ(patch->GetPathRegions().size(), 2u);
    EXPECT_EQ(patch->GetPathRegions()[1], nullptr);
    EXPECT_EQ(patch->GetGroundCover().size(), version >= 38 ? 1u : 0u);
    EXPECT_EQ(patch->GetSeasonalMask() != nullptr, version >= 51);
    if (version >= 51)
    {
        EXPECT_EQ((*patch->GetSeasonalMask())[255], 0x0F);
    }
    EXPECT_EQ(patch->GetMapRegion() != nullptr, version >= 52);
    EXPECT_NE(patch->GetTerrainPatch(), nullptr);
    EXPECT_EQ(Game().GetTerrainEngine()->GetMinPatchX(), 57u);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, RMGameMapVersionTest,
                         testing::Values(4u, 5u, 6u, 7u, 9u, 12u, 21u, 22u, 23u, 24u, 26u, 27u, 31u, 33u, 34u, 38u,
                                         40u, 41u, 46u, 47u, 48u, 49u, 50u, 51u, 52u, 53u, 54u));

// Broken records: each stops its stage with its error and keeps the stage.
struct BrokenCase
{
    const char* name;
    std::function<void(RMMapWriter&)> change;
    const wchar_t* error;
    uint32_t stage;
};

class RMGameMapBrokenTest : public RMGameMapTest, public testing::WithParamInterface<BrokenCase>
{
};

TEST_P(RMGameMapBrokenTest, ShouldStopInItsStageWithItsError)
{
    RMMapWriter map = SmallMap(54);
    GetParam().change(map);
    WriteMap(map);
    RMMapReader reader(MapPath);
    const std::wstring error = ReadAll(reader);
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(reader.stage, GetParam().stage);
}

INSTANTIATE_TEST_SUITE_P(
    Records, RMGameMapBrokenTest,
    testing::Values(
        BrokenCase{"UnknownPatchType", [](RMMapWriter& map) { map.patches[1].type = 9; },
                   L"Error loading map file. Unknown patch ID: 9.", 14},
        BrokenCase{"GroundCoverIndexAtTheTypeCount", [](RMMapWriter& map) { map.patches[0].groundCover[0].type = 2; },
                   L"Groundcover index exceeds number of defined types. Map file will need to be rebuilt.", 14},
        BrokenCase{"GroundCoverIndexOfTheLastType", [](RMMapWriter& map) { map.patches[0].groundCover[0].type = 1; },
                   L"", RMMapReader::DoneStage},
        BrokenCase{"UnknownMapRegion", [](RMMapWriter& map) { map.patches[1].mapRegion = 7; },
                   L"Error loading patch (58, 58). Region not found (7).", 14},
        BrokenCase{"UnknownBuildingType", [](RMMapWriter& map) { map.buildings = {{"building", "hut"}}; },
                   L"Building Not Found (Class: building, Type: hut)", 5},
        BrokenCase{"UnknownPropType",
                   [](RMMapWriter& map) { map.props = {RMMapWriter::Prop{"boulder", 5, VX5Vector(1.0f, 1.0f)}}; },
                   L"Terrain prop Not Found (Class: terrainprop, Type: boulder)", 8},
        BrokenCase{"FiveTextureSlotBlocks", [](RMMapWriter& map) { map.lightBlocks = 5; },
                   L"Error loading map 'resources/data/test.map'.  Too many texture slots (5, at most 4).", 10},
        BrokenCase{"SoundIndexPastTheLast",
                   [](RMMapWriter& map) { map.soundRegions = {{VX5Vector(660.0f, 660.0f), 4.0f, 0, "wind"}}; },
                   L"Error loading environment sound region. Environment sound index not found.", 6},
        BrokenCase{"RegionCountPastTheBytesLeft", [](RMMapWriter& map) { map.regionCountOverride = 1000000; },
                   L"Error reading map 'resources/data/test.map'. The region count (1000000) runs past the end.", 2},
        BrokenCase{"PatchCountPastTheBytesLeft", [](RMMapWriter& map) { map.patchCountOverride = 1000000; },
                   L"Error reading map 'resources/data/test.map'. The patch count (1000000) runs past the end.", 13},
        // A count that fits the fewest bytes of a record still stops where the bytes end.
        BrokenCase{"OnePatchMoreThanWritten", [](RMMapWriter& map) { map.patchCountOverride = 3; },
                   L"Error reading map 'resources/data/test.map'. The record ends early.", 14}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(RMGameMapTest, ShouldKeepWhatWasReadWhenAPatchFails)
{
    RMMapWriter map = SmallMap(54);
    map.patches[1].type = 9;
    WriteMap(map);
    RMMapReader reader(MapPath);
    ReadAll(reader);
    EXPECT_EQ(reader.nextPatch, 1u);
    EXPECT_EQ(Game().GetWorldPatches().size(), 1u);
    EXPECT_EQ(Game().GetPathRegions().size(), 2u);
    Game().ClearWorld();
    EXPECT_TRUE(Game().GetWorldPatches().empty());
    EXPECT_TRUE(Game().GetPathRegions().empty());
    EXPECT_EQ(Game().FindPathRegionById(10), nullptr);
}

TEST_F(RMGameMapTest, ShouldReadASecondMapOverTheFirst)
{
    RMMapWriter map = SmallMap(54);
    WriteMap(map);
    for (int pass = 0; pass < 2; ++pass)
    {
        RMMapReader reader(MapPath);
        ASSERT_EQ(ReadAll(reader), L"") << "pass " << pass;
    }
    EXPECT_EQ(Game().GetWorldPatches().size(), 2u);
    EXPECT_EQ(Game().GetPathRegions().size(), 2u);
    EXPECT_EQ(Game().GetMapRegions().size(), 1u);
}

TEST_F(RMGameMapTest, ShouldAdvanceTheLoadStepOneStageAStepAndBeDoneOnlyAtTheLast)
{
    RMMapWriter map = SmallMap(54);
    WriteMap(map);
    MapLoadItem item(App(), MapPath);
    std::vector<uint32_t> stages;
    for (uint32_t step = 0; step < RMMapReader::DoneStage; ++step)
    {
        EXPECT_FALSE(item.IsDone()) << "before step " << step;
        float progress = -1.0f;
        ASSERT_EQ(item.Step(&progress), 1);
        stages.push_back(item.GetReader().stage);
        EXPECT_FLOAT_EQ(progress, static_cast<float>(item.GetReader().stage) / 17.0f);
    }
    EXPECT_TRUE(item.IsDone());
    std::vector<uint32_t> expected;
    for (uint32_t stage = 1; stage <= RMMapReader::DoneStage; ++stage)
        expected.push_back(stage);
    EXPECT_EQ(stages, expected);
}

// A patch type of the writer with a grid of heights and texture cells: its samples follow the grid
// bilinearly, its normals lean away from the slope, and its layers hold the slots of its cells.
TEST_F(RMGameMapTest, ShouldReadAPatchTypesGridOfHeightsAndTextureCells)
{
    RMMapWriter map = SmallMap(54);
    // Heights rising by 40 samples (2 units) from the patch's low x edge to its high x edge, a
    // hump of 20 more in the middle; the low z half drawn in slot 0, the high z half in slot 1.
    RMMapWriter::PatchType slope{2, 0, {0, 30, 40, 0, 40, 40, 0, 20, 40}, {0, 0, 1, 1}};
    map.patchTypes.push_back(slope);
    map.patches[1].type = 2;
    WriteMap(map);
    RMMapReader reader(MapPath);
    ASSERT_EQ(ReadAll(reader), L"");
    const VX5EntityTerrainPatch* patch = Game().GetTerrainEngine()->GetPatch(58, 58);
    ASSERT_NE(patch, nullptr);
    const VX5EntityTerrainPatchType& type = *patch->GetType();
    struct Sample
    {
        uint32_t i, j;
        int32_t height;
    };
    for (const Sample& sample : {Sample{0, 0, 0}, Sample{32, 0, 40}, Sample{16, 0, 30}, Sample{8, 0, 15},
                                 Sample{16, 16, 40}, Sample{16, 32, 20}, Sample{0, 32, 0}, Sample{24, 8, 38}})
        EXPECT_EQ(type.GetHeightSample(sample.i, sample.j), sample.height) << sample.i << ", " << sample.j;
    // The ground rises toward +x at (8, 24), so its normal leans toward -x.
    EXPECT_LT(type.GetNormalVector(8, 24).x, -0.1f);
    EXPECT_NEAR(type.GetNormalVector(0, 0).z, 0.0f, 0.02f) << "no slope along z at the corner";
    EXPECT_EQ(type.GetSplatSample(5, 5), 0u);
    EXPECT_EQ(type.GetSplatSample(5, 20), 1u);
    EXPECT_EQ(type.GetLayerList(), (std::vector<uint8_t>{0, 1}));
    // The flat patch beside it keeps its one height and slot.
    const VX5EntityTerrainPatchType& flat = *Game().GetTerrainEngine()->GetPatch(57, 58)->GetType();
    EXPECT_EQ(flat.GetHeightSample(16, 16), 0);
    EXPECT_EQ(flat.GetLayerList(), (std::vector<uint8_t>{0}));
}

// A grid that is not square, or a slot beyond the file's four bits, is refused by the writer.
TEST_F(RMGameMapTest, ShouldRefuseAPatchTypesGridThatIsNotSquare)
{
    for (const RMMapWriter::PatchType& type :
         {RMMapWriter::PatchType{2, 0, {0, 1, 2}, {}}, RMMapWriter::PatchType{2, 0, {5}, {}},
          RMMapWriter::PatchType{2, 0, {}, {0, 1, 2}}, RMMapWriter::PatchType{2, 0, {}, {16}}})
    {
        RMMapWriter map = SmallMap(54);
        map.patchTypes.push_back(type);
        EXPECT_THROW(map.Write(), VX5Exception) << type.heights.size() << " heights, " << type.splat.size() << " cells";
    }
}

TEST_F(RMGameMapTest, ShouldReadTheSampleGamesMap)
{
    const std::filesystem::path sample = SampleGameDir() / "Resources/data/Korthen_full.map";
    std::ifstream in(sample, std::ios::binary);
    ASSERT_TRUE(in) << sample;
    m_folder.Write("resources/data/Korthen_full.map",
                   std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    // The sample's three environment sounds, which its sound regions name by position.
    auto* designer = new RMSoundDesigner(App());
    App()->SetSoundDesigner(designer);
    for (int k = 0; k < 3; ++k)
        designer->AddEnvSound(std::make_unique<RMEnvSound>(App()));
    // The building and pile types and string entries that the sample's cities and holdings name.
    struct BuildingType
    {
        std::string className;
        std::string type;
        std::string keys;
    };
    for (const BuildingType& kind : std::vector<BuildingType>{
             {"building", "residentialcluster", ""},
             {"building", "marketsquare", "<tradenode>land</tradenode>"},
             {"building", "quay", "<tradenode>water</tradenode>"},
             {"farm", "farmstead", ""},
             {"mine", "coppermine", "<unitcapacity>40</unitcapacity>"},
             {"villa", "countryvilla", ""},
             {"shrine", "roadsideshrine", ""},
             {"fort", "hillfort",
              "<tradenode1ent type=\"stringlist\">building, marketsquare</tradenode1ent>"
              "<tradenode2ent type=\"stringlist\">building, quay</tradenode2ent>"},
             {"outpost", "watchtower", ""},
             {"cargopile", "orepile", ""},
             {"cargopile", "farmpile", ""},
             {"terrainprop", "Rock", ""},
             {"terrainprop", "Tree", ""},
             {"terrainprop", "Ruin", ""}})
        DefineType(kind.className, kind.type, kind.keys);
    ScopedLanguageTables tables({VX5LanguageGameTable});
    for (std::string name : {"Korthen", "Fellhold", "Ashford", "Brenmoor", "Dunwick", "Greyhaven", "Marchgate", "Harrowby"})
    {
        const std::string text = name;
        VX5Language::FindTable(VX5LanguageGameTable).AddString(name, text.data(), text.data() + text.size(), true);
    }
    RMMapReader reader("resources\\data\\Korthen_full.map");
    {
        const ScopedDebugCapture debug;
        ASSERT_EQ(ReadAll(reader), L"");
        // Every entrance finds the region it leads into, the fort's trade nodes' among them.
        for (const std::string& line : debug.Lines())
            EXPECT_EQ(line.find("Could not find adjacent region"), std::string::npos) << line;
    }
    // The Vale's three, then the two lakes' surf and the five woods' birds of the land about it.
    ASSERT_EQ(Game().GetEnvSoundRegions().size(), 10u);
    EXPECT_EQ(Game().GetEnvSoundRegions()[0]->GetName(), "surf");
    EXPECT_EQ(Game().GetEnvSoundRegions()[0]->GetSoundIndex(), 1u);
    EXPECT_EQ(Game().GetEnvSoundRegions()[2]->GetSoundIndex(), 2u);

    // 32 x 32 patches from (44, 44), the Vale's 5 x 5 among them.
    ASSERT_EQ(Game().GetWorldPatches().size(), 1024u);
    const RMWorldPatch* centre = Game().FindGridCell(59, 59);
    ASSERT_NE(centre, nullptr);
    EXPECT_NE(centre->GetWest(), nullptr);
    EXPECT_NE(centre->GetEast(), nullptr);
    EXPECT_NE(centre->GetNorth(), nullptr);
    EXPECT_NE(centre->GetSouth(), nullptr);
    const RMWorldPatch* corner = Game().FindGridCell(44, 44);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetWest(), nullptr);
    EXPECT_EQ(corner->GetNorth(), nullptr);
    EXPECT_EQ(corner->GetEast(), Game().FindGridCell(45, 44));
    EXPECT_EQ(corner->GetSouth(), Game().FindGridCell(44, 45));
    EXPECT_EQ(Game().FindGridCell(57, 57)->GetWest(), Game().FindGridCell(56, 57)) << "the Vale's corner has land about it";
    EXPECT_EQ(Game().FindGridCell(75, 75)->GetEast(), nullptr);
    EXPECT_EQ(Game().FindGridCell(76, 75), nullptr);

    // Region 13 lies on the centre patch; its four edges lead to its four neighbours, and all but
    // the step down into 14 lead back.
    const RMPathRegion* middle = Game().FindPathRegionById(13);
    ASSERT_NE(middle, nullptr);
    for (const auto& [edge, neighbour] : std::vector<std::pair<uint32_t, uint32_t>>{{0, 8}, {1, 14}, {2, 18}, {3, 12}})
    {
        ASSERT_TRUE(middle->GetEdges()[edge] != nullptr) << edge;
        EXPECT_EQ(middle->GetEdges()[edge]->GetNeighbour(), Game().FindPathRegionById(neighbour)) << edge;
        EXPECT_EQ(Game().FindPathRegionById(neighbour)->FindEdgeTo(middle) != nullptr, neighbour != 14) << neighbour;
    }
    EXPECT_EQ(Game().FindPathRegionById(1)->GetForestGroup(), 1u);
    EXPECT_EQ(Game().FindPathRegionById(6)->GetForestGroup(), 1u);
    EXPECT_EQ(Game().FindPathRegionById(25)->GetForestGroup(), 2u);
    EXPECT_EQ(Game().FindPathRegionById(24)->GetForestGroup(), 2u);
    EXPECT_EQ(middle->GetForestGroup(), 0u);

    // The Vale's two map regions, then the four of the land about it.
    ASSERT_EQ(Game().GetMapRegions().size(), 6u);
    EXPECT_EQ(Game().GetMapRegions()[0]->id, 1u);
    EXPECT_EQ(Game().GetMapRegions()[1]->id, 2u);
    EXPECT_EQ(Game().GetMapRegions()[2]->id, 3u);
    // The tutorial's point lies on the map, in the second map region.
    const VX5Vector tutorial(704.6f, 709.5f);
    EXPECT_NE(Game().GetCellAt(tutorial), nullptr);
    EXPECT_EQ(Game().FindFirstAnswering(tutorial), Game().GetMapRegions()[1].get());
    EXPECT_EQ(Game().FindPathRegionAt(tutorial), Game().FindPathRegionById(25));

    // Eight cities: walled Korthen with its gate to the east in region 7, open Fellhold in region 19,
    // then the six open towns about the Vale.
    std::vector<RMCity*> cities(Game().GetCities().GetList().begin(), Game().GetCities().GetList().end());
    ASSERT_EQ(cities.size(), 8u);
    EXPECT_EQ(cities[0]->GetName(), L"Korthen");
    EXPECT_EQ(cities[0]->GetRegion(), Game().FindPathRegionById(7));
    EXPECT_NE(Game().FindPathRegionById(7)->GetFlags() & RMPathRegion::FlagCity, 0u);
    EXPECT_EQ(cities[0]->clusterBuildings.size(), 4u);
    EXPECT_EQ(cities[0]->wallPoints.size(), 8u);
    ASSERT_EQ(cities[0]->entrances.size(), 1u);
    EXPECT_NEAR(cities[0]->entrances[0].position.x, 679.88f, 1e-3f) << "0.2 beyond the edge to region 8";
    EXPECT_EQ(cities[1]->GetName(), L"Fellhold");
    EXPECT_EQ(cities[1]->clusterBuildings.size(), 2u);
    EXPECT_TRUE(cities[1]->wallPoints.empty());
    for (size_t k = 2; k < cities.size(); ++k)
    {
        EXPECT_EQ(cities[k]->clusterBuildings.size(), 2u) << k;
        EXPECT_TRUE(cities[k]->wallPoints.empty()) << k;
        ASSERT_NE(cities[k]->GetRegion(), nullptr) << k;
        EXPECT_GT(cities[k]->GetRegion()->GetID(), 33u) << k;
    }
    EXPECT_EQ(cities[4]->GetName(), L"Dunwick");
    EXPECT_EQ(Game().GetResidentialClusters().size(), 9u);
    // The cities' three trade nodes, Southfield's market, the six holdings of the countryside and the
    // fort's two trade nodes; then each new town's market and farm or mine.
    EXPECT_EQ(Game().GetBuildings().GetList().size(), 12u + 6u * 2u);
    // The scenery: two rocks, two trees and the ruin, each with its record's placement; then two
    // trees in each patch of the woods about the Vale.
    std::map<uint32_t, const RMEntityTerrainProp*> propsById;
    for (const RMEntityTerrainProp* prop : Game().GetTerrainProps().GetList())
        propsById[prop->GetID()] = prop;
    ASSERT_GT(propsById.size(), 5u);
    EXPECT_EQ(propsById.size() % 2, 1u);
    ASSERT_TRUE(propsById.contains(4143));
    EXPECT_FLOAT_EQ(propsById[4143]->GetScale()[1], 1.3f);
    EXPECT_FLOAT_EQ(propsById[4143]->GetHeading(), 1.0f);
    ASSERT_TRUE(propsById.contains(4144));
    EXPECT_EQ(propsById[4144]->GetType()->GetSpec().typeName, "Ruin");
    std::map<uint32_t, const RMEntityBuilding*> byId;
    for (const RMEntityBuilding* building : Game().GetBuildings().GetList())
        byId[building->GetID()] = building;
    for (const auto& [id, kind] : std::vector<std::pair<uint32_t, uint32_t>>{
             {4130, RMWorldObject::KindFarm}, {4131, RMWorldObject::KindMine}, {4132, RMWorldObject::KindVilla},
             {4133, RMWorldObject::KindShrine}, {4134, RMWorldObject::KindFort}, {4137, RMWorldObject::KindOutpost}})
    {
        ASSERT_TRUE(byId.contains(id)) << id;
        EXPECT_TRUE(byId[id]->IsKindOf(kind)) << id;
    }
    const auto* farm = dynamic_cast<const RMEntityFarm*>(byId[4130]);
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->cropFields.size(), 2u);
    EXPECT_EQ(farm->GetRegion(), Game().FindPathRegionById(12));
    const auto* fort = dynamic_cast<const RMEntityFort*>(byId[4134]);
    ASSERT_NE(fort, nullptr);
    // The fort holds its two trade nodes, as a city holds its cluster buildings.
    for (uint32_t node : {4135u, 4136u})
    {
        ASSERT_TRUE(byId.contains(node)) << node;
        EXPECT_EQ(byId[node]->containerLink.Get(), fort) << node;
        EXPECT_EQ(fort->GetTradeNode(node - 4135u), byId[node]) << node;
        EXPECT_EQ(byId[node]->GetRegion(), fort->GetRegion()) << node;
    }
    // Two raid nodes: one in the hills with its two targets, one on the lake that lands on the
    // western beach with its four.
    std::vector<RMRaidNode*> raids(Game().GetRaidNodes().begin(), Game().GetRaidNodes().end());
    ASSERT_EQ(raids.size(), 2u);
    EXPECT_EQ(raids[0]->GetName(), L"Hill Raiders' Camp");
    EXPECT_EQ(raids[0]->GetLandingRegion(), nullptr);
    EXPECT_EQ(raids[1]->GetLandingRegion(), Game().FindPathRegionById(33));
    for (const auto& [raid, targets] : std::vector<std::pair<RMRaidNode*, std::vector<uint32_t>>>{
             {raids[0], {4132, 4129}}, {raids[1], {4131, 4130, 4133, 4132}}})
    {
        std::vector<uint32_t> ids;
        for (const auto& target : raid->nearbyObjects)
            ids.push_back(target.Get() != nullptr ? target.Get()->GetID() : 0);
        EXPECT_EQ(ids, targets) << VX5ToNarrow(raid->GetName());
    }
    EXPECT_EQ(Game().GetControlLayers().at(0), cities[0]->GetID());
    EXPECT_EQ(Game().GetControlLayers().at(1), cities[1]->GetID());
    EXPECT_EQ(Game().GetControlLayers().size(), 8u);
    // Its texture slots name textures of the sample game: the ground is drawn in slot 0's.
    const VX5TerrainEngine& terrain = *Game().GetTerrainEngine();
    ASSERT_EQ(terrain.GetTextureSlotCount(), 3u);
    for (const auto& [slot, name] : std::vector<std::pair<size_t, const char*>>{{0, "grass"}, {1, "clover"}, {2, "earth"}})
    {
        const VX5TerrainTextureSlot& record = *terrain.GetTextureSlot(slot);
        EXPECT_EQ(record.name, name);
        std::string file = record.textureFile;
        std::replace(file.begin(), file.end(), '\\', '/');
        EXPECT_EQ(file, std::string("resources/images/terrain/") + name + ".dds");
        EXPECT_TRUE(std::filesystem::exists(SampleGameDir() / ("Resources" + file.substr(9))))
            << file;
        EXPECT_GT(record.scale, 0.0f);
    }
    // The game draws only the meshes a map stores: every patch carries one, all of it in its layers.
    ASSERT_EQ(terrain.GetPatchCount(), 1024u);
    for (uint32_t py = 44; py < 76; ++py)
        for (uint32_t px = 44; px < 76; ++px)
        {
            const VX5EntityTerrainPatch* patch = terrain.GetPatch(px, py);
            ASSERT_NE(patch, nullptr) << px << ", " << py;
            EXPECT_GE(patch->GetVertexCount(), 4u) << px << ", " << py;
            ASSERT_GE(patch->GetLayerCount(), 1) << px << ", " << py;
            uint32_t triangles = 0;
            for (const VX5TerrainPatchLayer& layer : patch->GetLayers())
                triangles += layer.primitiveCount;
            EXPECT_EQ(triangles * 3, patch->GetIndexCount()) << px << ", " << py;
            EXPECT_GE(triangles, 2u) << px << ", " << py;
        }
    // The Vale lies flat at 0; the land about it rises into the eastern hills and sinks under the
    // Westmere, where the region is water; the woods' regions are forest.
    EXPECT_EQ(terrain.GetPatch(59, 59)->GetType()->GetHeightSample(16, 16), 0);
    EXPECT_GT(terrain.GetPatch(70, 50)->GetType()->GetHeightSample(16, 16), 60);
    EXPECT_LT(terrain.GetPatch(45, 73)->GetType()->GetHeightSample(16, 16), 0);
    const auto flagsAt = [this](float column, float row)
    { return Game().FindPathRegionAt(VX5Vector(column * RMMapPatchSide, row * RMMapPatchSide))->GetFlags(); };
    EXPECT_NE(flagsAt(45.5f, 73.5f) & 2u, 0u);
    EXPECT_NE(flagsAt(57.5f, 48.5f) & 4u, 0u);
    EXPECT_GT(terrain.GetPatch(59, 68)->GetType()->GetLayerList().size(), 1u) << "the road south from the Vale";
}
} // namespace

namespace
{
// A building record after its names: "Old Mill" of id 0x12345 in the middle of region 10 with its
// entrance a unit to the south; a damaged one claims a name longer than the file.
std::vector<uint8_t> MillRecord(bool damaged = false)
{
    std::vector<uint8_t> bytes;
    const auto word = [&bytes](uint32_t value)
    {
        for (uint32_t k = 0; k < 4; ++k)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * k)));
    };
    const auto real = [&word](float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        word(bits);
    };
    const std::string name = "Old Mill";
    word(damaged ? 0x7FFFFFFFu : static_cast<uint32_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    word(0x12345);
    real(662.4f);
    real(673.92f);
    word(10);
    real(662.4f);
    real(672.92f);
    real(0.0f);
    real(-1.0f);
    real(0.0f);
    real(0.0f);
    bytes.insert(bytes.end(), {0, 0, 0});
    return bytes;
}
} // namespace

TEST_F(RMGameMapTest, ShouldEnterTheMapsBuildingsIntoTheirListAndRegion)
{
    DefineType("building", "hut");
    RMMapWriter map = SmallMap(54);
    map.buildings = {{"building", "hut", MillRecord()}};
    WriteMap(map);
    RMMapReader reader(MapPath);
    ASSERT_EQ(ReadAll(reader), L"");
    const auto& buildings = Game().GetBuildings().GetList();
    ASSERT_EQ(buildings.size(), 1u);
    RMEntityBuilding* mill = *buildings.begin();
    EXPECT_EQ(mill->GetID(), 0x12345u);
    EXPECT_EQ(mill->GetName(), L"Old Mill");
    RMPathRegion* region = Game().FindPathRegionById(10);
    EXPECT_EQ(mill->GetRegion(), region);
    EXPECT_EQ(region->GetBuildings(), std::vector<RMEntityBuilding*>{mill});
    EXPECT_NE(std::find(mill->nearRegions.begin(), mill->nearRegions.end(), region), mill->nearRegions.end())
        << "the regions around the entrance are gathered";
}

TEST_F(RMGameMapTest, ShouldLeaveNoBuildingBehindWhenItsRecordRunsPastTheFile)
{
    DefineType("building", "hut");
    RMMapWriter map = SmallMap(54);
    map.buildings = {{"building", "hut", MillRecord(true)}};
    WriteMap(map);
    RMMapReader reader(MapPath);
    EXPECT_EQ(ReadAll(reader), L"Error reading building record in map 'resources/data/test.map'. The record ends early.");
    EXPECT_EQ(reader.stage, 5u);
    EXPECT_TRUE(Game().GetBuildings().GetList().empty());
    EXPECT_TRUE(Game().FindPathRegionById(10)->GetBuildings().empty());
}
