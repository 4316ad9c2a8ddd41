// Tests of the city's map record by map version (written by the map writer, read by the city),
// its writing in the newest layout (checked by the writer and an independent reader), its
// refusals, and the cluster buildings it makes.
#include "game/RMMapRecordBytes.h"
#include "game/settlements/RMCityFixture.h"
#include "game/settlements/RMEntityBuildingPrototype.h"
#include "game/settlements/RMEntityOutpostPrototype.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "tools/RMMapWriter.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5Buffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Runs records made by RMMapWriter from one sample city through ReadError into
// RMCity::ReadMapRecord, then compares the city, its cluster buildings and the game's lists with
// what the sample holds. The fixture's constructor first defines the building types and the city
// name's string, because the reader looks both up and refuses a record that names others. Refusals
// arrive as exceptions, which ReadError turns into texts to compare. ResidentialCount and
// BuildingCount are taken before and after a read, so the tests check differences and not absolute
// sizes. The last test goes the other way and compares the bytes the city writes.
constexpr uint32_t CityId = 0x4101;
constexpr uint32_t HouseId = 0x4102;
constexpr uint32_t MarketId = 0x4103;

// A walled city of two clusters (houses of two stages and a market), three wall nodes with a
// gate and custom meshes, as the writer takes it.
RMMapWriter::City SampleCity()
{
    RMMapWriter::City city;
    city.name = "Korthen Vale";
    city.id = CityId;
    city.anchor = VX5Vector(5.0f, 5.0f);
    city.region = 1;
    city.waterAccess = false;
    // Only the first flag is set on the city and only the second on its clusters, so a reader that
    // swaps the two fails in both places.
    city.flag1 = true;
    city.controlLayer = 3;
    RMMapWriter::CityCluster houses;
    houses.id = HouseId;
    houses.offset = VX5Vector(1.0f, -1.0f);
    houses.angle = 0.5f;
    houses.height = 1.25f;
    houses.region = 1;
    houses.exit = VX5Vector(7.0f, 5.0f);
    houses.exitFacing = VX5Vector(0.0f, 1.0f);
    houses.flag2 = true;
    houses.typeName = "houses";
    // The copy shares angle, height, region, exit and flags with the houses; only id, offset and
    // type differ. The class name is left at the writer's default, which reads back as "building".
    RMMapWriter::CityCluster market = houses;
    market.id = MarketId;
    market.offset = VX5Vector(-1.0f, 0.5f);
    market.typeName = "market";
    city.clusters = {houses, market};
    // Pairs of type name and class name: wall, tower and gate of the short set, then the same
    // three of the tall set. The order matters, as the reader assigns the pairs to its specs by
    // position.
    city.meshes = {"ws", "loftmesh", "ts", "objectmesh", "gs", "objectmesh",
                   "wt", "loftmesh", "tt", "objectmesh", "gt", "objectmesh"};
    city.turretType = "customturret";
    // Offset, gate value and height of each node. The gate values 1, 0 and -1 cover both sides of
    // the reader's test for a gate, and each offset is 2 long, which gives the city its expected
    // radius of 2.
    city.wallNodes = {{VX5Vector(2.0f, 0.0f), 1.0f, 2.0f}, {VX5Vector(0.0f, 2.0f), 0.0f, 2.0f},
                      {VX5Vector(-2.0f, 0.0f), -1.0f, 2.0f}};
    return city;
}

// The records' bytes, and the reader that names them in its errors.
class RecordStream : public RMMapStream
{
public:
    // The label comes back in the refusals' texts, as in "Error reading city record. The record
    // ends early.", so changing it changes the expected errors below.
    explicit RecordStream(const std::vector<uint8_t>& bytes) : RMMapStream(bytes, "city record") {}
};
} // namespace

class RMCityMapRecordTest : public RMCityFixture
{
protected:
    RMCityMapRecordTest()
    {
        VX5EntityManager& entities = *App()->GetEntityManager();
        // The entity manager is given the addresses of these prototypes, so they are static and
        // outlive the constructor and the single test.
        static RMEntityBuildingPrototype buildings;
        static RMEntityOutpostPrototype outposts;
        // The constructor runs anew for each test, while the prototypes are shared by all of them;
        // the check keeps a class from being registered twice with the same manager.
        if (!entities.HasPrototype(RMEntityBuildingPrototype::ClassKeyword))
            entities.RegisterPrototype(&buildings, RMEntityBuildingPrototype::ClassKeyword);
        if (!entities.HasPrototype(RMEntityOutpostPrototype::ClassKeyword))
            entities.RegisterPrototype(&outposts, RMEntityOutpostPrototype::ClassKeyword);
        // Two stages here against one for the market let the total of 2 in the first test show
        // that the market's stage is not counted.
        DefineBuildingType("building", "houses",
                           "<buildingstage><meshlayer>1</meshlayer></buildingstage>"
                           "<buildingstage><meshlayer>2</meshlayer></buildingstage>");
        DefineBuildingType("building", "market",
                           "<tradenode>land</tradenode><buildingstage><meshlayer>1</meshlayer></buildingstage>");
        DefineBuildingType("outpost", "outpost", "");
        // The record holds the name with a space, but the city finds its string under the key with
        // an underscore. The end pointer is text + 12, the length of "Korthen Vale" without its
        // terminator.
        std::string name = "Korthen_Vale";
        const char* text = "Korthen Vale";
        VX5Language::FindTable(VX5LanguageGameTable).AddString(name, text, text + 12, true);
    }

    void DefineBuildingType(const std::string& className, const std::string& typeName, const std::string& keys)
    {
        const std::unique_ptr<VX5ConfigNode> root = VX5ConfigNode::FromXMLText(
            App(), "<entity><class>" + className + "</class><type>" + typeName + "</type>" + keys + "</entity>");
        // FirstChild moves the node's cursor to the entity element, and CurrentChild then hands
        // that element, not the enclosing root, to the entity manager.
        root->FirstChild("entity");
        App()->GetEntityManager()->CreateTypeFromNode(root->CurrentChild(), false);
    }

    // The error text of reading the bytes into the city; empty when it reads.
    static std::string ReadError(RMCity& city, const std::vector<uint8_t>& bytes, uint32_t version)
    {
        RecordStream stream(bytes);
        try
        {
            // A read that returns false without throwing would also end in the empty text, so the
            // result is checked here. It is an EXPECT because ASSERT needs a function returning
            // void.
            EXPECT_TRUE(city.ReadMapRecord(stream.Reader(), version));
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        catch (const std::exception& error)
        {
            // The string table's own exception.
            return error.what();
        }
        return "";
    }

    size_t ResidentialCount() { return Game().GetResidentialClusters().size(); }
    size_t BuildingCount() { return Game().GetBuildings().GetList().size(); }
};

// Each version reads the fields it has; the others keep their defaults.
TEST_F(RMCityMapRecordTest, ShouldReadTheFieldsOfEveryMapVersion)
{
    // Each version after 19 is the first with some further field, apart from 32: it follows the
    // only version that reads the turret type, 31, and shows that the field is gone again.
    for (const uint32_t version : {19u, 30u, 31u, 32u, 36u, 40u, 43u, 45u, 54u})
    {
        SCOPED_TRACE("version " + std::to_string(version));
        // Every city of the loop has ids of its own.
        RMMapWriter::City written = SampleCity();
        // Steps of 16 leave the last hex digit alone, so the ids ending in 1, 2 and 3 cannot meet
        // those of another version: version 19 adds 0x130 and turns 0x4101 into 0x4231.
        written.id += version * 16;
        for (RMMapWriter::CityCluster& cluster : written.clusters)
            cluster.id += version * 16;
        RMCity& city = City(VX5Vector());
        // The cities of earlier rounds stay in the same game, so the lists are compared with their
        // sizes just before this read.
        const size_t residentialBefore = ResidentialCount();
        const size_t buildingsBefore = BuildingCount();
        ASSERT_EQ("", ReadError(city, RMMapWriter::CityRecord(written, version), version));

        EXPECT_EQ(L"Korthen Vale", city.GetName());
        EXPECT_EQ(L"Korthen Vale", city.GetScriptTag());
        EXPECT_EQ(VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Korthen_Vale"), city.nameIndex);
        // Below version 31 the record has no id to compare with. Or-ing 0x10000 into the city's id
        // and expecting no change checks that this bit is set in the fresh one.
        EXPECT_EQ(version >= 31 ? written.id : city.GetID() | 0x10000u, city.GetID()) << "else a fresh id";
        EXPECT_FLOAT_EQ(5.0f, city.anchor.x);
        EXPECT_EQ(version >= 43 ? m_region : nullptr, city.GetRegion());
        EXPECT_EQ(version < 43, city.waterAccess) << "read from 43, true before";
        EXPECT_EQ(version >= 36, city.mapFlag1);
        EXPECT_FALSE(city.mapFlag2);
        EXPECT_EQ(version >= 54 ? 3u : 0u, city.GetControlLayer());

        ASSERT_EQ(2u, city.clusterBuildings.size());
        EXPECT_EQ(residentialBefore + 1, ResidentialCount()) << "the houses are a residential cluster";
        EXPECT_EQ(buildingsBefore + 1, BuildingCount()) << "the market is in the building list";
        EXPECT_EQ(2u, city.totalStages);
        const RMEntityBuilding& houses = *city.clusterBuildings[0].Get();
        EXPECT_EQ("houses", houses.GetBuildingType()->GetSpec().typeName);
        if (version >= 31)
        {
            EXPECT_EQ(written.clusters[0].id, houses.GetID());
        }
        // Cluster offsets are relative to the anchor: (5, 5) plus (1, -1) gives (6, 4).
        EXPECT_FLOAT_EQ(6.0f, houses.position.x);
        EXPECT_FLOAT_EQ(4.0f, houses.position.y);
        EXPECT_FLOAT_EQ(version >= 19 ? 0.5f : 0.0f, houses.angle);
        EXPECT_FLOAT_EQ(version >= 30 ? 1.25f : 0.0f, houses.height);
        EXPECT_FLOAT_EQ(0.0f, houses.GetStage());
        EXPECT_EQ(version >= 45 ? m_region : nullptr, houses.GetRegion());
        EXPECT_FLOAT_EQ(version >= 45 ? 7.0f : 0.0f, houses.entrance.x);
        EXPECT_FLOAT_EQ(version >= 45 ? 1.0f : 0.0f, houses.entranceDir.y);
        EXPECT_FALSE(houses.mapFlag1);
        EXPECT_EQ(version >= 40, houses.mapFlag2);
        EXPECT_TRUE(houses.transformsChanged);
        EXPECT_EQ(city.GetID(), houses.containerLink->GetID());
        EXPECT_EQ("market", city.clusterBuildings[1].Get()->GetBuildingType()->GetSpec().typeName);

        EXPECT_EQ("ws", city.shortWallSpec.typeName);
        EXPECT_EQ("loftmesh", city.shortWallSpec.className);
        EXPECT_EQ("gt", city.tallGateSpec.typeName);
        EXPECT_EQ("tt", city.tallTowerSpec.typeName);
        EXPECT_EQ(version == 31 ? "customturret" : "smalltowerturret", city.turretSpec.typeName);

        ASSERT_EQ(3u, city.wallPoints.size());
        EXPECT_TRUE(city.wallPoints[0].gate);
        EXPECT_FALSE(city.wallPoints[1].gate);
        EXPECT_FALSE(city.wallPoints[2].gate) << "a gate value of 0 or below is a plain node";
        EXPECT_FLOAT_EQ(version >= 31 ? 2.0f : 0.0f, city.wallPoints[1].height);
        EXPECT_FLOAT_EQ(2.0f, city.radius);
    }
}

TEST_F(RMCityMapRecordTest, ShouldSkipAnEmptyClusterAndMakeAnOutpostOfTheOutpostClass)
{
    // With both type and class empty, the first cluster makes no building and raises no error, so
    // two written clusters leave one building.
    RMMapWriter::City written = SampleCity();
    written.clusters[0].typeName.clear();
    written.clusters[0].className.clear();
    // No type of this name is defined. The read succeeds all the same because the class "outpost"
    // alone decides, and the building gets the type "outpost".
    written.clusters[1].typeName = "whatever";
    written.clusters[1].className = "outpost";
    RMCity& city = City(VX5Vector());
    ASSERT_EQ("", ReadError(city, RMMapWriter::CityRecord(written, 54), 54));
    ASSERT_EQ(1u, city.clusterBuildings.size());
    EXPECT_EQ("outpost", city.clusterBuildings[0].Get()->GetBuildingType()->GetSpec().typeName);
    EXPECT_EQ(0u, city.totalStages);
}

// A refused record leaves the city and the game's lists as they were.
TEST_F(RMCityMapRecordTest, ShouldRefuseABadRecordWithNothingKept)
{
    const std::vector<uint8_t> whole = RMMapWriter::CityRecord(SampleCity(), 54);
    RMMapWriter::City unknownType = SampleCity();
    // The bad type is in the second cluster, behind houses that are valid on their own. The
    // unchanged residential count then shows that nothing of the first cluster stays behind
    // either.
    unknownType.clusters[1].typeName = "nosuchtype";
    RMMapWriter::City unnamed = SampleCity();
    unnamed.name = "Nowhere";
    // Name, id, anchor, region, access, flags, layer, then a cluster count of 200.
    RMMapBytes manyClusters;
    // The record ends right after the count, so not one of the 200 clusters is there. The fields
    // before it must follow the layout of version 54, or the reader would fail earlier with
    // another text.
    manyClusters.Text("Korthen Vale").U32(CityId).Point(5.0f, 5.0f).U32(1).U8(0).U8(0).U8(0).U32(0).U8(200);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    // A count that cannot fit is refused by its own message, which gives the number, before its
    // items are read; data that stops inside an item gives "ends early" instead.
    const std::vector<Case> cases = {
        {"cut short in the meshes", std::vector<uint8_t>(whole.begin(), whole.end() - 60),
         "Error reading city record. The record ends early."},
        {"cut short in the second cluster", std::vector<uint8_t>(whole.begin(), whole.begin() + 150),
         "Error reading city record. The record ends early."},
        {"a wall node count beyond the data", std::vector<uint8_t>(whole.begin(), whole.end() - 10),
         "Error reading city record. The wall node count (3) runs past the end."},
        {"a cluster count beyond the data", manyClusters.Bytes(),
         "Error reading city record. The cluster count (200) runs past the end."},
        {"an unknown cluster type", RMMapWriter::CityRecord(unknownType, 54),
         "Cannot add entity. Type and/or class not found: building, nosuchtype."},
        {"a name the string table lacks", RMMapWriter::CityRecord(unnamed, 54), "Could not find the specified string."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The city starts unnamed and with an anchor of its own, (1, 2), which differs from the
        // record's (5, 5), so a partly applied record would show in the checks below.
        RMCity& city = City(VX5Vector(1.0f, 2.0f));
        const uint32_t id = city.GetID();
        const size_t residential = ResidentialCount();
        const size_t buildings = BuildingCount();
        EXPECT_EQ(c.error, ReadError(city, c.bytes, 54));
        EXPECT_EQ(L"", city.GetName());
        EXPECT_EQ(id, city.GetID());
        EXPECT_FLOAT_EQ(1.0f, city.anchor.x);
        EXPECT_TRUE(city.clusterBuildings.empty());
        EXPECT_TRUE(city.wallPoints.empty());
        EXPECT_EQ(residential, ResidentialCount());
        EXPECT_EQ(buildings, BuildingCount());
    }
}

TEST_F(RMCityMapRecordTest, ShouldRefuseAnIdTakenAlreadyBeforeKeepingAnything)
{
    RMCity& first = City(VX5Vector());
    ASSERT_EQ("", ReadError(first, RMMapWriter::CityRecord(SampleCity(), 54), 54));
    RMMapWriter::City again = SampleCity();
    // The city's own id is made free, so the clash can only come from the clusters, which still
    // carry the first city's ids. The error gives the id in decimal: 0x4102 is 16642.
    again.id = 0x4200;
    RMCity& second = City(VX5Vector());
    const size_t residential = ResidentialCount();
    EXPECT_EQ("Conflicting IDs: 16642", ReadError(second, RMMapWriter::CityRecord(again, 54), 54))
        << "the houses' id is the first city's houses'";
    EXPECT_EQ(residential, ResidentialCount());
    EXPECT_TRUE(second.clusterBuildings.empty());
}

// What the city writes is what the map writer writes for it, and an independent reader finds the
// fields where the layout puts them.
TEST_F(RMCityMapRecordTest, ShouldWriteTheNewestLayoutAsTheMapWriterDoes)
{
    RMMapWriter::City written = SampleCity();
    written.meshes = {"WallWhiteShort", "loftmesh",   "WallTowerSmall", "objectmesh", "Gate01Short", "objectmesh",
                      "WallWhiteTall",  "loftmesh",   "WallTower02",    "objectmesh", "Gate01",      "objectmesh"};
    // The city keeps only whether a node is a gate, so the sample's -1 could not be written back.
    // The values 1, 0, -1 become 1, 0, 0 before the expected bytes are made.
    for (RMMapWriter::CityWallNode& node : written.wallNodes)
        node.gate = node.gate > 0.0f ? 1.0f : 0.0f;
    const std::vector<uint8_t> expected = RMMapWriter::CityRecord(written, 54);
    RMCity& city = City(VX5Vector());
    ASSERT_EQ("", ReadError(city, expected, 54));

    VX5Buffer out(nullptr);
    city.WriteMapRecord(out);
    // Tell gives the write position, which is the number of bytes written, so the copy ends there.
    const std::vector<uint8_t> bytes(out.GetData(), out.GetData() + out.Tell());
    EXPECT_EQ(expected, bytes);

    TempFolder folder;
    folder.Write("city.bin", bytes);
    const std::filesystem::path checker = TestDataDir().parent_path() / "support" / "CityRecordCheck.py";
    const std::filesystem::path text = folder.Path() / "city.txt";
    // The shell sends the checker's output to a file, as std::system returns only a status. The
    // quotes keep paths with spaces in one piece.
    const std::string command =
        "python3 '" + checker.string() + "' '" + (folder.Path() / "city.bin").string() + "' > '" + text.string() + "'";
    // An ASSERT, since without the checker's output the comparison of lines below would say
    // nothing about the record.
    ASSERT_EQ(0, std::system(command.c_str())) << "python3 and the checker must run";
    std::ifstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Ids appear in decimal, 16641 to 16643 for 0x4101 to 0x4103, and the flags in pairs: 1,0 for
    // the city and 0,1 for its clusters.
    const std::vector<std::string> wanted = {
        "name=Korthen Vale id=16641 anchor=5.000,5.000 region=1 water=0 flags=1,0 layer=3 clusters=2",
        "cluster id=16642 offset=1.000,-1.000 angle=0.500 height=1.250 region=1 exit=7.000,5.000 facing=0.000,1.000 "
        "flags=0,1 type=houses class=building",
        "cluster id=16643 offset=-1.000,0.500 angle=0.500 height=1.250 region=1 exit=7.000,5.000 facing=0.000,1.000 "
        "flags=0,1 type=market class=building",
        "meshes=WallWhiteShort/loftmesh WallTowerSmall/objectmesh Gate01Short/objectmesh WallWhiteTall/loftmesh "
        "WallTower02/objectmesh Gate01/objectmesh",
        "node 2.000,0.000 gate=1.000 height=2.000",
        "node 0.000,2.000 gate=0.000 height=2.000",
        "node -2.000,0.000 gate=0.000 height=2.000",
        "dummies=0 left=0",
    };
    EXPECT_EQ(wanted, lines);
}
