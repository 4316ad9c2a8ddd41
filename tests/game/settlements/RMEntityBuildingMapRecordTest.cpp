// Tests of the building's map record by map version, its writing in the newest layout (checked by an
// independent reader), the placing of its entrance and the regions it gathers.
#include "game/RMLoadedGameBins.h"
#include "game/RMMapRecordBytes.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMBuildingLifeFixture.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMWorldPatch.h"
#include "platform/PlatformDebugOutput.h"
#include "support/AITestWorld.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/files/VX5Buffer.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The records' bytes, and the reader that names them in its errors.
class RecordStream : public RMMapStream
{
public:
    // The text passed to the base class comes back in the read errors, which is why the tests
    // below look for "Error reading building record."
    explicit RecordStream(const std::vector<uint8_t>& bytes) : RMMapStream(bytes, "building record") {}
};

// The record of a given version, with the fields the version has.
std::vector<uint8_t> RecordOf(uint32_t version, uint32_t regionId)
{
    // A version 43 record is 55 bytes: 12 for the name with its length, 4 for the id, 8 for the
    // position, 20 for the region and entrance, 4 each for the angle and the height, 2 flags and
    // the dummy count. Version 29 comes to 25 bytes.
    RMMapBytes bytes;
    bytes.Text("Old Mill");
    // Each condition follows the order of the fields in the record, not the order of the versions,
    // so a field put in elsewhere shifts everything behind it.
    if (version >= 31)
        bytes.U32(0x4321);
    bytes.F32(12.5f).F32(-3.0f);
    if (version >= 43)
        bytes.U32(regionId).F32(13.0f).F32(-4.0f).F32(0.0f).F32(-1.0f);
    bytes.F32(0.75f);
    if (version >= 30)
        bytes.F32(2.5f);
    if (version >= 36)
        bytes.U8(1).U8(0);
    // Before version 30 one more byte stands here. It is not zero, so a reader that took it for a
    // flag or a count would show up in the checks.
    if (version < 30)
        bytes.U8(0xEE);
    // The number of dummy brigades, zero here. From version 33 on it is the record's last byte,
    // and tests overwrite it through back() to promise dummies.
    if (version >= 33)
        bytes.U8(0);
    return bytes.Bytes();
}
} // namespace

class RMEntityBuildingMapRecordTest : public RMBuildingLifeFixture
{
protected:
    // The one region every test starts with is open land, x from 0 to 20 and y from -10 to 10, and
    // is found under id 1. The records and expected texts below use that id.
    RMEntityBuildingMapRecordTest()
    {
        AddRegion(0.0f, -10.0f, 20.0f, 10.0f, RMPathRegion::FlagLand);
        m_region = Game().FindPathRegionById(1);
    }

    // The fixture owns the building through m_fresh. The reference stays good while further
    // buildings are added, since only the pointers move, but it dangles once a test clears
    // m_fresh.
    RMEntityBuilding& Fresh(RMEntityBuildingType& type)
    {
        type.IncrementUseCount();
        m_fresh.emplace_back(static_cast<RMEntityBuilding*>(type.CreateEntity()));
        return *m_fresh.back();
    }
    // The error text of reading the bytes into the building; empty when it reads.
    static std::string ReadError(RMEntityBuilding& building, const std::vector<uint8_t>& bytes, uint32_t version)
    {
        RecordStream stream(bytes);
        try
        {
            building.ReadMapRecord(stream.Reader(), version);
        }
        catch (const VX5Exception& error)
        {
            // Only the engine's own exception becomes text; another kind leaves the function and
            // fails the test.
            return VX5ToNarrow(error.GetMessage());
        }
        return "";
    }

    RMPathRegion* m_region = nullptr;
    // As a member of the derived fixture, this list is destroyed before the members of the base
    // fixture, so the buildings go first.
    std::vector<std::unique_ptr<RMEntityBuilding>> m_fresh;
};

// The versions sit at the steps of the layout: 29 is the last without a height, 30 brings it, 31
// the id, 36 the two flags and 43 the region with the entrance. The expected fields switch on in
// that order.
TEST_F(RMEntityBuildingMapRecordTest, ShouldReadEachVersionsFields)
{
    struct Case
    {
        uint32_t version;
        bool id;
        bool region;
        float height;
        bool flag1;
    };
    for (const Case& c : {Case{29, false, false, 0.0f, false}, Case{30, false, false, 2.5f, false},
                          Case{31, true, false, 2.5f, false}, Case{36, true, false, 2.5f, true},
                          Case{43, true, true, 2.5f, true}})
    {
        SCOPED_TRACE(c.version);
        RMEntityBuilding& building = Fresh(TwoStageType());
        const std::vector<uint8_t> bytes = RecordOf(c.version, 1);
        RecordStream stream(bytes);
        building.ReadMapRecord(stream.Reader(), c.version);
        // A field skipped or read twice would leave the position off the end, even where the
        // values checked below happened to match.
        EXPECT_EQ(bytes.size(), stream.Position()) << "the whole record is read, and no more";
        EXPECT_EQ(L"Old Mill", building.GetName());
        if (c.id)
            EXPECT_EQ(0x4321u, building.GetID());
        else
            EXPECT_EQ(0x10000u, building.GetID() & 0xFFFF0000u) << "a fresh id of the space 0xFFFF | 0x10000";
        EXPECT_EQ(VX5Vector(12.5f, -3.0f), building.position);
        // Records before version 43 hold no region or entrance, so the building must keep its
        // defaults: no region, entrance (0, 0) and direction (1, 0).
        EXPECT_EQ(c.region ? m_region : nullptr, building.GetRegion());
        EXPECT_EQ(c.region ? VX5Vector(13.0f, -4.0f) : VX5Vector(), building.entrance);
        EXPECT_EQ(c.region ? VX5Vector(0.0f, -1.0f) : VX5Vector(1.0f, 0.0f), building.entranceDir);
        EXPECT_EQ(0.75f, building.angle);
        EXPECT_EQ(c.height, building.height);
        EXPECT_EQ(c.flag1, building.mapFlag1);
        EXPECT_FALSE(building.mapFlag2);
        EXPECT_TRUE(building.transformsChanged);
        // Versions 31, 36 and 43 all carry the id 0x4321, so the building that took it goes before
        // the next case reads the same one.
        m_fresh.clear();
    }
}

// One building goes through all five failing reads, so the checks at the end cover each of them:
// anything kept by an earlier failure would still be there.
TEST_F(RMEntityBuildingMapRecordTest, ShouldRefuseAMissingRegionOrACutRecordWithNothingChanged)
{
    RMEntityBuilding& building = Fresh(TwoStageType());
    const uint32_t before = building.GetID();
    // The message gives the missing region, then the record's id in decimal (0x4321 is 17185) and
    // its position, so these come from the record and not from the unchanged building.
    EXPECT_EQ("Error loading building. Region not found: 77, 17185, (12.50, -3.00), ",
              ReadError(building, RecordOf(43, 77), 43));
    EXPECT_EQ("Error loading building. Region not found: 0, 17185, (12.50, -3.00), ",
              ReadError(building, RecordOf(43, 0), 43));
    std::vector<uint8_t> cut = RecordOf(43, 1);
    // Three bytes less takes away the dummy count and both flags, so the record ends right after
    // the height.
    cut.resize(cut.size() - 3);
    EXPECT_NE(std::string::npos, ReadError(building, cut, 43).find("Error reading building record."));
    // Two dummy brigades promised and none there.
    std::vector<uint8_t> dummies = RecordOf(43, 1);
    // The numbers are complete here and only the dummies are missing, so this failure comes later
    // than the cut above and must still leave the building as it was.
    dummies.back() = 2;
    EXPECT_NE(std::string::npos, ReadError(building, dummies, 43).find("dummy brigades"));
    EXPECT_TRUE(building.contents.empty());
    EXPECT_EQ(nullptr, building.GetRegion());
    // A name length of 0x7FFFFFFF with nothing behind it must end in the reader's ordinary error.
    RMMapBytes huge;
    huge.U32(0x7FFFFFFF);
    EXPECT_NE(std::string::npos, ReadError(building, huge.Bytes(), 43).find("Error reading building record."));
    EXPECT_EQ(before, building.GetID());
    EXPECT_TRUE(building.GetName().empty());
    EXPECT_EQ(VX5Vector(), building.position);
}

TEST_F(RMEntityBuildingMapRecordTest, ShouldRefuseARecordCutAnywhereInItsNumbersWithNothingChanged)
{
    // The numbers after the name are read in one piece: a cut at any byte of them, in each
    // version's layout, fails the whole record before any of it is kept.
    const size_t nameBytes = 4 + std::strlen("Old Mill");
    for (const uint32_t version : {29u, 30u, 31u, 36u, 43u})
    {
        const std::vector<uint8_t> whole = RecordOf(version, 1);
        // The dummy count, from version 33 on, is the dummy reader's own.
        const size_t numbersEnd = whole.size() - (version >= 33 ? 1 : 0);
        // For version 43 the lengths run from 12 to 53 of 55 bytes. Length 54 is left out because
        // there only the dummy count is missing, which fails elsewhere.
        for (size_t length = nameBytes; length < numbersEnd; ++length)
        {
            SCOPED_TRACE(testing::Message() << "version " << version << ", " << length << " bytes");
            // A new building for each cut, so that a value left behind is traced to the length
            // that caused it.
            RMEntityBuilding& building = Fresh(TwoStageType());
            const uint32_t before = building.GetID();
            const std::vector<uint8_t> cut(whole.begin(),
                                           whole.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_EQ("Error reading building record. The record ends early.",
                      ReadError(building, cut, version));
            EXPECT_EQ(before, building.GetID());
            EXPECT_TRUE(building.GetName().empty());
            EXPECT_EQ(VX5Vector(), building.position);
            EXPECT_EQ(0.0f, building.angle);
            m_fresh.clear();
        }
    }
}

// Each dummy must come out linked both ways with the building, at its position, in its region and
// with its faction, and with a front line read from the record.
TEST_F(RMEntityBuildingMapRecordTest, ShouldMakeTheRecordsDummyBrigadesAtTheBuilding)
{
    VX5EntityManager& entities = AIEntities(*App());
    for (const char* name : {"dummy", "waterdummy"})
        entities.DefineType(VX5EntitySpec{.className = "brigade", .typeName = name});
    RMSetLoadedGameBins(Game());
    // The engine writes the line itself and its bytes are copied into the record below, so the
    // test does not repeat the line's layout.
    VX5LineSegment line;
    line.SetPoints(1.0f, 0.0f, 1.0f, 10.0f);
    VX5Buffer chain(nullptr);
    line.Write(chain);

    struct Case
    {
        uint32_t version;
        std::vector<uint32_t> ids; // 0: a new id of the space 0xFFFF | 0x10000
        std::vector<bool> water;
    };
    // Version 43 has no ids for its dummies, so both get new ones. Version 53 stores them: 0x50001
    // must be kept, while 0 asks for a new id.
    for (const Case& c : {Case{43, {0, 0}, {false, true}}, Case{53, {0x50001, 0}, {true, false}}})
    {
        SCOPED_TRACE(c.version);
        RMEntityBuilding& building = Place(TwoStageType(), 1, 2.0f);
        // The building already has the record's id when it reads the record, so the read must not
        // take that for a conflict with another object. The last check on the id holds it to this.
        building.CheckIDConflict(0x4321);
        std::vector<uint8_t> bytes = RecordOf(c.version, 1);
        // The count byte ends the plain record, so it can be set here and the dummies' entries
        // simply appended after it.
        bytes.back() = static_cast<uint8_t>(c.ids.size());
        RMMapBytes more;
        for (size_t k = 0; k < c.ids.size(); ++k)
        {
            if (c.version >= 44)
                more.U32(c.ids[k]);
            more.U8(c.water[k] ? 1 : 0);
            for (uint32_t b = 0; b < chain.Tell(); ++b)
                more.U8(chain.GetData()[b]);
            more.U8(1).F32(1.0f).F32(2.0f).F32(3.0f);
        }
        bytes.insert(bytes.end(), more.Bytes().begin(), more.Bytes().end());
        RecordStream stream(bytes);
        building.ReadMapRecord(stream.Reader(), c.version);
        EXPECT_EQ(bytes.size(), stream.Position()) << "the whole record is read, and no more";

        // The building's contents are only links; the test takes ownership of the brigades so that
        // they are deleted before the next case.
        std::vector<std::unique_ptr<RMBrigade>> made;
        for (const RMCmdObject::Link& entry : building.contents)
            made.emplace_back(RMCmdObject::GetLinkedBrigade(entry));
        ASSERT_EQ(c.ids.size(), made.size());
        for (size_t k = 0; k < made.size(); ++k)
        {
            const RMBrigade& dummy = *made[k];
            EXPECT_TRUE(dummy.dummy);
            EXPECT_EQ(c.water[k] ? "waterdummy" : "dummy", dummy.GetTypeName());
            if (c.ids[k] != 0)
                EXPECT_EQ(c.ids[k], dummy.GetID());
            else
                EXPECT_EQ(0x10000u, dummy.GetID() & 0x10000u);
            EXPECT_EQ(&building, dummy.containerLink.Get());
            EXPECT_EQ(building.GetWorldPosition(), dummy.pos);
            EXPECT_EQ(1, dummy.faction);
            EXPECT_EQ(building.GetRegion(), dummy.region);
            ASSERT_NE(nullptr, dummy.frontLine);
            EXPECT_EQ(1.0f, dummy.frontLine->start.x);
        }
        EXPECT_NE(made.front()->GetID(), made.back()->GetID());
        EXPECT_EQ(0x4321u, building.GetID()) << "the building keeps the record's id";
        // Out of the scheduler's bins before they go, as the game clears them: a dummy of the
        // next case may come to the same address, and so to the same id.
        for (const std::unique_ptr<RMBrigade>& dummy : made)
            if (dummy->schedulerPriority != RMBrigade::NoUpdateLevel)
                Game().GetBrigadeScheduler().Remove(dummy->schedulerPriority, dummy->GetID());
        made.clear();
        building.contents.clear();
        building.CheckIDConflict(0x39000 + c.version); // frees the record's id for the next case
    }
}

TEST_F(RMEntityBuildingMapRecordTest, ShouldLookUpTheNameWithUnderscoresAndKeepTheTypesTextsOtherwise)
{
    RMEntityBuilding& building = Fresh(TwoStageType());
    const uint32_t article = building.nameIndex;
    RMMapBytes bytes;
    // Version 29's layout by hand: name, position, angle and the one trailing byte, with no id,
    // height or region.
    bytes.Text("Nowhere Hall").F32(1.0f).F32(2.0f).F32(0.0f).U8(0);
    RecordStream stream(bytes.Bytes());
    building.ReadMapRecord(stream.Reader(), 29);
    // No text is found for this name, so the index taken from the type stays while the record's
    // own name is still kept.
    EXPECT_EQ(article, building.nameIndex);
    EXPECT_EQ(L"Nowhere Hall", building.GetName());
}

TEST_F(RMEntityBuildingMapRecordTest, ShouldWriteTheNewestLayoutThatAnIndependentReaderAccepts)
{
    RMEntityBuilding& placed = Place(TwoStageType(), 1, 2.0f);
    placed.SetName(L"Old Mill");
    placed.SetPlacement(5.0f, 1.0f, 2.5f, 0.0f);
    placed.mapFlag1 = true;
    // At (50, 50) this building is far outside the only region, so it shows how a building without
    // a region is written.
    RMEntityBuilding& lost = Place(TwoStageType(), 1, 2.0f);
    lost.SetName(L"Far");
    lost.SetPlacement(50.0f, 50.0f, 0.0f, 0.0f);

    VX5Buffer out(nullptr);
    placed.WriteMapRecord(out, false);
    // The two records follow each other without a gap, so this offset is the only mark of where
    // the first one ends.
    const uint32_t firstEnd = out.Tell();
    lost.WriteMapRecord(out, true);
    const std::vector<uint8_t> bytes(out.GetData(), out.GetData() + out.Tell());

    // Read back by the game's reader, the first record is the building as placed.
    RMEntityBuilding& back = Fresh(TwoStageType());
    RecordStream stream(std::vector<uint8_t>(bytes.begin(), bytes.begin() + firstEnd));
    // Gives up the id that the record carries, so that the building read back can take it. It has
    // to come after the writing, or the record would hold the new id.
    placed.CheckIDConflict(0x39999);
    back.ReadMapRecord(stream.Reader(), 43);
    EXPECT_EQ(m_region, back.GetRegion());
    // The test never sets an entrance: (4, 1) is the position (5, 1) with the type's offset (0, 1)
    // turned to (-1, 0).
    EXPECT_NEAR(4.0f, back.entrance.x, 1e-6f);
    EXPECT_NEAR(1.0f, back.entrance.y, 1e-6f);

    TempFolder folder;
    folder.Write("records.bin", bytes);
    const std::filesystem::path checker = TestDataDir().parent_path() / "support" / "BuildingRecordCheck.py";
    const std::filesystem::path text = folder.Path() / "records.txt";
    const std::string command =
        "python3 '" + checker.string() + "' '" + (folder.Path() / "records.bin").string() + "' > '" + text.string() + "'";
    // An assertion that stops the test, because without the checker's output both lines below
    // would be empty and their mismatch would hide the cause.
    ASSERT_EQ(0, std::system(command.c_str())) << "python3 and the checker must run";
    std::ifstream in(text);
    std::string first;
    std::string second;
    std::getline(in, first);
    std::getline(in, second);
    // The checker prints one line for each record. The id 196608 is 0x30000, and the second
    // building has the next one.
    EXPECT_EQ("name=Old Mill id=196608 position=5.000,1.000 region=1 entrance=4.000,1.000 dir=-1.000,-0.000 "
              "angle=0.000 height=2.500 flags=1,0 part=0",
              first);
    // Without a region the record holds region 0 and the default entrance and direction, not a
    // point beside the building.
    EXPECT_EQ("name=Far id=196609 position=50.000,50.000 region=0 entrance=0.000,0.000 dir=1.000,0.000 "
              "angle=0.000 height=0.000 flags=0,0 part=0",
              second);
}

// At angle 0 the type's offset (0, 1) is turned by a quarter to (-1, 0), so a building at x = 5
// has its entrance at x = 4, and the direction points away from the building.
TEST_F(RMEntityBuildingMapRecordTest, ShouldTurnTheEntranceOffsetAQuarterBeyondTheAngle)
{
    RMEntityBuilding& building = Fresh(TwoStageType());
    building.SetPlacement(5.0f, 0.0f, 0.0f, 0.0f);
    building.PlaceEntrance();
    EXPECT_NEAR(4.0f, building.entrance.x, 1e-6f);
    EXPECT_NEAR(0.0f, building.entrance.y, 1e-6f);
    EXPECT_NEAR(-1.0f, building.entranceDir.x, 1e-6f);
    EXPECT_NEAR(0.0f, building.entranceDir.y, 1e-6f);
    EXPECT_EQ(m_region, building.GetRegion()) << "on open ground the region at the entrance stays";
}

// The building stands in a region of its own at x < 0 (of the flags) beside the open region
// 0..20; the offset (0, 3) turned by a quarter beyond the angle π points to +x, so the entrance
// is first found in the open region and then moved onto its edge x = 0, facing into it.
void CheckMovedOntoEdge(RMEntityBuilding& building, RMPathRegion* open)
{
    // With the offset 3 the entrance first falls at x = -0.5 + 3 = 2.5. The way there from the
    // building crosses x = 0, and 0.2 further along is the expected 0.2.
    building.SetPlacement(-0.5f, 0.0f, 0.0f, 3.14159265f);
    building.PlaceEntrance();
    EXPECT_EQ(open, building.GetRegion());
    EXPECT_NEAR(0.2f, building.entrance.x, 1e-5f) << "the crossing plus 0.2 along the direction";
    EXPECT_NEAR(0.0f, building.entrance.y, 1e-5f);
    EXPECT_NEAR(1.0f, building.entranceDir.x, 1e-6f) << "across the crossed edge";
    EXPECT_NEAR(0.0f, building.entranceDir.y, 1e-6f);
}

TEST_F(RMEntityBuildingMapRecordTest, ShouldMoveAnEntranceInACityRegionOntoTheOpenEdge)
{
    // Shares the edge x = 0 with the open region, which is the edge the entrance is moved to.
    AddRegion(-10.0f, -10.0f, 0.0f, 10.0f, RMPathRegion::FlagLand | RMPathRegion::FlagCity);
    RMEntityBuildingType& type = TwoStageType();
    type.entranceoffset[1] = 3.0f;
    CheckMovedOntoEdge(Fresh(type), m_region);
}

TEST_F(RMEntityBuildingMapRecordTest, ShouldMoveAnEntranceInAnImpassableRegionOntoTheOpenEdge)
{
    // The same ground as in the city test with only the second flag changed, so a closed region
    // must lead to the very same entrance.
    AddRegion(-10.0f, -10.0f, 0.0f, 10.0f, RMPathRegion::FlagLand | RMPathRegion::FlagClosed);
    RMEntityBuildingType& type = TwoStageType();
    type.entranceoffset[1] = 3.0f;
    CheckMovedOntoEdge(Fresh(type), m_region);
}

// The counterpart of the two tests above: the building at x = 10 and its entrance at 10 + 3 = 13
// lie in the same open region, so the entrance is not moved.
TEST_F(RMEntityBuildingMapRecordTest, ShouldKeepTheEntranceOfABuildingOnOpenGround)
{
    RMEntityBuildingType& type = TwoStageType();
    type.entranceoffset[1] = 3.0f;
    RMEntityBuilding& building = Fresh(type);
    building.SetPlacement(10.0f, 0.0f, 0.0f, 3.14159265f);
    building.PlaceEntrance();
    EXPECT_NEAR(13.0f, building.entrance.x, 1e-5f);
    EXPECT_EQ(m_region, building.GetRegion());
}

TEST_F(RMEntityBuildingMapRecordTest, ShouldKeepNoRegionAndLogWhenNoRegionHoldsTheEntrance)
{
    std::vector<std::string> lines;
    // The sink writes into a local list, so the previous one is put back before the checks and
    // before that list goes out of scope.
    const PlatformDebugSink previous = PlatformSetDebugSink([&lines](const std::string& line) { lines.push_back(line); });
    RMEntityBuilding& building = Fresh(TwoStageType());
    building.SetPlacement(100.0f, 100.0f, 0.0f, 0.0f);
    building.PlaceEntrance();
    building.GatherEntranceRegions();
    VX5Buffer out(nullptr);
    building.WriteMapRecord(out, true);
    PlatformSetDebugSink(previous);
    EXPECT_EQ(nullptr, building.GetRegion());
    // The entrance is still worked out and kept, at 100 - 1 = 99, although no region holds it.
    EXPECT_EQ(VX5Vector(99.0f, 100.0f), building.entrance);
    EXPECT_TRUE(building.nearRegions.empty());
    // One line from each of the three calls, in their order: placing the entrance, gathering its
    // regions and writing the record. None of them throws for want of a region.
    EXPECT_EQ((std::vector<std::string>{
                  "Could not find adjacent region to building (ID: 0, Type: , Entrance: 99.00, 100.00, Offset: 0.00, "
                  "1.00.)\n",
                  "Could not find building (0) entrance (99.00, 100.00) region.\n",
                  "Could not find building region. ID: 0, Name:  POs: 100.00, 100.00\n\n"}),
              lines);
}
