// Tests of the rules file: its keys read in order into the rule tables, the game time and the game's own
// tables, its refusals, and the reading step of a game start.
#include "game/RMLoadingTestSupport.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/world/GlobalsLoadItem.h"
#include "game/world/RMGameRules.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

namespace
{
// Puts the channels in an array so that one EXPECT_EQ compares all four and a failure prints them
// together. The comparison is exact, with no tolerance.
std::array<float, 4> Components(const VX5Colour& colour)
{
    return {colour.r, colour.g, colour.b, colour.a};
}

// The rule tables are globals that outlive the game of any one test, so they are reset on both
// sides of each test. Without that, a value one test loads or sets by hand could decide the result
// of the next.
class RMGameGlobals : public RMLoadingFixture
{
protected:
    RMGameGlobals() { RMResetGameRules(); }
    ~RMGameGlobals() override { RMResetGameRules(); }

    // The message of what LoadGlobals raises; empty when it raises nothing.
    std::wstring ErrorOfLoad() const
    {
        try
        {
            // The return value is dropped, so a missing file, which gives 0 and raises nothing,
            // also ends in an empty message. A test that expects an empty message therefore has to
            // call WriteGlobals first.
            Game().LoadGlobals();
        }
        catch (const VX5Exception& error)
        {
            return error.GetMessage();
        }
        return std::wstring();
    }
};

TEST_F(RMGameGlobals, ShouldAnswerZeroAndReadNothingWithoutTheFile)
{
    // The 7 is a marker: it would be lost if LoadGlobals cleared the table before finding out that
    // there is no file.
    g_ruleConstants[3] = 7.0f;
    EXPECT_EQ(0u, Game().LoadGlobals());
    EXPECT_EQ(7.0f, g_ruleConstants[3]);
}

TEST_F(RMGameGlobals, ShouldFailTheLoadingStepWithAClearMessageWithoutTheFile)
{
    // LoadGlobals itself only answers 0 for a missing file; it is the loading step that turns this
    // answer into an exception.
    GlobalsLoadItem item(App());
    float progress = 0.0f;
    try
    {
        item.Step(&progress);
        // Reached only when Step returns normally. Without this line the test would then pass with
        // nothing checked.
        ADD_FAILURE() << "a missing rules file was taken for a loaded one";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Could not read the game rules file resources\\data\\globals.xnt.", error.GetMessage());
    }
}

TEST_F(RMGameGlobals, ShouldCompleteTheLoadingStepInOneStep)
{
    WriteGlobals("<constwall1cost>500</constwall1cost>");
    GlobalsLoadItem item(App());
    float progress = 0.0f;
    // One call has to do the whole job: the step is not spread over several calls, so the item is
    // done as soon as this one returns.
    EXPECT_EQ(1, item.Step(&progress));
    EXPECT_EQ(1.0f, progress);
    EXPECT_TRUE(item.IsDone());
    // Shows that the step really ran the load and did not just report itself complete.
    EXPECT_EQ(500.0f, g_ruleConstants[RMRuleConstantIndex("constwall1cost")]);
}

TEST_F(RMGameGlobals, ShouldZeroTheRuleTableWhenTheGameIsMade)
{
    // Starts from a value other than 0, so the zeros below can only come from making the second
    // game.
    g_ruleConstants.fill(3.0f);
    // The table is shared by all games, so making another one also wipes the constants of the
    // fixture's game. Rules have to be loaded after the last game is made.
    RMGame other(App());
    for (float value : g_ruleConstants)
        EXPECT_EQ(0.0f, value);
}

TEST_F(RMGameGlobals, ShouldKnowTheSixtyNineRuleConstantsByPosition)
{
    // A constant is stored in g_ruleConstants at the position of its name, so a name put in or
    // taken out in the middle shifts all that follow. The first, a middle and the last position
    // (69 names, so 68) are pinned to catch this. An unknown name gives -1, which must not be used
    // as an index unchecked.
    EXPECT_EQ(69u, RMRuleConstantNames.size());
    EXPECT_EQ(0, RMRuleConstantIndex("constunitsupplyconsumption"));
    EXPECT_EQ(36, RMRuleConstantIndex("constwall1defenseval"));
    EXPECT_EQ(68, RMRuleConstantIndex("constskillpointsperlevel"));
    EXPECT_EQ(-1, RMRuleConstantIndex("constnosuchthing"));
}

TEST_F(RMGameGlobals, ShouldEvaluateRuleConstantsAsExpressionsAndKeepMissingOnes)
{
    // This key is left out of the file below, so the 9 has to survive the load.
    g_ruleConstants[RMRuleConstantIndex("constcitygarrisonsize")] = 9.0f;
    // The expressions are postfix, with the operator after its operands: "1 4 /" is 1 / 4 = 0.25
    // and "2 3 *" is 6. A plain number is an expression too.
    WriteGlobals("<constunitsupplyconsumption>0.25</constunitsupplyconsumption>\n"
                 "<constincomepercitypopperday>1 4 /</constincomepercitypopperday>\n"
                 "<constskillpointsperlevel>2 3 *</constskillpointsperlevel>\n"
                 "<constwall2cost></constwall2cost>");
    // Set to 5 so that the 0 expected later can only come from the empty element. An element that
    // is present but empty overwrites the value, while an absent one leaves it alone.
    g_ruleConstants[RMRuleConstantIndex("constwall2cost")] = 5.0f;
    EXPECT_EQ(1u, Game().LoadGlobals());
    EXPECT_FLOAT_EQ(0.25f, g_ruleConstants[0]);
    EXPECT_FLOAT_EQ(0.25f, g_ruleConstants[RMRuleConstantIndex("constincomepercitypopperday")]);
    EXPECT_FLOAT_EQ(6.0f, g_ruleConstants[68]);
    EXPECT_EQ(0.0f, g_ruleConstants[RMRuleConstantIndex("constwall2cost")]) << "an empty expression stores 0";
    EXPECT_EQ(9.0f, g_ruleConstants[RMRuleConstantIndex("constcitygarrisonsize")]) << "a missing key keeps its value";
}

TEST_F(RMGameGlobals, ShouldKeepTheDefaultsOfMissingSingleKeys)
{
    // A single key is enough to make the load succeed, so everything else checked here has to be a
    // value that was there before the load.
    WriteGlobals("<maxunitseldist>120</maxunitseldist>");
    EXPECT_EQ(1u, Game().LoadGlobals());
    // The dates and colours are globals, while the selection distances and the day length belong
    // to the game. Leaving a key out must keep both kinds.
    EXPECT_EQ(90.0f, g_plantingDate);
    EXPECT_EQ(180.0f, g_milkRipeDate);
    EXPECT_EQ(270.0f, g_harvestDate);
    for (const VX5Colour& colour : g_ruleColours)
        EXPECT_EQ(0.0f, colour.r + colour.g + colour.b + colour.a);
    EXPECT_EQ(1.0f, g_goodNewsColour.g);
    EXPECT_EQ(0.5f, g_neutralNewsColour.a);
    EXPECT_EQ(500.0f, Game().GetMaxCitySelDist());
    // The one value that comes from the file; the two distances around it keep their defaults.
    EXPECT_EQ(120.0f, Game().GetMaxUnitSelDist());
    EXPECT_EQ(300.0f, Game().GetMaxBuildingSelDist());
    EXPECT_FLOAT_EQ(9863.014f, Game().GetGameTime().GetMsecInDay());
}

TEST_F(RMGameGlobals, ShouldReadTheSampleGameRulesWhole)
{
    // The folder has to be made first, because copy_file does not create missing parent folders.
    std::filesystem::create_directories(m_folder.Path() / "resources/data");
    std::filesystem::copy_file(SampleGameDir() / "Resources/data/globals.xnt",
                               m_folder.Path() / "resources/data/globals.xnt");
    // The building types whose constants the sample rules give.
    DefineType("building", "plainbuilding");
    DefineType("building", "residentialcluster");
    DefineType("outpost", "watchtower");
    // A constants block that names an undefined type makes the load raise, so every type the
    // sample refers to has to be defined before LoadGlobals runs. A new block in the sample needs
    // its type added here as well.
    for (const char* faction : {"Wanderers", "Korthenia", "Wardens", "Marchmen"})
        DefineType("faction", faction);
    // And the brigade types whose constants they give.
    for (const char* brigade : {"infantryline", "general", "marshal", "workerbrigade", "catapultbrigade", "sheepherd",
                                "migrantbrigade", "landcaravanbrigade", "triremebrigade", "escort", "skirmishers",
                                "slavecolumn", "slaves", "dummy", "waterdummy", "sheep", "archers", "swornguard",
                                "hiredriders"})
        DefineType("brigade", brigade);
    EXPECT_EQ(1u, Game().LoadGlobals());
    // The one constant left out of the check for values other than 0. Another constant set to 0 in
    // the sample would need the same exception.
    const uint32_t zeroInTheSample = static_cast<uint32_t>(RMRuleConstantIndex("constwinterfarmrate"));
    // The fixture reset the table, so a 0 here points to a key that was not read, and the failure
    // prints its name.
    for (uint32_t i = 0; i < RMRuleConstantCount; ++i)
        EXPECT_TRUE(i == zeroInTheSample || g_ruleConstants[i] != 0.0f) << RMRuleConstantNames[i];
    EXPECT_FLOAT_EQ(1.0f, g_ruleConstants[RMRuleConstantIndex("constincomepercitypopperday")]);
    EXPECT_EQ((std::array<float, 4>{1.0f, 0.0f, 0.0f, 1.0f}), Components(g_ruleColours[1]));
    EXPECT_EQ((std::array<float, 4>{0.4f, 0.4f, 1.0f, 0.6f}), Components(g_ruleColours[6]));
    // The news colours are four-value lists, each value kept.
    EXPECT_EQ((std::array<float, 4>{0.0f, 0.8f, 0.0f, 0.5f}), Components(g_goodNewsColour));
    EXPECT_EQ((std::array<float, 4>{0.8f, 0.0f, 0.0f, 0.5f}), Components(g_badNewsColour));
    EXPECT_EQ((std::array<float, 4>{0.2f, 0.2f, 0.2f, 0.5f}), Components(g_neutralNewsColour));
    EXPECT_EQ((std::vector<float>{0.5f, 1.0f, 2.0f, 4.0f}), Game().GetGameTime().GetSpeedTable());
    // Index 1 is the rate 1.0 in the table above. The load also makes the default the current
    // speed, which the next line checks.
    EXPECT_EQ(1u, Game().GetGameTime().GetDefaultSpeedIndex());
    EXPECT_EQ(1u, Game().GetGameTime().GetSpeedIndex());
    EXPECT_EQ((std::vector<float>{100.0f, 250.0f, 500.0f, 1000.0f}), g_experienceLevels);
    EXPECT_EQ((std::array<int32_t, 4>{1, 2, 3, 5}), g_skillCosts[1]);
    EXPECT_EQ((VX5EntitySpec{.className = "guisprite", .typeName = "tagicon"}), Game().GetTagSpecs()[1]);
    EXPECT_EQ((VX5EntitySpec{.className = "sample", .typeName = "pennant"}), Game().GetMarkerSpecs()[6]);
    // ASSERT rather than EXPECT, so that a wrong size ends the test before an element that is not
    // there is read. The difficulty table below is guarded in the same way.
    ASSERT_EQ(1u, Game().GetCampfireSpecs().size());
    EXPECT_EQ((VX5EntitySpec{.className = "terrainprop", .typeName = "Campfire"}), Game().GetCampfireSpecs()[0]);
    EXPECT_EQ("walledcityminiature", g_walledCityMiniature.typeName);
    EXPECT_EQ(450.0f, Game().GetMaxCitySelDist());
    ASSERT_EQ(2u, Game().GetAIDifficultyTable(RMGame::Difficulty::Expert).size());
    const RMGame::AIDifficultyRow& row = Game().GetAIDifficultyTable(RMGame::Difficulty::Expert)[1];
    // Element 0 of a row is the number of cities, compared as an integer. The settings are floats
    // and are read through AISetting, whose own index 0 is the first setting and not the city
    // count.
    EXPECT_EQ(4u, row[0]);
    EXPECT_FLOAT_EQ(2.4f, RMGame::AISetting(row, 0));
    EXPECT_FLOAT_EQ(20.0f, RMGame::AISetting(row, 6));
    EXPECT_EQ(L"korthen", g_campaignFigures.capitalCity);
    EXPECT_EQ(L"king", g_campaignFigures.kingBrigade);
    EXPECT_EQ(3u, g_campaignFigures.enemyLeaderTags.size());
    EXPECT_EQ("AlertTip_FirstLeader", g_campaignFigures.enemyLeaderTip);
}

// The campaign's figures: the leader's tags split at commas with the blanks round them gone, and
// keys the file lacks keep what the game had.
TEST_F(RMGameGlobals, ShouldReadTheCampaignFiguresAndSplitTheLeadersTags)
{
    // The tag list holds four pieces between its commas and gives three tags. The blanks round
    // "leader" and "guard2" go, the blank inside "guard one" stays, and the empty piece between
    // the two commas is dropped.
    WriteGlobals("<capitalcity>Korthen</capitalcity><enemyleadertags> leader ,guard one,, guard2 </enemyleadertags>");
    // The file has neither of these two keys, so they are filled in before the load to show that
    // it leaves them untouched.
    g_campaignFigures.kingBrigade = L"king";
    g_campaignFigures.enemyLeaderTip = "Tip";
    EXPECT_EQ(1u, Game().LoadGlobals());
    EXPECT_EQ(L"Korthen", g_campaignFigures.capitalCity);
    EXPECT_EQ(L"king", g_campaignFigures.kingBrigade);
    EXPECT_EQ((std::vector<std::wstring>{L"leader", L"guard one", L"guard2"}), g_campaignFigures.enemyLeaderTags);
    EXPECT_EQ("Tip", g_campaignFigures.enemyLeaderTip);
}

TEST_F(RMGameGlobals, ShouldEmptyTheListsAndTheAIDifficultyTablesBeforeAReload)
{
    // Each list gets a known number of entries, so that a second load that added to them would
    // show in the sizes. The two names in campfireent make one entity spec, a class and a type,
    // and not two.
    WriteGlobals("<timerate>1</timerate><timerate>2</timerate><xplevel>10</xplevel>"
                 "<campfireent type=\"stringlist\">sample, flag</campfireent>"
                 "<aidifficulty level=\"normal\" numcities=\"0\"><raidthreatratio>0.5</raidthreatratio></aidifficulty>"
                 "<aidifficulty level=\"normal\" numcities=\"3\"></aidifficulty>");
    ASSERT_EQ(1u, Game().LoadGlobals());
    // The second load reads the same file. If the lists were not emptied first, the speeds would
    // number 4 and not 2, and the xplevel of 10 would be refused for not being greater than the 10
    // already there.
    ASSERT_EQ(1u, Game().LoadGlobals());
    EXPECT_EQ(2u, Game().GetGameTime().GetSpeedTable().size());
    EXPECT_EQ(1u, g_experienceLevels.size());
    EXPECT_EQ(1u, Game().GetCampfireSpecs().size());
    const auto& rows = Game().GetAIDifficultyTable(RMGame::Difficulty::Normal);
    ASSERT_EQ(2u, rows.size()) << "a reload does not keep the earlier file's rows";
    // raidthreatratio is setting 1. Setting 0 is not in the file, so the row holds 0 for it.
    EXPECT_EQ(0.5f, RMGame::AISetting(rows[0], 1));
    EXPECT_EQ(0.0f, RMGame::AISetting(rows[0], 0)) << "a missing setting is 0";
    EXPECT_EQ(3u, rows[1][0]);
    // A level that no element names has an empty table and not a row of zeros.
    EXPECT_TRUE(Game().GetAIDifficultyTable(RMGame::Difficulty::Casual).empty());
}

TEST_F(RMGameGlobals, ShouldMakeTheDefaultRateIndexZeroWhenItIsPastTheRates)
{
    // A rate that does not read as a number still takes a place in the table, with the value 1.
    // The two rates have the indices 0 and 1, so a default of 2 is the first index past the end
    // and falls back to 0.
    WriteGlobals("<timerate>1</timerate><timerate>nothing</timerate><defaulttimerateindex>2</defaulttimerateindex>");
    ASSERT_EQ(1u, Game().LoadGlobals());
    EXPECT_EQ((std::vector<float>{1.0f, 1.0f}), Game().GetGameTime().GetSpeedTable());
    EXPECT_EQ(0u, Game().GetGameTime().GetDefaultSpeedIndex());
}

TEST_F(RMGameGlobals, ShouldLookUpTheSpecialBrigadeDummyAndParticleTypes)
{
    DefineType("brigade", "workerbrigade");
    DefineType("brigade", "dummy");
    DefineType("waveparticles", "idlewaveparticles");
    // An empty set of rules still counts as a file that was read. The types are looked up all the
    // same, since the lookups depend on what is defined and not on any key.
    WriteGlobals("");
    ASSERT_EQ(1u, Game().LoadGlobals());
    EXPECT_NE(nullptr, g_specialBrigadeTypes[0]);
    // A special type that is not defined leaves a null pointer and raises nothing, unlike a
    // constants block that names an unknown type. Code that uses these slots has to check for
    // null.
    EXPECT_EQ(nullptr, g_specialBrigadeTypes[1]);
    EXPECT_NE(nullptr, Game().GetDummyBrigadeType());
    EXPECT_EQ(nullptr, Game().GetWaterDummyBrigadeType());
    EXPECT_NE(nullptr, g_particleTypes[2]);
    EXPECT_EQ(nullptr, g_particleTypes[0]);
}

TEST_F(RMGameGlobals, ShouldHandEachFactionBlockToTheFactionTypeItNames)
{
    DefineType("faction", "wardens");
    DefineType("faction", "raiders");
    WriteGlobals("<factionconst name=\"wardens\"><consthostility>3</consthostility>"
                 "<constalliancecost>50</constalliancecost></factionconst>"
                 "<factionconst name=\"raiders\"><consthostility>1.5</consthostility></factionconst>");
    ASSERT_EQ(1u, Game().LoadGlobals());
    const auto type = [this](const char* name)
    {
        // The result is used without a null check, which relies on both factions having been
        // defined at the start of the test.
        return static_cast<const RMEntityFactionType*>(
            App()->GetEntityManager()->FindType({.className = "faction", .typeName = name}, RMEntityFactionType::ClassId));
    };
    EXPECT_EQ(3.0f, type("wardens")->GetHostility());
    EXPECT_EQ(50.0f, type("wardens")->GetAllianceCost());
    EXPECT_EQ(1.5f, type("raiders")->GetHostility());
    // The second block gives no alliance cost, so the 0 shows that the 50 of the block before it
    // is not carried over.
    EXPECT_EQ(0.0f, type("raiders")->GetAllianceCost());
}

TEST_F(RMGameGlobals, ShouldCheckTheTypesOfTypeConstants)
{
    DefineType("brigade", "legion");
    // An element without any constants inside is accepted as long as its type exists. The same
    // element naming an undefined type is one of the refusals below.
    WriteGlobals("<brigadeconst brigadetype=\"legion\"/>");
    EXPECT_EQ(L"", ErrorOfLoad());
}

// One rules text and the whole message it must raise. The message is compared in full, so any
// change to the wording in the loader has to be repeated here.
struct RefusalCase
{
    const char* elements;
    const wchar_t* error;
};

class RMGameGlobalsRefusal : public RMGameGlobals, public testing::WithParamInterface<RefusalCase>
{
};

// Runs for both parameter sets, Rows and Values. Values covers three limits: msecinday and
// daysinyear must be above 0; maxunitseldist, timerate and raidthreatratio may be 0 but not
// negative; a rule constant only has to be finite. The limit applies to the result of the
// expression, so "1 0 /" is refused as inf.
TEST_P(RMGameGlobalsRefusal, ShouldRefuseABadTableRow)
{
    WriteGlobals(GetParam().elements);
    EXPECT_EQ(GetParam().error, ErrorOfLoad());
}

// Levels must rise strictly, so 10 after 10 is refused. The goal managetraderoute is a name in
// GoalTypeNames and is still refused, because being a known goal is not enough to have an aiconst
// block. The threat class is checked both inside an aiconst block and directly at the top of the
// file.
INSTANTIATE_TEST_SUITE_P(
    Rows, RMGameGlobalsRefusal,
    testing::Values(
        RefusalCase{"<xplevel>10</xplevel><xplevel>10</xplevel>",
                    L"XP Level (10.00) must be greater than previous level (10.00)."},
        RefusalCase{"<skillcost skill=\"charm\">1, 2, 3, 4</skillcost>", L"Unrecognized skill in skill costs: charm"},
        RefusalCase{"<brigadeconst brigadetype=\"nobody\"/>",
                    L"Error loading brigade constants. Brigade type not found: nobody"},
        RefusalCase{"<buildingconst buildingtype=\"hut\" buildingclass=\"farm\"/>",
                    L"Error loading Building constants. Building type not found: hut"},
        RefusalCase{"<factionconst name=\"nobody\"/>", L"Error loading faction constants. Faction type not found: nobody"},
        RefusalCase{"<aidifficulty level=\"hard\" numcities=\"0\"/>",
                    L"Unknown difficulty level found when parsing ai difficulty: hard"},
        RefusalCase{"<aiconst goaltype=\"managetraderoute\"/>", L"Unknown ai goal type: managetraderoute"},
        RefusalCase{"<aiconst goaltype=\"Raid\"><brigadethreatperunit class=\"dragon\">1</brigadethreatperunit></aiconst>",
                    L"Unknown threat class dragon"},
        RefusalCase{"<brigadethreatperunit class=\"Heavy\">1</brigadethreatperunit>", L"Unknown threat class Heavy"}));

// Values that later steps divide by or count with are refused as they are read, naming the key.
INSTANTIATE_TEST_SUITE_P(
    Values, RMGameGlobalsRefusal,
    testing::Values(
        RefusalCase{"<msecinday>0</msecinday>", L"Bad value 0 of \"msecinday\" in the rules file "
                                                L"resources\\data\\globals.xnt: it must be a finite number above 0."},
        RefusalCase{"<msecinday>-5</msecinday>", L"Bad value -5 of \"msecinday\" in the rules file "
                                                 L"resources\\data\\globals.xnt: it must be a finite number above 0."},
        RefusalCase{"<daysinyear>0</daysinyear>", L"Bad value 0 of \"daysinyear\" in the rules file "
                                                  L"resources\\data\\globals.xnt: it must be a finite number above 0."},
        RefusalCase{"<constwall1cost>1 0 /</constwall1cost>",
                    L"Bad value inf of \"constwall1cost\" in the rules file resources\\data\\globals.xnt: it must be "
                    L"a finite number."},
        RefusalCase{"<maxunitseldist>-1</maxunitseldist>",
                    L"Bad value -1 of \"maxunitseldist\" in the rules file resources\\data\\globals.xnt: it must be "
                    L"a finite number not below 0."},
        RefusalCase{"<timerate>1</timerate><timerate>-2</timerate>",
                    L"Bad value -2 of \"timerate\" in the rules file resources\\data\\globals.xnt: it must be a "
                    L"finite number not below 0."},
        RefusalCase{"<aidifficulty level=\"normal\" numcities=\"0\"><raidthreatratio>-1</raidthreatratio></aidifficulty>",
                    L"Bad value -1 of \"raidthreatratio\" in the rules file resources\\data\\globals.xnt: it must be "
                    L"a finite number not below 0."}));

TEST_F(RMGameGlobals, ShouldFailTheLoadingStepOnABadValueAndKeepTheDayLength)
{
    // Remembered before the load, so that the test does not depend on what the default day length
    // is.
    const float msecInDay = Game().GetGameTime().GetMsecInDay();
    WriteGlobals("<msecinday>0</msecinday>");
    GlobalsLoadItem item(App());
    float progress = 0.0f;
    EXPECT_THROW(item.Step(&progress), VX5Exception);
    // The bad value is refused before it is stored, so a failed load does not leave a day length
    // of 0 behind.
    EXPECT_EQ(msecInDay, Game().GetGameTime().GetMsecInDay());
}

TEST_F(RMGameGlobals, ShouldAcceptTheGoalTypesThatHaveConstants)
{
    // "Combat" and "HoldGround" are accepted here although RMGoalTypeFromName matches the letter
    // case exactly, so the rules file is more lenient about goal names than that function.
    WriteGlobals("<aiconst goaltype=\"rout\"/><aiconst goaltype=\"offense\"/><aiconst goaltype=\"defensemanager\"/>"
                 "<aiconst goaltype=\"Combat\"/><aiconst goaltype=\"HoldGround\"/>");
    EXPECT_EQ(L"", ErrorOfLoad());
}

TEST_F(RMGameGlobals, ShouldMakeGetAIDifficultySettingsRaiseWithoutRows)
{
    WriteGlobals("");
    ASSERT_EQ(1u, Game().LoadGlobals());
    RMGame::AIDifficultyRow row{};
    // With no aidifficulty element in the file there is no row to pick, and the call raises
    // instead of handing back the zeros that row started with.
    EXPECT_THROW(Game().GetAIDifficultySettings(row), VX5Exception);
}
} // namespace
