// Tests of the raid node: its map record by version with the landing and target checks, its threat, its saved record, its reset and its empty answers.
#include "game/settlements/RMRaidNode.h"

#include "game/RMMapRecordBytes.h"
#include "game/settlements/RMBuildingLifeFixture.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5Buffer.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The record's fields, written in the layout of a version.
struct NodeFields
{
    // Valid defaults for a record, of which each test changes just the fields it is about. The
    // position (6, 7) lies inside region 1, and landing region 0 leaves the landing unchecked.
    uint32_t id = 0x5001;
    std::string name = "Black Cove";
    VX5Vector landing = VX5Vector(4.0f, 5.0f);
    uint32_t landingRegion = 0;
    VX5Vector position = VX5Vector(6.0f, 7.0f);
    uint32_t region = 1;
    std::vector<uint32_t> targets;
};

// Builds the bytes that ReadMapRecord is given, so the order here is the map format: id, name,
// landing part, position, region, target count, target ids. A change to the reader's layout has to
// be repeated here.
std::vector<uint8_t> RecordOf(const NodeFields& fields, uint32_t version)
{
    RMMapBytes bytes;
    bytes.U32(fields.id).Text(fields.name);
    // From version 49 the landing point and its region stand here. Before that there is a single
    // byte in their place, which the reader has to step over: filled with 0xEE, it would spoil the
    // position if it were read as part of it.
    if (version >= 49)
        bytes.Point(fields.landing.x, fields.landing.y).U32(fields.landingRegion);
    else
        bytes.U8(0xEE);
    // The count stands before the ids, so a record without targets ends with the four bytes of a
    // zero count. The tests of damaged records rely on that.
    bytes.Point(fields.position.x, fields.position.y).U32(fields.region).U32(static_cast<uint32_t>(fields.targets.size()));
    for (const uint32_t id : fields.targets)
        bytes.U32(id);
    return bytes.Bytes();
}
} // namespace

// Regions: 1 land, 2 shore, 3 pure water, 4 shore of a city, 5 blocked shore.
class RMRaidNodeTest : public RMBuildingLifeFixture
{
protected:
    static constexpr uint32_t Land = RMPathRegion::FlagLand;
    static constexpr uint32_t Shore = RMPathRegion::FlagLand | RMPathRegion::FlagWater;

    RMRaidNodeTest()
    {
        // The order of these calls matters, because the tests name the regions by the numbers 1 to
        // 5. The rectangles lie side by side, each ten units wide.
        AddRegion(0.0f, 0.0f, 10.0f, 10.0f, Land);
        AddRegion(10.0f, 0.0f, 20.0f, 10.0f, Shore);
        AddRegion(20.0f, 0.0f, 30.0f, 10.0f, RMPathRegion::FlagWater);
        // This region and the next carry both shore flags, so only the extra flag can be the
        // reason for refusing them as a landing.
        AddRegion(30.0f, 0.0f, 40.0f, 10.0f, Shore | RMPathRegion::FlagCity);
        AddRegion(40.0f, 0.0f, 50.0f, 10.0f, Shore | RMPathRegion::FlagClosed);
    }

    // The error text of reading the record into the node; empty when it reads.
    static std::string ReadError(RMRaidNode& node, const std::vector<uint8_t>& bytes, uint32_t version)
    {
        RMMapStream stream(bytes, "raid node record");
        try
        {
            // Only a VX5Exception becomes an error text. Any other exception leaves the helper and
            // fails the test.
            node.ReadMapRecord(stream.Reader(), version);
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        return "";
    }
    // A failed read must leave the node as it was constructed, without id, name, targets or
    // regions, even if the fault lies in the last field of the record.
    static void ExpectUntouched(const RMRaidNode& node)
    {
        EXPECT_EQ(0u, node.GetID());
        EXPECT_TRUE(node.GetName().empty());
        EXPECT_TRUE(node.nearbyObjects.empty());
        EXPECT_EQ(nullptr, node.region);
        EXPECT_EQ(0u, node.landingRegionId);
    }
    static std::string SavedText(const RMRaidNode& node)
    {
        VX5XMLTree element(L"raidnode");
        node.Save(element);
        std::ostringstream out;
        element.WriteText(out, "");
        return out.str();
    }
};

TEST_F(RMRaidNodeTest, ShouldReadTheFieldsOfEachVersion)
{
    // The target has to exist before the record is read, because the reader looks up each target
    // id and refuses one without an object.
    RMEntityBuilding& target = Place(TwoStageType(), 1, 2.0f);
    NodeFields fields;
    fields.landingRegion = 2;
    fields.targets = {target.GetID()};
    // 48 is the last version without a landing and 49 the first with one; 54 shows that a later
    // version keeps the layout of 49.
    for (const uint32_t version : {48u, 49u, 54u})
    {
        SCOPED_TRACE(version);
        // A new node for each version, gone at the end of the pass, before the same id 0x5001 is
        // read again.
        RMRaidNode node(App());
        ASSERT_EQ("", ReadError(node, RecordOf(fields, version), version));
        EXPECT_EQ(0x5001u, node.GetID());
        EXPECT_EQ(L"Black Cove", node.GetName());
        EXPECT_EQ(Game().FindPathRegionById(1), node.region);
        VX5Vector position;
        EXPECT_FLOAT_EQ(6.0f, node.GetPosition(position).x);
        EXPECT_FLOAT_EQ(7.0f, node.GetAnchorPoint(0).y);
        ASSERT_EQ(1u, node.nearbyObjects.size());
        EXPECT_EQ(&target, node.nearbyObjects.front().Get());
        // Only from version 49 is there a landing.
        const bool landing = version >= 49;
        EXPECT_EQ(landing ? 2u : 0u, node.landingRegionId);
        EXPECT_EQ(landing ? Game().FindPathRegionById(2) : nullptr, node.GetLandingRegion());
        // For version 48 the landing keeps its initial 0, although the fields hold 4: that record
        // does not contain it.
        EXPECT_FLOAT_EQ(landing ? 4.0f : 0.0f, node.landingPosition.x);
    }
}

TEST_F(RMRaidNodeTest, ShouldAcceptOnlyAPassableShoreOutsideTheCitiesAsLanding)
{
    struct Case
    {
        uint32_t region;
        bool accepted;
    };
    // 0 skips the test; 6 names no region.
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{1, false}, Case{3, false}, Case{4, false},
                          Case{5, false}, Case{6, false}})
    {
        SCOPED_TRACE(c.region);
        NodeFields fields;
        fields.landingRegion = c.region;
        // The point lies in region 2's rectangle in every case, so the answer depends on the
        // region id alone: the same point is accepted with region 2 and refused with region 1. Its
        // fractions print exactly with two decimals.
        fields.landing = VX5Vector(12.5f, 3.25f);
        RMRaidNode node(App());
        const std::string error = ReadError(node, RecordOf(fields, 49), 49);
        if (c.accepted)
        {
            EXPECT_EQ("", error);
            continue;
        }
        EXPECT_EQ(VX5FormatString("Error loading raid landing region: %d (12.50, 3.25)", c.region), error);
        ExpectUntouched(node);
    }
}

TEST_F(RMRaidNodeTest, ShouldRefuseATargetWithoutALiveObjectAndKeepNothing)
{
    RMEntityBuilding& target = Place(TwoStageType(), 1, 2.0f);
    NodeFields fields;
    // The good target comes first, so the reader has already resolved one when it fails on 0x7777,
    // which is 30583 in the message. The list must still end up empty.
    fields.targets = {target.GetID(), 0x7777};
    RMRaidNode node(App());
    EXPECT_EQ("Node target not found: 30583", ReadError(node, RecordOf(fields, 49), 49));
    ExpectUntouched(node);
    // The id stays free for the next record.
    RMRaidNode again(App());
    fields.targets = {target.GetID()};
    // The refused node is still alive here. Had it kept the id 0x5001, this read would meet a
    // conflict.
    EXPECT_EQ("", ReadError(again, RecordOf(fields, 49), 49));
}

TEST_F(RMRaidNodeTest, ShouldRefuseARecordCutShortOrATargetCountBeyondItsBytes)
{
    NodeFields fields;
    fields.targets = {};
    const std::vector<uint8_t> whole = RecordOf(fields, 49);
    struct Case
    {
        std::vector<uint8_t> bytes;
        std::string error;
    };
    // Without targets the count comes last, so cutting three bytes leaves one byte of it.
    std::vector<uint8_t> cut(whole.begin(), whole.end() - 3);
    // The last byte is the highest of the little-endian count, so 0x40 there makes it 0x40000000.
    // At four bytes an id that is 2^32 bytes, which wraps to 0 in 32 bits; a check using such a
    // product would let the count through.
    std::vector<uint8_t> counted = whole;
    // A count of a billion targets, with four bytes after it.
    counted[counted.size() - 1] = 0x40;
    counted.insert(counted.end(), {1, 0, 0, 0});
    // A name of 4 GB.
    std::vector<uint8_t> named = whole;
    // The name's length follows the four bytes of the id. Set to 0xFFFFFFFF it must be compared
    // with the bytes left, since adding it to a 32-bit offset of 8 would wrap round to 7.
    std::memset(named.data() + 4, 0xFF, 4);
    for (const Case& c : {Case{cut, "Error reading raid node record. The record ends early."},
                          Case{counted, "Error reading raid node record. The target count runs past the end of the record."},
                          Case{named, "Error reading raid node record. The record ends early."}})
    {
        RMRaidNode node(App());
        EXPECT_EQ(c.error, ReadError(node, c.bytes, 49));
        ExpectUntouched(node);
    }
}

TEST_F(RMRaidNodeTest, ShouldRefuseARecordCutAnywhereInItsNumbersInEitherLayout)
{
    NodeFields fields;
    // Id, length and the ten letters of the name make 18 bytes. The cuts start there and go up to
    // one byte short of the whole, so each falls in the numbers after the name.
    const size_t nameEnd = 4 + 4 + fields.name.size();
    for (const uint32_t version : {48u, 49u})
    {
        const std::vector<uint8_t> whole = RecordOf(fields, version);
        for (size_t length = nameEnd; length < whole.size(); ++length)
        {
            SCOPED_TRACE(testing::Message() << "version " << version << ", " << length << " bytes");
            RMRaidNode node(App());
            const std::vector<uint8_t> cut(whole.begin(),
                                           whole.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_EQ("Error reading raid node record. The record ends early.",
                      ReadError(node, cut, version));
            ExpectUntouched(node);
        }
    }
}

TEST_F(RMRaidNodeTest, ShouldWriteTheRecordThatReadsBackAsItWasRead)
{
    RMEntityBuilding& target = Place(TwoStageType(), 1, 2.0f);
    NodeFields fields;
    fields.landingRegion = 2;
    fields.targets = {target.GetID()};
    const std::vector<uint8_t> bytes = RecordOf(fields, 49);
    RMRaidNode node(App());
    ASSERT_EQ("", ReadError(node, bytes, 49));
    VX5Buffer out(nullptr);
    node.WriteMapRecord(out);
    // Tell gives the number of bytes written, which bounds the copy. WriteMapRecord takes no
    // version; its output must equal the version 49 layout byte for byte.
    const std::vector<uint8_t> written(out.GetData(), out.GetData() + out.Tell());
    EXPECT_EQ(bytes, written);
}

TEST_F(RMRaidNodeTest, ShouldFadeTheLastThreatOverSixtyDaysAndKeepTheLargerThreat)
{
    // The expected values follow the larger of the evaluated threat and lastThreat * (1 - days /
    // 60). In the fourth case 15 days have passed: 10 * 0.75 = 7.5, so the evaluated 8 wins. In
    // the last no day has passed and the full 10 remains.
    struct Case
    {
        float lastRaid;
        float lastThreat;
        float evaluated;
        float today;
        float threat;
    };
    // Never raided: only the evaluated threat. 30 days after a raid with threat 10: 5, above an
    // evaluated 4. 60 days on, nothing is left; an evaluated threat above the memory wins.
    for (const Case& c : {Case{RMRaidNode::NeverDay, 10.0f, 0.0f, 0.0f, 0.0f}, Case{20.0f, 10.0f, 4.0f, 50.0f, 5.0f},
                          Case{20.0f, 10.0f, 4.0f, 80.0f, 4.0f}, Case{20.0f, 10.0f, 8.0f, 35.0f, 8.0f},
                          Case{20.0f, 10.0f, 0.0f, 20.0f, 10.0f}})
    {
        RMRaidNode node(App());
        node.SetLastRaid(c.lastRaid);
        node.SetLastThreat(c.lastThreat);
        node.raidThreat = c.evaluated;
        EXPECT_FLOAT_EQ(c.threat, node.GetThreat(c.today)) << c.lastRaid << " " << c.today;
    }
}

TEST_F(RMRaidNodeTest, ShouldSaveItsIdAndTheDaysLeavingOutZeroesAndReadThemBack)
{
    RMRaidNode node(App());
    // Gives the node its id without reading a record; 0x5002 is the 20482 expected in the
    // attribute.
    node.CheckIDConflict(0x5002);
    // A node never raided writes its -100.
    const std::string fresh = SavedText(node);
    EXPECT_NE(std::string::npos, fresh.find("<raidnode id='20482'")) << "the id is an attribute: " << fresh;
    EXPECT_NE(std::string::npos, fresh.find("<lastraid>-100")) << fresh;
    EXPECT_EQ(std::string::npos, fresh.find("lastthreat")) << fresh;
    // A raid on day 0 is left out like any zero. Nothing is lost by it, because a missing element
    // reads as 0.
    node.SetLastRaid(0.0f);
    const std::string zero = SavedText(node);
    EXPECT_EQ(std::string::npos, zero.find("lastraid")) << zero;

    VX5XMLTree element(L"raidnode");
    node.SetLastRaid(RMRaidNode::NeverDay);
    node.SetLastThreat(7.5f);
    node.Save(element);
    RMRaidNode back(App());
    back.Load(element);
    EXPECT_FLOAT_EQ(RMRaidNode::NeverDay, back.GetLastRaid());
    EXPECT_FLOAT_EQ(7.5f, back.GetLastThreat());
    // Missing elements read as 0.0.
    back.Load(VX5XMLTree(L"raidnode"));
    // The node held -100 and 7.5 from the load before, so the zeroes show that a missing element
    // overwrites the old value.
    EXPECT_FLOAT_EQ(0.0f, back.GetLastRaid());
    EXPECT_FLOAT_EQ(0.0f, back.GetLastThreat());
}

// The game's reader finds each element's node by id, whatever the order of the elements and of the list.
TEST_F(RMRaidNodeTest, ShouldLoadEachSavedElementOntoTheNodeOfItsId)
{
    std::vector<std::unique_ptr<RMRaidNode>> nodes;
    for (uint32_t k = 0; k < 5; ++k)
    {
        nodes.push_back(std::make_unique<RMRaidNode>(App()));
        nodes.back()->CheckIDConflict(0x5100 + k);
        // The threats run from 1 to 5 and avoid 0, which would not be written at all.
        nodes.back()->SetLastThreat(static_cast<float>(k + 1));
        Game().GetRaidNodes().push_back(nodes.back().get());
    }
    VX5XMLTree saved(L"scenario");
    Game().SaveRaidNodes(saved);
    // The pointers are collected first so that they can be walked backwards. The new tree gets
    // clones, and the saved one keeps its own children.
    std::vector<const VX5XMLElement*> elements(saved.GetChildren().begin(), saved.GetChildren().end());
    EXPECT_EQ(5u, elements.size());
    VX5XMLTree reversed(L"scenario");
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        reversed.AddChild((*it)->AsTree()->Clone());
    for (const auto& node : nodes)
        node->SetLastThreat(0.0f);
    Game().LoadRaidNodes(reversed);
    // Matching by position in the reversed tree would give the first node 5 instead of 1.
    for (uint32_t k = 0; k < 5; ++k)
        EXPECT_FLOAT_EQ(static_cast<float>(k + 1), nodes[k]->GetLastThreat()) << k;
    // The game's list holds plain pointers to nodes owned by this test, so it must be emptied
    // before they are destroyed.
    Game().GetRaidNodes().clear();
}

TEST_F(RMRaidNodeTest, ShouldStartUnraidedAndResetItsEvaluation)
{
    RMRaidNode node(App());
    EXPECT_FLOAT_EQ(RMRaidNode::NeverDay, node.GetLastRaid());
    EXPECT_FLOAT_EQ(RMRaidNode::NeverDay, node.lastEvaluationDay);
    node.raidValue = 3.0f;
    node.raidThreat = 4.0f;
    node.SetLastThreat(2.0f);
    node.ResetUpdateState();
    EXPECT_FLOAT_EQ(0.0f, node.raidValue);
    EXPECT_FLOAT_EQ(0.0f, node.raidThreat);
    // The reset puts the last raid on day 0, not on NeverDay, and leaves the last threat alone.
    EXPECT_FLOAT_EQ(0.0f, node.GetLastRaid());
    EXPECT_FLOAT_EQ(2.0f, node.GetLastThreat());
}

TEST_F(RMRaidNodeTest, ShouldAnswerAsAWorldObjectOnlyAndOfferNothing)
{
    RMRaidNode node(App());
    EXPECT_TRUE(node.IsKindOf(RMWorldObject::KindRaidNode));
    EXPECT_TRUE(node.IsKindOf(RMWorldObject::KindWorldObject));
    EXPECT_FALSE(node.IsKindOf(RMWorldObject::KindCmdObject));
    // The shared text is filled beforehand, so an empty answer cannot come from a slot that was
    // empty anyway. The tooltip record below is prepared in the same way.
    g_statusTexts.at(2).SetString(VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Formatting::constructionstats"), VX5LanguageGameTable);
    EXPECT_EQ(L"", node.BuildStatusText(2).Expand());
    g_cmdObjectTooltip.value = 41;
    g_cmdObjectTooltip.text.SetString(VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Formatting::BasicTooltip"), VX5LanguageGameTable);
    RMTooltipRecord& tooltip = node.BuildTooltip(nullptr, 0);
    EXPECT_EQ(L"", tooltip.text.Expand());
    // The article stays as it was.
    EXPECT_EQ(41u, tooltip.value);
    EXPECT_EQ(L"", node.GetDisplayName().Expand());
    EXPECT_FALSE(node.IsWithinRange(1.0f));
}
