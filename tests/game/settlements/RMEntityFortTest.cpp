// Tests of the fort: its type's keys, its defence cap and floor, its food answers, its daily cost, its
// saved stockpile level and its trade-node records in the map file.
#include "game/RMMapRecordBytes.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/settlements/RMBuildingLifeFixture.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMEntityFortType.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMTurretTestSupport.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5Language.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5Buffer.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Also the player's faction, which the trade route test asserts before it relies on it.
constexpr int32_t Red = 0;

// Position() on this stream lets a test prove that a fort's record was read to its last byte, the
// node records included.
class RecordStream : public RMMapStream
{
public:
    explicit RecordStream(const std::vector<uint8_t>& bytes) : RMMapStream(bytes, "building record") {}
};

// A fort record of version 39 (no region) at (10, 20), with the two node records that follow.
RMMapBytes FortRecordOf()
{
    // Holds only the building's part. A fort reads two node records after it, so a test has to
    // append them; without them the record counts as cut short.
    RMMapBytes bytes;
    bytes.Text("Castra").U32(0x4400).F32(10.0f).F32(20.0f).F32(0.0f).F32(1.5f).U8(0).U8(0).U8(0);
    return bytes;
}

// Saves into a new element each time and returns it as text, so that a test can also check that an
// element was left out, which a load would hide behind the default.
std::string SavedText(const RMEntityBuilding& building)
{
    VX5XMLTree element(L"building");
    building.Save(element);
    std::ostringstream out;
    element.WriteText(out, "");
    return out.str();
}

class RMEntityFortTest : public RMBuildingLifeFixture
{
protected:
    // Every template shows its arguments between brackets, so that an expanded text tells which
    // entry was chosen and what each argument held.
    RMEntityFortTest()
    {
        // The texts have to be there before a test looks up an index such as that of "Forts" or
        // expands a tooltip.
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent(
                "forttips.str",
                "%%LANGUAGE=en\n"
                "%%NAME=Formatting::FortifiedTooltip\n%%STRING=F[%TITLE%|%TOOLTIP%|%ROUTES%/%MAXROUTES%|%FOOD%|"
                "%GARRISON%/%MAXGARRISON%|%DEFENSE%/%MAXDEFENSE%]\n"
                "%%NAME=Formatting::StockpileTooltip\n%%STRING=S[%TITLE%|%TOOLTIP%|%DETAILS%]%TIPCOMMAND%\n"
                "%%NAME=Formatting::supplytransferstats\n%%STRING=T[%FOODRATE%|%CLR%]\n"
                "%%NAME=Formatting::unitcapstats\n%%STRING=U[%UNITS%/%MAXUNITS%]\n"
                "%%NAME=Forts\n%%STRING=Forts\n"
                "%%NAME=Stat_City_Consumption::TITLE\n%%STRING=consumption\n"
                "%%NAME=Stat_City_Consumption::TOOLTIP\n%%STRING=eaten\n",
                "en");
    }
    // The stage decides what the fort is: 1 is complete, anything between 0 and 1 is under
    // construction, and exactly 0 is a ruin.
    RMEntityFort& Fort(float stage = 1.0f)
    {
        RMEntityFortType& type = TypeFrom<RMEntityFortType>("<article>Building_Test</article>");
        // Set on the type before the fort is placed. The caps and wall strengths expected below
        // are all worked out from these 1000 points.
        type.consthitpoints = 1000.0f;
        return static_cast<RMEntityFort&>(Place(type, Red, stage));
    }
    // Returns the message of a refused read, or an empty text when the record was accepted.
    std::string ReadError(RMEntityFort& fort, const std::vector<uint8_t>& bytes, uint32_t version)
    {
        RecordStream stream(bytes);
        try
        {
            fort.ReadMapRecord(stream.Reader(), version);
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        return "";
    }
};

TEST_F(RMEntityFortTest, ShouldReadItsOwnKeysAndAlwaysShowEightPortraits)
{
    // The number of portraits is given as 3 to show that the key has no effect: the type still
    // answers 8.
    RMEntityFortType& type = TypeFrom<RMEntityFortType>(
        "<unitcapacity>12</unitcapacity><tradenode1ent type=\"stringlist\">building, dock</tradenode1ent>"
        "<turretent type=\"stringlist\">turret, fortcatapult</turretent><turretpos type=\"stringlist\">1, 2, 3</turretpos>"
        "<numportraits>3</numportraits>");
    EXPECT_EQ(12, type.unitcapacity);
    EXPECT_EQ("building", type.tradenode1ent.className);
    EXPECT_EQ("dock", type.tradenode1ent.typeName);
    EXPECT_TRUE(type.tradenode2ent.className.empty()) << "an absent key keeps the empty reference";
    EXPECT_EQ("fortcatapult", type.turretent.typeName);
    EXPECT_EQ(VX5Vector3D(1.0f, 2.0f, 3.0f), type.turretpos);
    EXPECT_EQ(8, type.numportraits);
    // The default unit capacity of a type whose definition is empty.
    EXPECT_EQ(40, TypeFrom<RMEntityFortType>("").unitcapacity);
    // The fort type answers to its own code and to the general building code, so a search for
    // building types finds it as well.
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("Fort")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("BLDG")));
}

TEST_F(RMEntityFortTest, ShouldCapItsDefenceByTheGarrisonsFill)
{
    // The garrison size is the rule's value and units is what the fort holds; fill, cap and floor
    // are the answers expected.
    struct Case
    {
        float garrisonSize;
        uint32_t units;
        float stage;
        float fill;
        float cap;
        float floor;
    };
    // The floor is a tenth of the 1000 points times the stage, and the garrison's fill adds up to
    // the other nine tenths. Half full at stage 0.5 gives 0.5 x (100 + 0.5 x 900) = 275, with a
    // floor of 0.5 x 100 = 50. Forty units in a garrison of twenty still count as a fill of 1.
    for (const Case& c : {Case{20.0f, 0, 1.0f, 0.0f, 100.0f, 100.0f}, Case{20.0f, 20, 1.0f, 1.0f, 1000.0f, 100.0f},
                          Case{20.0f, 40, 1.0f, 1.0f, 1000.0f, 100.0f}, Case{20.0f, 10, 0.5f, 0.5f, 275.0f, 50.0f},
                          // A garrison capacity of 0: the fort counts as full, whatever it holds.
                          Case{0.5f, 0, 1.0f, 1.0f, 1000.0f, 100.0f}})
    {
        SCOPED_TRACE(testing::Message() << c.garrisonSize << " " << c.units << " " << c.stage);
        SetRule("constfortgarrisonsize", c.garrisonSize);
        RMEntityFort& fort = Fort(c.stage);
        // The count is set by hand; no units are placed in the fort.
        fort.garrisonUnits = c.units;
        EXPECT_FLOAT_EQ(c.fill, fort.GetGarrisonFill());
        EXPECT_FLOAT_EQ(c.cap, fort.GetMaxHitpoints());
        EXPECT_FLOAT_EQ(c.floor, fort.GetWallStrength());
        // Both methods must give the same figure, so a change to the cap has to reach the siege
        // through either of them.
        EXPECT_EQ(fort.GetMaxHitpoints(), fort.GetCityRateA()) << "the siege step reads the cap here";
    }
}

TEST_F(RMEntityFortTest, ShouldShareFoodWithFortsAndCitiesByBothLevels)
{
    // Both forts start at level 0, so raising only the first makes the two ratios reciprocal: 10
    // one way and 0.1 the other.
    RMEntityFort& fort = Fort();
    RMEntityFort& other = Fort();
    fort.SetStockpileLevel(3u);
    EXPECT_FLOAT_EQ(10.0f, fort.GetSupplyRatio(&other));
    EXPECT_FLOAT_EQ(0.1f, other.GetSupplyRatio(&fort));

    // An ordinary building is neither a fort nor a city, so asking for its ratio throws instead of
    // returning some default.
    const RMEntityBuilding& plain = Place(TwoStageType(), Red, 2.0f);
    std::string error;
    try
    {
        fort.GetSupplyRatio(&plain);
    }
    catch (const VX5Exception& e)
    {
        error = VX5ToNarrow(e.GetMessage());
    }
    // The whole text is compared. The id is taken from the building itself, so it may change with
    // the order in which buildings are placed.
    EXPECT_EQ("Can't calculate supply ratio for object. Forts can only share with other forts or cities. (ID: " +
                  std::to_string(plain.GetID()) + ", Type: 7)",
              error);
}

TEST_F(RMEntityFortTest, ShouldStockByItsLevelAndRefuseALevelBeyondTheTables)
{
    RMEntityFort& fort = Fort();
    // The capacities do not follow the sharing weights: level 3 holds 720 / 60 = 12 times as much
    // as level 0, but its sharing ratio to level 0 is 10.
    for (const auto [level, capacity] : {std::pair{0u, 60.0f}, std::pair{1u, 120.0f}, std::pair{2u, 240.0f},
                                         std::pair{3u, 720.0f}})
    {
        fort.SetStockpileLevel(level);
        EXPECT_FLOAT_EQ(capacity, fort.GetSupplyCapacity()) << level;
    }
    // The levels run from 0 to 3, so 4 is the first one outside. The check has to come before the
    // assignment, or the fort would be left with a level that the tables do not have.
    EXPECT_THROW(fort.SetStockpileLevel(4u), VX5Exception);
    EXPECT_EQ(3u, fort.supplylevel) << "a refused level leaves the level as it was";
}

TEST_F(RMEntityFortTest, ShouldOfferATradeRouteOnceCompleteToAPartnerThatPairs)
{
    ASSERT_EQ(static_cast<uint32_t>(Red), Game().GetPlayerFaction()) << "the player's fort";
    // Asks the fort for its commands with a fresh record each time. The flag starts at 7, so that
    // the 0 found afterwards proves that the call wrote it.
    const auto offered = [](RMEntityFort& fort)
    {
        ContextCommandRecord out;
        uint32_t flag = 7;
        fort.AddContextCommands(out, flag);
        EXPECT_EQ(0u, flag);
        return out.commandType;
    };
    EXPECT_EQ("", offered(Fort(0.5f))) << "under construction";
    RMEntityFort& fort = Fort(1.0f);
    EXPECT_EQ("createtraderoute", offered(fort));
    // The fort itself selected: a route cannot join a holding to itself.
    Game().GetSelection().push_back(fort.GetGameListLink());
    EXPECT_EQ("", offered(fort));
    // With the selection cleared the same fort offers the route again, which shows that the
    // selection alone had held it back.
    Game().ClearSelection();
    EXPECT_EQ("createtraderoute", offered(fort));
}

TEST_F(RMEntityFortTest, ShouldCostItsFactionOnlyWhileItStands)
{
    // The rule is a fraction while the cost is a whole number: 2.5 is rounded up to 3, where
    // cutting it off would give 2.
    SetRule("constfortcostperday", 2.5f);
    EXPECT_EQ(3, Fort(1.0f).GetDailyCost()) << "a half goes up";
    // The stage does not scale the cost. At 0.2 the fort pays the full 3, and only a stage of
    // exactly 0 makes it free.
    EXPECT_EQ(3, Fort(0.2f).GetDailyCost()) << "a fort under construction costs as one complete";
    EXPECT_EQ(0, Fort(0.0f).GetDailyCost()) << "ruins cost nothing";
}

TEST_F(RMEntityFortTest, ShouldKeepItsStockpileLevelInItsSavedRecordWithinTheTables)
{
    RMEntityFort& fort = Fort();
    EXPECT_EQ(std::string::npos, SavedText(fort).find("supplylevel")) << "level 0 is the default: no element";
    // The field is set directly here, so the test covers saving and loading without the range
    // check of SetStockpileLevel.
    fort.supplylevel = 2;
    const std::string saved = SavedText(fort);
    EXPECT_NE(std::string::npos, saved.find("<supplylevel>2</supplylevel>")) << saved;

    // A saved level beyond the tables is brought down to the highest, so 7 loads as 3. Loading is
    // milder here than SetStockpileLevel, which throws on such a level.
    for (const auto [text, loaded] : {std::pair{"2", 2u}, std::pair{"3", 3u}, std::pair{"7", 3u}})
    {
        std::string record = saved;
        // The 15 characters replaced are "<supplylevel>" with its 13, the digit and the bracket
        // that opens the end tag. The rest of the saved record stays as it was written.
        record.replace(record.find("<supplylevel>2<"), 15, std::string("<supplylevel>") + text + "<");
        VX5XMLTree element(record, false);
        // Put back to 0 so that a level left from the pass before cannot stand in for one that was
        // loaded.
        fort.supplylevel = 0;
        fort.Load(element);
        EXPECT_EQ(loaded, fort.supplylevel) << text;
    }
}

TEST_F(RMEntityFortTest, ShouldRefuseAMapBeforeVersion31)
{
    RMEntityFort& fort = Fort();
    RMMapBytes bytes;
    // In this older layout the floats follow the name directly, with no id between them.
    bytes.Text("Castra").F32(10.0f).F32(20.0f).F32(0.0f).F32(1.5f);
    EXPECT_EQ("Legacy file format is no longer valid.", ReadError(fort, bytes.Bytes(), 30));
}

TEST_F(RMEntityFortTest, ShouldWriteMissingNodesBesideItAndReadThemBackInStep)
{
    RMEntityFort& fort = Fort();
    VX5Buffer out(nullptr);
    // The fort has no trade nodes, yet it must write both records, because the reader expects two
    // whatever the fort has.
    fort.WriteMapRecord(out, true);
    const std::vector<uint8_t> written(out.GetData(), out.GetData() + out.Tell());
    RMMapBytes nodes;
    // Each record is 20 bytes: an id and four floats. Id 0 stands for a missing node, and the
    // offsets put the two nodes at (2, 2) and (-2, 2) beside the fort.
    nodes.U32(0).F32(2.0f).F32(2.0f).F32(0.0f).F32(0.0f).U32(0).F32(-2.0f).F32(2.0f).F32(0.0f).F32(0.0f);
    const std::vector<uint8_t> expected = nodes.Bytes();
    // Guards the subtraction below, which would otherwise reach back past the start of a record
    // that is too short.
    ASSERT_GE(written.size(), expected.size());
    EXPECT_EQ(expected, std::vector<uint8_t>(written.end() - static_cast<std::ptrdiff_t>(expected.size()), written.end()))
        << "the building's record, then the two node records";

    // A type without node references makes no node, but reads both records.
    RMMapBytes record = FortRecordOf();
    // The bytes just compared are fed back to the reader, so writing and reading are checked
    // against the same layout.
    for (uint8_t byte : expected)
        record.U8(byte);
    RMEntityFort& back = Fort();
    const std::vector<uint8_t> bytes = record.Bytes();
    RecordStream stream(bytes);
    back.ReadMapRecord(stream.Reader(), 39);
    // Both records must be used up even though no node comes of them; otherwise whatever follows
    // in the stream would be read from the wrong place.
    EXPECT_EQ(bytes.size(), stream.Position());
    EXPECT_EQ(nullptr, back.GetTradeNode(0));
    EXPECT_EQ(nullptr, back.GetTradeNode(1));
}

TEST_F(RMEntityFortTest, ShouldRefuseNodeRecordsCutShort)
{
    RMEntityFort& fort = Fort();
    RMMapBytes record = FortRecordOf();
    // The first node record breaks off after 12 of its 20 bytes, and the second is missing
    // altogether.
    record.U32(0).F32(2.0f).F32(2.0f);
    // Any message will do; what matters is that the read throws instead of filling in the rest.
    EXPECT_NE("", ReadError(fort, record.Bytes(), 39));
}
TEST_F(RMEntityFortTest, ShouldShowARuinsBasicTooltipAndAStandingFortsFortifiedOne)
{
    // This gives the 20 in the garrison figure "0/20" of the second tooltip.
    SetRule("constfortgarrisonsize", 20.0f);
    RMEntityFort& ruin = Fort(0.0f);
    EXPECT_EQ(L"Ruins of Ost: Fallen stones", ruin.BuildTooltip(nullptr, 0).text.Expand());
    // Building the tooltip also sets this global, so it has to be checked before another tooltip
    // is built.
    EXPECT_EQ(VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Forts"), g_cmdObjectTooltip.value);

    // Half built and without a garrison, the fort has a cap of 0.5 x 100 = 50, the second number
    // of "40/50". Food and defence are cut off to whole numbers, not rounded: 12.7 shows as 12 and
    // 40.9 as 40.
    RMEntityFort& half = Fort(0.5f);
    half.cargo[RMCmdObject::CargoSupplies].amount = 12.7f;
    half.hitpoints = 40.9f;
    half.tooltipTextIndex = VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Building_Test::TOOLTIP");
    EXPECT_EQ(L"F[Tower of Ost|A tower|0/0|12|0/20|40/50]", half.BuildTooltip(nullptr, 0).text.Expand())
        << "only a ruin at exactly 0 gets the basic tooltip";
}

TEST_F(RMEntityFortTest, ShouldListOnlyTheConsumptionAboveATenthADay)
{
    RMEntityFort& fort = Fort();
    // The two values lie on either side of the limit of 0.1 a day. The garrison's 0.09 is left
    // out, while the 0.2 of the nearby units makes 1.4 a week and is shown as 1.
    fort.garrisonConsumption = 0.09f;
    fort.nearbyDemand = 0.2f;
    const std::wstring text = fort.BuildRolloverTooltip(8).text.Expand();
    EXPECT_EQ(std::wstring::npos, text.find(L"to feed the garrison")) << text;
    EXPECT_NE(std::wstring::npos, text.find(L">-1</color>/wk to feed nearby units")) << text;
    EXPECT_EQ(L"", Fort(0.0f).BuildRolloverTooltip(8).text.Expand()) << "a ruin tells nothing";
}

TEST_F(RMEntityFortTest, ShouldWorkOutEachFortsTradeFlowAtMostOnceASecond)
{
    auto owned = std::make_unique<RMTradeRoute>(App());
    // The reference is taken before the pointer is moved. The move hands over the ownership and
    // leaves the route where it is, so the test can still change its rate afterwards.
    RMTradeRoute& route = *owned;
    Game().AdoptTradeRoute(std::move(owned));
    route.transferrate = 1.0f;
    RMEntityFort& first = Fort();
    RMEntityFort& second = Fort();
    // Must be the last building placed before SetTradeNode, since m_entries.back() there means the
    // newest entry. Placing another in between would make the wrong building the fort's node.
    RMEntityBuilding& node = Place(TwoStageType(), Red, 2.0f);
    first.SetTradeNode(0, m_entries.back());
    // The node is linked to the entry of the game's list that holds this very route, found by its
    // address.
    node.tradeRouteLink = Game().GetTradeRoutes().FindIf([&](const RMTradeRoute* entry) { return entry == &route; });

    // A rate of 1 is shown as 5, and later -2 as -10. The colour goes with the sign: one for food
    // coming in, one for food going out and a third for none.
    EXPECT_EQ(L"T[5|#0f0]", first.BuildStatusText(9).Expand()) << "a route that the fort does not start brings food in";
    // Asked straight after the first fort, within the same second. If the forts shared one
    // remembered figure, this one would wrongly show 5.
    EXPECT_EQ(L"T[0|#fff]", second.BuildStatusText(9).Expand()) << "each fort its own figure";
    route.transferrate = -2.0f;
    // The rate has changed, but only half a second has passed, so the old figure must still be
    // given. The second half makes the second full, and the figure is worked out anew.
    Game().GetGameTime().Advance(500.0f);
    EXPECT_EQ(L"T[5|#0f0]", first.BuildStatusText(9).Expand()) << "within a second the figure stands";
    Game().GetGameTime().Advance(500.0f);
    EXPECT_EQ(L"T[-10|#ff0]", first.BuildStatusText(9).Expand());
}

TEST_F(RMEntityFortTest, ShouldAnswerCommandsOnlyOnceComplete)
{
    // The same question gets different answers by stage alone: the unfinished code at 0.5 and 0
    // once the fort is complete.
    EXPECT_EQ(RMEntityFort::CommandUnfinished, Fort(0.5f).GetTargetCommandCode({}));
    EXPECT_EQ(0u, Fort(1.0f).GetTargetCommandCode({}));
    EXPECT_EQ(RMEntityFort::CommandUnfinished, Fort(0.5f).GetCommandCodeC());
    RMEntityFort& fort = Fort(0.5f);
    EXPECT_EQ(77, fort.GetIconSlot(1)) << "construction while under construction";
    uint32_t cell = 0;
    // Two answers come back: the amount, which is the building stage here, and through the second
    // argument the cell of the bar to draw.
    EXPECT_EQ(0.5f, fort.GetAmountFor(1, cell));
    EXPECT_EQ(12u, cell) << "the construction bar";
    Fort(1.0f).GetAmountFor(0, cell);
    EXPECT_EQ(10u, cell) << "the defence bar";
    // A value that no bar in this test uses, so that it shows whether the call wrote to the cell.
    cell = 99;
    EXPECT_EQ(0.0f, Fort(1.0f).GetAmountFor(2, cell));
    EXPECT_EQ(99u, cell) << "no bar leaves the cell alone";
    EXPECT_EQ(4, Fort(1.0f).GetIconSlot(1));
    EXPECT_EQ(-1, Fort(0.0f).GetIconSlot(0)) << "a ruin shows no icons";
}
TEST_F(RMEntityFortTest, ShouldSetItsNodesStagesAndFiresAndStarveWithoutFood)
{
    const std::unique_ptr<VX5ConfigNode> definition =
        VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>nosupply</type>");
    // Kept for the whole test, so that it outlives the buffs, which are deleted at the end of each
    // pass.
    const auto lowSupply = std::make_unique<RMEntityBuffType>(App(), definition.get());
    struct Case
    {
        float stage;
        float nodeStage;
        bool starving;
    };
    // Both forts are without food, but only the complete one may starve. The node is placed at
    // stage 2, so both expected stages prove that the fort has set it.
    for (const Case& c : {Case{1.0f, 1.0f, true}, Case{0.5f, 0.5f, false}})
    {
        SCOPED_TRACE(c.stage);
        RMEntityFort& fort = Fort(c.stage);
        RMEntityBuilding& node = Place(TwoStageType(), Red, 2.0f);
        // The node was placed last, so the newest entry is the node and not the fort.
        fort.SetTradeNode(0, m_entries.back());
        fort.burnvariance = 0.5f;
        fort.burnlevel = 0.4f;
        fort.daysUnattacked = 10.0f;
        fort.StampUpdateTime();
        // A very short time is enough to make Update do its work.
        PassDays(0.01f);
        fort.Update();
        EXPECT_EQ(c.nodeStage, node.stage) << "a node without a route stands at 1, an unfinished fort's at its stage";
        // Measured against the fort's level after the update, because Update may have changed it
        // from 0.4. With the variance at 0.5 the node burns at 0.85 of the fort's level.
        EXPECT_NEAR(fort.burnlevel * 0.85f, node.burnlevel, 1e-6f) << "less by the fort's variance";
        EXPECT_EQ(c.starving, fort.HasTypeFlag(RMEntityFort::BuffLowSupply)) << "only a complete fort starves";
        EXPECT_EQ(RMEntityFort::BaseViewRadius, fort.viewRadius) << "no food, no look-outs";
        // The map holds plain pointers, so the buffs are deleted by hand. Clearing the map
        // afterwards keeps the fort from holding pointers to deleted buffs.
        for (auto& [kind, buff] : fort.buffs)
            delete buff;
        fort.buffs.clear();
    }
}

/*
 A complete fort at (10, 20), 1.0 high, with the sample turret 0.6 along its x and 0.3 along its z,
 facing its entrance along +y, with food; its garrison is set by the test and the turret upkeep is
 run by itself.
*/
class RMEntityFortTurretTest : public RMEntityFortTest
{
protected:
    // The sample type has to exist before a fort that names it tries to make its turret.
    RMEntityFortTurretTest()
    {
        RMDefineSampleTurret(*App());
        SetRule("constfortcatapultrange", 50.0f);
    }
    // Empties the game's turret list before the base fixture is torn down, while the game is still
    // there to be asked for it.
    ~RMEntityFortTurretTest() override { Game().GetTurrets().clear(); }

    // The turret is named as "class, type"; an empty text gives a fort without one. Position,
    // height and entrance are set after placing, so they have to be in place before the first
    // UpdateTurret.
    RMEntityFort& TurretFort(const std::string& turret = "turret, smalltowerturret", float stage = 1.0f)
    {
        RMEntityFortType& type = TypeFrom<RMEntityFortType>(
            "<article>Building_Test</article><turretent type=\"stringlist\">" + turret +
            "</turretent><turretpos type=\"stringlist\">0.6, 0, 0.3</turretpos>");
        RMEntityFort& fort = static_cast<RMEntityFort&>(Place(type, Red, stage));
        fort.position = VX5Vector(10.0f, 20.0f);
        fort.height = 1.0f;
        fort.entranceDir = VX5Vector(0.0f, 1.0f);
        fort.cargo[RMCmdObject::CargoSupplies].amount = 5.0f;
        return fort;
    }
};

TEST_F(RMEntityFortTurretTest, ShouldMakeItsTurretOnceGarrisonedAndRemoveItWhenTheGarrisonLeaves)
{
    RMEntityFort& fort = TurretFort();
    // With no time passing, the update only decides whether there is a turret and does not raise
    // it.
    fort.UpdateTurret(0.0f);
    EXPECT_EQ(nullptr, fort.turret.Get()) << "no garrison, no turret";

    fort.garrisonUnits = 5;
    fort.UpdateTurret(0.0f);
    const RMEntityTurret* turret = fort.turret.Get();
    ASSERT_NE(nullptr, turret);
    EXPECT_EQ(1u, Game().GetTurrets().size());
    // Unturned, the offset's z runs along p0 and its x along p1.
    EXPECT_NEAR(10.3f, turret->position.x, 1e-5f);
    EXPECT_NEAR(20.6f, turret->position.y, 1e-5f);
    // A new turret starts below the fort's height of 1.0 and has still to be raised.
    EXPECT_NEAR(0.65f, turret->GetHeightOffset(), 1e-5f);
    EXPECT_FLOAT_EQ(-1.0f, turret->arcCos);
    EXPECT_FLOAT_EQ(1.0f, turret->homeDir.y);
    EXPECT_FLOAT_EQ(50.0f, turret->range);
    EXPECT_EQ(&fort, turret->owner.Get());

    // A single update without a garrison removes the turret both from the fort's link and from the
    // game's list.
    fort.garrisonUnits = 0;
    fort.UpdateTurret(0.0f);
    EXPECT_EQ(nullptr, fort.turret.Get());
    EXPECT_TRUE(Game().GetTurrets().empty());
}

TEST_F(RMEntityFortTurretTest, ShouldTurnTheTurretsPlaceWithTheFort)
{
    RMEntityFort& fort = TurretFort();
    // Half a turn reverses both offsets: 10 - 0.3 = 9.7 and 20 - 0.6 = 19.4.
    fort.angle = std::numbers::pi_v<float>;
    fort.garrisonUnits = 5;
    fort.UpdateTurret(0.0f);
    ASSERT_NE(nullptr, fort.turret.Get());
    EXPECT_NEAR(9.7f, fort.turret->position.x, 1e-5f);
    EXPECT_NEAR(19.4f, fort.turret->position.y, 1e-5f);
}

TEST_F(RMEntityFortTurretTest, ShouldKeepNoTurretWhileUnfinishedOrWithoutATurretType)
{
    // The first fort has a turret type but is only half built; the second is complete but names no
    // turret. Both have a garrison, so it cannot be the reason that no turret is made.
    for (RMEntityFort* fort : {&TurretFort("turret, smalltowerturret", 0.5f), &TurretFort("")})
    {
        fort->garrisonUnits = 5;
        fort->UpdateTurret(0.0f);
        EXPECT_EQ(nullptr, fort->turret.Get());
    }
    EXPECT_TRUE(Game().GetTurrets().empty());
}

TEST_F(RMEntityFortTurretTest, ShouldRaiseItsTurretADayAtATimeToTheFortsHeightAndArmItOnlyWithFood)
{
    RMEntityFort& fort = TurretFort();
    fort.garrisonUnits = 5;
    fort.UpdateTurret(0.0f);
    RMEntityTurret& turret = *fort.turret.Get();
    // The turret rises by 1.0 a day, so a fifth of a day takes it from 0.65 to 0.85. The fort
    // still has its 5 of food, so the turret is armed.
    fort.UpdateTurret(0.2f);
    EXPECT_NEAR(0.85f, turret.GetHeightOffset(), 1e-5f);
    EXPECT_EQ(RMEntityTurret::Armed, turret.mode);
    // A small remainder instead of nothing: 0.1 is already too little to keep the turret armed.
    fort.cargo[RMCmdObject::CargoSupplies].amount = 0.1f;
    fort.UpdateTurret(1.0f);
    // A whole day would carry it from 0.85 to 1.85, so the height has to be held at the fort's
    // own.
    EXPECT_FLOAT_EQ(1.0f, turret.GetHeightOffset()) << "never past the fort's height";
    EXPECT_EQ(RMEntityTurret::Idle, turret.mode);
}

TEST_F(RMEntityFortTurretTest, ShouldRefuseAMissingTurretAndTakeOutOneThatFailsToInitialise)
{
    RMEntityFort& missing = TurretFort("turret, nosuchturret");
    missing.garrisonUnits = 5;
    // The message gives the type name first and the class after it, the reverse of the order in
    // the definition.
    EXPECT_EQ("Turret entity not found: nosuchturret, turret", [&] {
        try
        {
            missing.UpdateTurret(0.0f);
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        return std::string("(nothing thrown)");
    }());

    // Here the type is found and the failure comes only when the turret is initialised, a later
    // step that has to undo what was already done.
    const VX5EntitySpec refusing = RMDefineRefusingTurret(*App());
    RMEntityFort& fort = TurretFort(refusing.className + ", " + refusing.typeName);
    fort.garrisonUnits = 5;
    // The second round must fail in the same way as the first. If the failed turret had been kept,
    // the fort would count as having one and nothing would be thrown.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        try
        {
            fort.UpdateTurret(0.0f);
            // Reached only if nothing was thrown; without it the test would pass in silence.
            FAIL() << "expected VX5Exception";
        }
        catch (const VX5Exception& error)
        {
            EXPECT_EQ(L"Error initiating fort turret.", error.GetMessage());
        }
        // Taken out again, so that the next update tries anew instead of keeping a dead turret.
        EXPECT_EQ(nullptr, fort.turret.Get());
        EXPECT_TRUE(Game().GetTurrets().empty());
    }
}

TEST_F(RMEntityFortTurretTest, ShouldOfferItsTurretToTheSiegeOnlyWhileItIsReady)
{
    RMEntityFort& fort = TurretFort();
    fort.garrisonUnits = 5;
    fort.UpdateTurret(0.0f);
    ASSERT_NE(nullptr, fort.turret.Get());
    // The fort still holds the turret, but GetTurret gives null until it is ready, so a caller
    // must check the result even for a fort that has a turret.
    fort.turret->readyToFire = false;
    EXPECT_EQ(nullptr, fort.GetTurret());
    fort.turret->readyToFire = true;
    EXPECT_EQ(fort.turret.Get(), fort.GetTurret());
}
} // namespace
