// Tests of the economy, city and general commands: their lines and write-back, income, cargo, ore, city
// populations, the general pool and the two windows, and what each does without a game or a scene.
#include "RMScriptFactionCommandsFixture.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMDialogManager.h"
#include "game/frontend/RMDialogTestSupport.h"
#include "game/frontend/RMGeneralPool.h"
#include "game/frontend/RMLevelUpWindow.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptCommandAddGeneral.h"
#include "game/scripting/RMScriptCommandAwardGold.h"
#include "game/scripting/RMScriptCommandChangeCityPop.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"

#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"
#include "support/ScopedLanguageTables.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace
{
/*
 The faction fixture's game (the player's Raiders hold city 12 "city1", the Wardens city 40
 "fellhold", the fort 41 "hillfort" and the brigades b1 101 and b2 102) with the game scene, the
 cities named Ashford (900 of 1000) and Fellhold (300 of 400), the general type "hero" and the
 caravan type "merchants", and three strings a general can be named by.
*/
class RMScriptEconomyCommandsTest : public RMScriptFactionCommandsTest
{
protected:
    // The scene is created in the initialiser list because m_host, the next member, is built from
    // it before this body runs. The body then adds the strings, cities and brigade types that the
    // command lines refer to.
    RMScriptEconomyCommandsTest() : m_scene(std::make_unique<RMEntityGameScene>(App()))
    {
        // The names here are what the -name, -tooltip and -pedia options look up. The last entry
        // gives the error raised without a scene a known text, which a test further down compares
        // word for word.
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent("economycommands.str",
                                 "%%LANGUAGE=en\n"
                                 "%%NAME=GeneralName\n%%STRING=Aldric\n"
                                 "%%NAME=GeneralTip\n%%STRING=A steady hand.\n"
                                 "%%NAME=GeneralArticle\n%%STRING=Aldric of the hills.\n"
                                 "%%NAME=Strings::ScriptExceptionNoScene\n%%STRING=No scene.\n",
                                 "en");
        // Both cities start 100 below their maximum, so a case can end just under it, on it or
        // past it: for Ashford, +99 gives 999, +100 gives 1000 and +500 is held at 1000.
        Ashford().SetName(L"Ashford");
        Ashford().totnatpop = 900;
        Ashford().maxpop = 1000;
        Fellhold().SetName(L"Fellhold");
        Fellhold().totnatpop = 300;
        Fellhold().maxpop = 400;
        DefineBrigadeType("hero", L"general");
        DefineBrigadeType("merchants", L"caravan");
    }

    // Builds the XML element of a brigade type in memory and registers it with the entity manager,
    // so no entity file is needed. The subclass is what the addgeneral tests depend on: "general"
    // is accepted for the pool, "caravan" is refused.
    void DefineBrigadeType(const std::string& type, const std::wstring& subclass) const
    {
        VX5EntitySpec spec;
        const VX5XMLTree element(L"entity", new VX5XMLTree(L"class", new VX5XMLCData(L"brigade")),
                                 new VX5XMLTree(L"type", new VX5XMLCData(VX5ToWide(type))),
                                 new VX5XMLTree(L"article", new VX5XMLCData(L"GeneralArticle")),
                                 new VX5XMLTree(L"subclass", new VX5XMLCData(subclass)));
        Entities().DefineTypeFromElement(element, spec);
    }

    // The casts in these three accessors are unchecked, so each id has to keep naming an object of
    // that class in the faction fixture.
    RMCity& Ashford() const { return static_cast<RMCity&>(ObjectById(12)); }
    RMCity& Fellhold() const { return static_cast<RMCity&>(ObjectById(40)); }
    RMEntityBuilding& Hillfort() const { return static_cast<RMEntityBuilding&>(ObjectById(41)); }
    // Goes through m_scene, so neither this nor IsOpen may be called once a test has reset the
    // scene.
    RMDialogManager& Dialogs() const { return m_scene->GetDialogManager(); }
    bool IsOpen(int32_t slot) const { return Dialogs().IsDialogOpen(slot); }
    // Closes every dialog and lets the closed windows leave.
    void CloseDialogs() const
    {
        Dialogs().CloseAll();
        m_host.NextFrame();
    }
    // Gives the table index under which a general keeps its strings. A general's index of 0 means
    // that the option was not given.
    static uint32_t StringIndex(const char* name) { return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name); }

    // Has to stay declared before m_host: members are built in declaration order and m_host's
    // initialiser dereferences this pointer. Destruction runs the other way, so the host goes
    // before the scene.
    std::unique_ptr<RMEntityGameScene> m_scene;
    RMDialogHost m_host{*App(), *m_scene};
};

// ---- Write-back: every command's line reads, writes back, and the written text reads again
// to itself.

struct RoundTripCase
{
    const wchar_t* line;
    // The form the command writes, which differs from the line read where a default is filled in
    // or options are put in order: "addcargo b1 20" comes back with "supplies" at its end.
    const wchar_t* written;
};

class RMScriptEconomyRoundTripTest : public RMScriptEconomyCommandsTest,
                                     public testing::WithParamInterface<RoundTripCase>
{
};

TEST_P(RMScriptEconomyRoundTripTest, ShouldWriteBackWhatItReadsAndReadItAgainTheSame)
{
    const std::wstring written = RoundTrip(GetParam().line);
    EXPECT_EQ(written, GetParam().written);
    // The written text must be a fixed point. A text that reads well but changes on each pass
    // would get past the first check and fail here.
    EXPECT_EQ(RoundTrip(written), written);
}

// The rows cover what writing may alter. Quotes around a tag with a space become a backslash
// before the space, while an empty city text keeps its quotes. Options of addgeneral come out in
// one fixed order whatever order they were typed in, and a missing villa id is written as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptEconomyRoundTripTest,
    testing::Values(
        RoundTripCase{L"awardgold 250", L"awardgold 250"}, RoundTripCase{L"awardgold -50", L"awardgold -50"},
        RoundTripCase{L"addcargo b1 20", L"addcargo b1 20 supplies"},
        RoundTripCase{L"addcargo 101 -2.5 ore", L"addcargo 101 -2.5 ore"},
        RoundTripCase{L"addcargo \"far camp\" 3 supplies", L"addcargo far\\ camp 3 supplies"},
        RoundTripCase{L"rewardore hillfort 7.5", L"rewardore hillfort 7.5"},
        RoundTripCase{L"changecitypop Raiders Ashford 500", L"changecitypop Raiders Ashford 500"},
        RoundTripCase{L"changecitypop Raiders 12 40 -abs", L"changecitypop Raiders 12 40 -abs"},
        RoundTripCase{L"changecitypop Raiders \"\" -10", L"changecitypop Raiders \"\" -10"},
        RoundTripCase{L"addgeneral hero -engineering 4 -heroics 3 -logistics 2 -initiative 1",
                      L"addgeneral hero -initiative 1 -logistics 2 -heroics 3 -engineering 4"},
        RoundTripCase{L"addgeneral hero -initiative 1 -logistics 2 -heroics 3 -engineering 4 -pedia GeneralArticle "
                      L"-name GeneralName -tooltip GeneralTip",
                      L"addgeneral hero -initiative 1 -logistics 2 -heroics 3 -engineering 4 -name GeneralName "
                      L"-tooltip GeneralTip -pedia GeneralArticle"},
        RoundTripCase{L"generalpool", L"generalpool 0"}, RoundTripCase{L"generalpool 41", L"generalpool 41"},
        RoundTripCase{L"levelupwindow b1", L"levelupwindow b1"},
        RoundTripCase{L"levelupwindow 102", L"levelupwindow 102"}));

// ---- Read errors: the binders' own texts.

struct ReadErrorCase
{
    const wchar_t* line;
    const char* message;
};

class RMScriptEconomyReadErrorTest : public RMScriptEconomyCommandsTest,
                                     public testing::WithParamInterface<ReadErrorCase>
{
};

TEST_P(RMScriptEconomyReadErrorTest, ShouldRefuseTheLineWithItsText)
{
    // The line is only parsed, not run, so these texts come from reading the arguments. Errors
    // that need the game, such as an unknown city, belong to the tests that use RunError.
    EXPECT_EQ(ErrorText([this] { Parse(GetParam().line); }), GetParam().message);
}

// Taken from the command itself, so a reworded usage text needs no change in the cases below.
constexpr const char* AddGeneralUsage = RMScriptCommandAddGeneral::Usage;

// Commands differ in how they report a bad number. "awardgold lots" gives the bare cast error,
// while "rewardore hillfort lots" gives the syntax line, the same as when the amount is left out.
// For addgeneral each refused line gives the usage text, be it a skill left out, a skill that is
// no number or an option without its value.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptEconomyReadErrorTest,
    testing::Values(
        ReadErrorCase{L"awardgold lots", "Bad lexical cast."},
        ReadErrorCase{L"addcargo b1 5 none", "addcargo needs the cargo type supplies or ore."},
        ReadErrorCase{L"addcargo b1 many", "Bad lexical cast."},
        ReadErrorCase{L"rewardore hillfort", "Syntax: rewardore <building tag> <amount>"},
        ReadErrorCase{L"rewardore hillfort lots", "Syntax: rewardore <building tag> <amount>"},
        ReadErrorCase{L"rewardore", "Syntax: rewardore <building tag> <amount>"},
        ReadErrorCase{L"changecitypop Raiders Ashford many", "Bad lexical cast."},
        ReadErrorCase{L"addgeneral", AddGeneralUsage},
        ReadErrorCase{L"addgeneral hero -initiative 1 -logistics 2 -heroics 3", AddGeneralUsage},
        ReadErrorCase{L"addgeneral hero -initiative 1 -logistics 2 -heroics 3 -engineering x", AddGeneralUsage},
        ReadErrorCase{L"addgeneral hero -initiative 1 -logistics 2 -heroics 3 -engineering 4 -name",
                      AddGeneralUsage},
        // The type is read first: an option in its place is taken as the type, and its value is left over.
        ReadErrorCase{L"addgeneral -initiative 1 -logistics 2 -heroics 3 -engineering 4", AddGeneralUsage},
        ReadErrorCase{L"generalpool villa", "Syntax: generalpool [villa id]"},
        ReadErrorCase{L"levelupwindow", "Syntax: levelupwindow [brigade id]"}));

// ---- Every command may come back with a saved game.

TEST_F(RMScriptEconomyCommandsTest, ShouldBeAllowedInASavedGame)
{
    // One line per command is enough, since the question is put to the parsed command and nothing
    // is run.
    for (const wchar_t* line :
         {L"awardgold 1", L"addcargo b1 1", L"rewardore hillfort 1", L"changecitypop Raiders Ashford 1",
          L"addgeneral hero -initiative 1 -logistics 1 -heroics 1 -engineering 1", L"generalpool",
          L"levelupwindow b1"})
        EXPECT_TRUE(Parse(line)->IsAllowedInSavedGame()) << VX5ToNarrow(line);
}

// ---- awardgold

TEST_F(RMScriptEconomyCommandsTest, ShouldAddTheAmountToThePlayersBaseIncomeAndWorkTheIncomeOut)
{
    RMEntityFaction& raiders = Faction(Player);
    const int32_t base = raiders.GetBaseIncome();
    // The other faction's income is noted as a control: the command names no faction and must
    // reach the player's only.
    const int32_t wardens = Computer().GetBaseIncome();
    // Run twice to tell adding from setting: the base must rise by 200, where setting it would
    // leave 100.
    ASSERT_EQ(Run(L"awardgold 100"), VX5ScriptCommand::Done);
    ASSERT_EQ(Run(L"awardgold 100"), VX5ScriptCommand::Done);
    EXPECT_EQ(raiders.GetBaseIncome(), base + 200);
    // Read after the two awards and before the deduction, so the check below measures the effect
    // of the -50 alone.
    const int32_t income = raiders.GetDailyIncome();
    ASSERT_EQ(Run(L"awardgold -50"), VX5ScriptCommand::Done);
    EXPECT_EQ(raiders.GetBaseIncome(), base + 150);
    // The income follows the base at once.
    EXPECT_EQ(raiders.GetDailyIncome(), income - 50);
    EXPECT_EQ(Computer().GetBaseIncome(), wardens);
}

TEST_F(RMScriptEconomyCommandsTest, ShouldHoldTheIncomeAtItsLimitsInsteadOfWrappingRound)
{
    struct Case
    {
        int32_t base;
        int32_t amount;
        int32_t income;
    };
    // The limits are tried from both sides. Max - 1 plus 1 lands exactly on Max and plus 2 is held
    // there, while Min plus Max is -1, an ordinary sum that must not be clamped.
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    for (const Case& c : {Case{0, 5, 5}, Case{10, -50, -40}, Case{Max - 1, 1, Max}, Case{Max - 1, 2, Max},
                          Case{Max, Max, Max}, Case{Min + 1, -1, Min}, Case{Min, Min, Min}, Case{Min, Max, -1}})
        EXPECT_EQ(RMScriptCommandAwardGold::AddedIncome(c.base, c.amount), c.income) << c.base << " + " << c.amount;
}

TEST_F(RMScriptEconomyCommandsTest, ShouldNameThePlayerFactionWhenTheGameHasNone)
{
    // With no factions left the lookup of the player's faction fails, and the command raises an
    // error that ends in the faction's number.
    Game().GetFactions().clear();
    EXPECT_EQ(RunError(L"awardgold 10"), "Player faction not found: 1");
}

// ---- addcargo

TEST_F(RMScriptEconomyCommandsTest, ShouldAddCargoOfTheTypeToTheObjectByIdOrTag)
{
    struct Case
    {
        const wchar_t* line;
        uint32_t object;
        // This and ore are the expected changes, not final amounts. The rows run on the same
        // objects, so the second row finds b1 already carrying the 20 supplies of the first.
        float supplies;
        float ore;
    };
    for (const Case& c : {Case{L"addcargo b1 20", 101, 20.0f, 0.0f}, Case{L"addcargo b1 4 ore", 101, 0.0f, 4.0f},
                          Case{L"addcargo 102 -3 supplies", 102, -3.0f, 0.0f},
                          Case{L"addcargo hillfort 2.5 ore", 41, 0.0f, 2.5f},
                          Case{L"addcargo 12 7", 12, 7.0f, 0.0f}})
    {
        RMCmdObject& object = ObjectById(c.object);
        // Both amounts are noted for every row, so cargo that lands under the wrong type is caught
        // as well: "addcargo b1 4 ore" has to leave the supplies as they were.
        const float supplies = object.cargo[RMCmdObject::CargoSupplies].amount;
        const float ore = object.cargo[RMCmdObject::CargoOre].amount;
        ASSERT_EQ(Run(c.line), VX5ScriptCommand::Done) << VX5ToNarrow(c.line);
        EXPECT_FLOAT_EQ(object.cargo[RMCmdObject::CargoSupplies].amount, supplies + c.supplies) << VX5ToNarrow(c.line);
        EXPECT_FLOAT_EQ(object.cargo[RMCmdObject::CargoOre].amount, ore + c.ore) << VX5ToNarrow(c.line);
    }
}

TEST_F(RMScriptEconomyCommandsTest, ShouldLeaveEverythingAsItIsForAnObjectThatIsNotFound)
{
    RMCmdObject& b1 = ObjectById(101);
    // A known amount other than 0, so that a line which cleared or changed the cargo would show.
    b1.cargo[RMCmdObject::CargoSupplies].amount = 5.0f;
    // An object that is not found counts as Done, not as an error. "B1" is among these lines
    // because tags are matched by exact case.
    for (const wchar_t* line : {L"addcargo B1 20", L"addcargo nobody 20 ore", L"addcargo 999 20"})
        EXPECT_EQ(Run(line), VX5ScriptCommand::Done) << VX5ToNarrow(line);
    EXPECT_FLOAT_EQ(b1.cargo[RMCmdObject::CargoSupplies].amount, 5.0f);
    // A leading digit makes the text an id, so "1x" fails as a number instead of being looked up
    // as a tag and quietly ignored like "nobody".
    EXPECT_EQ(RunError(L"addcargo 1x 20"), "Bad lexical cast.");
}

// ---- rewardore

TEST_F(RMScriptEconomyCommandsTest, ShouldAddOreToTheBuildingOfExactlyThatTagUnclamped)
{
    // The amounts add up over the runs: 7.5 and 2.5 make 10, and -25 then takes the ore to -15, so
    // there is no floor at 0.
    ASSERT_EQ(Run(L"rewardore hillfort 7.5"), VX5ScriptCommand::Done);
    ASSERT_EQ(Run(L"rewardore hillfort 2.5"), VX5ScriptCommand::Done);
    EXPECT_FLOAT_EQ(Hillfort().cargo[RMCmdObject::CargoOre].amount, 10.0f);
    ASSERT_EQ(Run(L"rewardore hillfort -25"), VX5ScriptCommand::Done);
    EXPECT_FLOAT_EQ(Hillfort().cargo[RMCmdObject::CargoOre].amount, -15.0f);
    EXPECT_FLOAT_EQ(Hillfort().cargo[RMCmdObject::CargoSupplies].amount, 0.0f);

    // Unlike addcargo, this command raises an error when nothing has the tag, here because of the
    // capital letter.
    EXPECT_EQ(RunError(L"rewardore Hillfort 5"), "Building not found: Hillfort");
    // A city is not a building of the building list.
    EXPECT_EQ(RunError(L"rewardore city1 5"), "Building not found: city1");
    // Still -15 after the two refused lines, so a failed lookup changes no ore.
    EXPECT_FLOAT_EQ(Hillfort().cargo[RMCmdObject::CargoOre].amount, -15.0f);
}

// ---- changecitypop

struct CityPopCase
{
    const wchar_t* line;
    uint32_t ashford;  // Ashford's population afterwards (900 before, 1000 at most)
    uint32_t fellhold; // Fellhold's (300 before, 400 at most)
    const char* error; // nullptr: done
};

class RMScriptEconomyCityPopTest : public RMScriptEconomyCommandsTest,
                                   public testing::WithParamInterface<CityPopCase>
{
};

TEST_P(RMScriptEconomyCityPopTest, ShouldChangeTheCityOfTheFactionOrFailWithItsText)
{
    const CityPopCase& c = GetParam();
    if (c.error == nullptr)
        EXPECT_EQ(Run(c.line), VX5ScriptCommand::Done);
    else
        EXPECT_EQ(RunError(c.line), c.error);
    // Both cities are checked in every case, so a change that reached the wrong one, or one made
    // before an error was raised, is noticed.
    EXPECT_EQ(Ashford().totnatpop, c.ashford);
    EXPECT_EQ(Fellhold().totnatpop, c.fellhold);
    // The maximum is never moved, not even when -abs sets a population of 5000 above it.
    EXPECT_EQ(Ashford().maxpop, 1000u);
}

// The rows also fix the order of the command's checks. "Raiders Fellhold 1 -abs" is Done without a
// change: the city belongs to the Wardens, and that is found before the absolute value is held
// against the minimum of 2. "Nomads 999" reports the faction although the city does not exist
// either. The largest and smallest 32-bit amounts end at 1000 and 0, so the sum must not wrap.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptEconomyCityPopTest,
    testing::Values(
        // Relative changes stop at the maximum and at 0.
        CityPopCase{L"changecitypop Raiders Ashford 500", 1000, 300, nullptr},
        CityPopCase{L"changecitypop Raiders Ashford 100", 1000, 300, nullptr},
        CityPopCase{L"changecitypop Raiders Ashford 99", 999, 300, nullptr},
        CityPopCase{L"changecitypop Raiders Ashford -2000", 0, 300, nullptr},
        CityPopCase{L"changecitypop Raiders Ashford -900", 0, 300, nullptr},
        CityPopCase{L"changecitypop Raiders Ashford -899", 1, 300, nullptr},
        CityPopCase{L"changecitypop Raiders Ashford 0", 900, 300, nullptr},
        CityPopCase{L"changecitypop Raiders Ashford 2147483647", 1000, 300, nullptr},
        CityPopCase{L"changecitypop Raiders Ashford -2147483648", 0, 300, nullptr},
        // The faction's name in any case; the city by id.
        CityPopCase{L"changecitypop rAIDERS 12 -100", 800, 300, nullptr},
        CityPopCase{L"changecitypop Wardens 40 50", 900, 350, nullptr},
        // Absolute: at least 2, and the maximum does not hold it.
        CityPopCase{L"changecitypop Raiders Ashford 1 -abs", 900, 300,
                    "Error changing city (Ashford) pop. Absolute pop can't be less than 2"},
        CityPopCase{L"changecitypop Raiders Ashford -5 -abs", 900, 300,
                    "Error changing city (Ashford) pop. Absolute pop can't be less than 2"},
        CityPopCase{L"changecitypop Raiders Ashford 2 -abs", 2, 300, nullptr},
        CityPopCase{L"changecitypop Raiders Ashford 5000 -abs", 5000, 300, nullptr},
        // Another faction's city is left alone.
        CityPopCase{L"changecitypop Wardens Ashford 50", 900, 300, nullptr},
        CityPopCase{L"changecitypop Raiders Fellhold 1 -abs", 900, 300, nullptr},
        // The name counts, exactly; the tag is not a name.
        CityPopCase{L"changecitypop Raiders ashford 50", 900, 300, "Could not find city (ashford)"},
        CityPopCase{L"changecitypop Raiders city1 50", 900, 300, "Could not find city (city1)"},
        // A digit first names an id, which must be a city's.
        CityPopCase{L"changecitypop Raiders 41 50", 900, 300, "Could not find city (41)"},
        CityPopCase{L"changecitypop Raiders 101 50", 900, 300, "Could not find city (101)"},
        CityPopCase{L"changecitypop Raiders 999 50", 900, 300, "Could not find city (999)"},
        CityPopCase{L"changecitypop Raiders 12a 50", 900, 300, "Bad lexical cast."},
        // Nothing selected.
        CityPopCase{L"changecitypop Raiders \"\" 50", 900, 300, "Could not find city ()"},
        // The faction is looked up first.
        CityPopCase{L"changecitypop Nomads 999 50", 900, 300, "Unknown faction: Nomads"}));

TEST_F(RMScriptEconomyCommandsTest, ShouldTakeTheSelectedCityForAnEmptyText)
{
    // An empty city text stands for the current selection, so the selection has to be made before
    // the command runs. With city 12 selected, -400 takes Ashford from 900 to 500.
    ASSERT_TRUE(Game().SelectById(12).IsValid());
    ASSERT_EQ(Run(L"changecitypop Raiders \"\" -400"), VX5ScriptCommand::Done);
    EXPECT_EQ(Ashford().totnatpop, 500u);
    // A selected object that is not a city gives no city.
    ASSERT_TRUE(Game().SelectById(201).IsValid());
    EXPECT_EQ(RunError(L"changecitypop Raiders \"\" -400"), "Could not find city ()");
    // The refused line must not fall back on the city selected earlier, which would have left 100
    // here.
    EXPECT_EQ(Ashford().totnatpop, 500u);
}

TEST_F(RMScriptEconomyCommandsTest, ShouldChangeACapturedCityForItsCaptor)
{
    // A captured city answers to its captor. The Raiders' line raises it from 300 to 350; the
    // Wardens' line is Done but has no effect, or the result would be 400.
    Fellhold().captorFaction = Player;
    ASSERT_EQ(Run(L"changecitypop Raiders Fellhold 50"), VX5ScriptCommand::Done);
    ASSERT_EQ(Run(L"changecitypop Wardens Fellhold 50"), VX5ScriptCommand::Done);
    EXPECT_EQ(Fellhold().totnatpop, 350u);
}

TEST_F(RMScriptEconomyCommandsTest, ShouldChangeThePopulationWithinZeroAndTheMaximum)
{
    struct Case
    {
        uint32_t population;
        uint32_t maximum;
        int32_t amount;
        // The population expected from the function, which is called directly here, so values no
        // city of the fixture holds can be tried.
        uint32_t changed;
    };
    // The population is unsigned and the amount signed, so both ends need care: 5 plus the
    // smallest int32 must give 0 rather than a huge number, and Top - 1 plus 2147483647 must stop
    // at Top.
    constexpr uint32_t Top = std::numeric_limits<uint32_t>::max();
    for (const Case& c : {Case{900, 1000, 500, 1000}, Case{900, 1000, -2000, 0}, Case{900, 1000, 0, 900},
                          Case{0, 0, 5, 0}, Case{Top, Top, 1, Top}, Case{Top - 1, Top, 2147483647, Top},
                          Case{5, 1000, std::numeric_limits<int32_t>::min(), 0},
                          // Above the maximum (set absolutely): a rise takes it back to the maximum,
                          // a fall keeps it where it lands.
                          Case{5000, 1000, 1, 1000}, Case{5000, 1000, -1, 4999}})
        EXPECT_EQ(RMScriptCommandChangeCityPop::ChangedPopulation(c.population, c.maximum, c.amount), c.changed)
            << c.population << " of " << c.maximum << " by " << c.amount;
}

// ---- addgeneral

TEST_F(RMScriptEconomyCommandsTest, ShouldAddTheGeneralWithItsSkillsAndStringIndices)
{
    // The first general has every option. The second leaves out -name and -pedia and has skills of
    // -1, 0 and 9, which shows the defaults and that skills are stored as given.
    ASSERT_EQ(Run(L"addgeneral hero -initiative 1 -logistics 2 -heroics 3 -engineering 4 -name GeneralName "
                  L"-tooltip GeneralTip -pedia GeneralArticle"),
              VX5ScriptCommand::Done);
    ASSERT_EQ(Run(L"addgeneral hero -initiative -1 -logistics 0 -heroics 9 -engineering 2 -tooltip GeneralTip"),
              VX5ScriptCommand::Done);
    ASSERT_EQ(Game().GetGeneralPool().size(), 2u);
    // The pool is keyed by GUID, so the order of the loop says nothing about the order of adding.
    // The two flags make sure that each general was met, since the count of 2 alone would also fit
    // two alike.
    bool named = false;
    bool unnamed = false;
    for (const auto& [key, general] : Game().GetGeneralPool())
    {
        EXPECT_TRUE(RMGame::IsGUIDKey(key));
        EXPECT_EQ(general.brigadeType, "hero");
        EXPECT_EQ(general.tooltip, StringIndex("GeneralTip"));
        // The name index tells the two apart: it is 0 only for the general added without -name.
        if (general.name != 0)
        {
            named = true;
            EXPECT_EQ(general.name, StringIndex("GeneralName"));
            EXPECT_EQ(general.pedia, StringIndex("GeneralArticle"));
            // Comparing the four skills as one array catches values that were swapped between
            // them, as each has its own number from 1 to 4.
            EXPECT_EQ((std::array<int32_t, 4>{general.initiative, general.logistics, general.heroics,
                                              general.engineering}),
                      (std::array<int32_t, 4>{1, 2, 3, 4}));
        }
        else
        {
            unnamed = true;
            EXPECT_EQ(general.pedia, 0u);
            EXPECT_EQ((std::array<int32_t, 4>{general.initiative, general.logistics, general.heroics,
                                              general.engineering}),
                      (std::array<int32_t, 4>{-1, 0, 9, 2}));
        }
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(unnamed);
}

TEST_F(RMScriptEconomyCommandsTest, ShouldAddNoGeneralWhenTheTypeOrAStringIsRefused)
{
    // The four lines cover three reasons for refusal: a string name that is not in the table, a
    // type that does not exist, and a type that exists but is not of the general subclass.
    struct Case
    {
        const wchar_t* line;
        const char* error;
    };
    for (const Case& c :
         {Case{L"addgeneral hero -initiative 1 -logistics 1 -heroics 1 -engineering 1 -name Nobody",
               "Could not find the specified string."},
          Case{L"addgeneral hero -initiative 1 -logistics 1 -heroics 1 -engineering 1 -pedia Nobody",
               "Could not find the specified string."},
          Case{L"addgeneral ghost -initiative 1 -logistics 1 -heroics 1 -engineering 1",
               "General type not found: ghost"},
          Case{L"addgeneral merchants -initiative 1 -logistics 1 -heroics 1 -engineering 1",
               "Cannot add non-general brigade to general pool. (merchants)"}})
        EXPECT_EQ(RunError(c.line), c.error) << VX5ToNarrow(c.line);
    // Checked once after all the lines: a refusal must leave no half-filled general behind, so
    // type and strings have to be settled before the pool is touched.
    EXPECT_TRUE(Game().GetGeneralPool().empty());
}

// ---- generalpool and levelupwindow

TEST_F(RMScriptEconomyCommandsTest, ShouldOpenTheGeneralPoolForTheBuildingOrForNone)
{
    // The fort is a building but no villa: the pool opens and promotes nowhere.
    ASSERT_EQ(Run(L"generalpool 41"), VX5ScriptCommand::Done);
    ASSERT_TRUE(IsOpen(RMDialogManager::GeneralPoolSlot));
    const auto* pool = dynamic_cast<RMGeneralPool*>(m_host.Window(RMDialogManager::GeneralPoolSlot));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetVilla(), nullptr);
    // Without closing here, the window of the first command would still fill the slot and the
    // check after the plain "generalpool" would prove nothing.
    CloseDialogs();
    ASSERT_EQ(Run(L"generalpool"), VX5ScriptCommand::Done);
    EXPECT_TRUE(IsOpen(RMDialogManager::GeneralPoolSlot));
    CloseDialogs();

    // A city or a brigade is not a building.
    for (const wchar_t* line : {L"generalpool 999", L"generalpool 12", L"generalpool 101"})
        EXPECT_EQ(RunError(line), "Building " + VX5ToNarrow(std::wstring(line).substr(12)) + " not found");
    // The id is read as a 32-bit word and named as the signed number it was written as.
    EXPECT_EQ(RunError(L"generalpool -1"), "Building -1 not found");
    // The slot was emptied before the refused lines, so an open window here would mean that one of
    // them opened it before looking for its building.
    EXPECT_FALSE(IsOpen(RMDialogManager::GeneralPoolSlot));
}

TEST_F(RMScriptEconomyCommandsTest, ShouldOpenTheLevelUpWindowForTheBrigadeByIdOrTag)
{
    struct Case
    {
        const wchar_t* line;
        // The last five rows expect 0 for two reasons: some texts match no object, while 12 and
        // "hillfort" name a city and a building, which are found but are no brigades. Either way
        // the command is Done.
        uint32_t brigade; // 0: the window is not opened
    };
    // The sheet is written in the sample game's strings, in a table of the test's own.
    const ScopedLanguageTables tables{VX5LanguageGameTable};
    VX5Language::FindTable(VX5LanguageGameTable).LoadLanguageFile(SampleGameFile("Resources/Entities/language.str"), "en");
    RMDialogHost::ProvideDialogStrings();
    for (const Case& c : {Case{L"levelupwindow b1", 101}, Case{L"levelupwindow 102", 102},
                          Case{L"levelupwindow B1", 0}, Case{L"levelupwindow nobody", 0},
                          Case{L"levelupwindow 999", 0}, Case{L"levelupwindow 12", 0},
                          Case{L"levelupwindow hillfort", 0}})
    {
        SCOPED_TRACE(VX5ToNarrow(c.line));
        // Each row starts with empty slots, so the window of brigade 102 cannot pass for one
        // opened by the row after it.
        CloseDialogs();
        ASSERT_EQ(Run(c.line), VX5ScriptCommand::Done) << VX5ToNarrow(c.line);
        ASSERT_EQ(IsOpen(RMDialogManager::LevelUpSlot), c.brigade != 0) << VX5ToNarrow(c.line);
        if (c.brigade != 0)
        {
            const auto* window = dynamic_cast<RMLevelUpWindow*>(m_host.Window(RMDialogManager::LevelUpSlot));
            ASSERT_NE(window, nullptr) << VX5ToNarrow(c.line);
            // Compares addresses: the window has to hold the game's own brigade object, not merely
            // one with equal values.
            EXPECT_EQ(window->GetBrigade(), &ObjectById(c.brigade)) << VX5ToNarrow(c.line);
        }
    }
    // As with addcargo, a text that begins with a digit is read as an id, so this raises an error
    // where "nobody" does not.
    EXPECT_EQ(RunError(L"levelupwindow 1o2"), "Bad lexical cast.");
}

TEST_F(RMScriptEconomyCommandsTest, ShouldRaiseTheNoSceneTextWhereAWindowNeedsTheScene)
{
    // From here on only the error text can be checked, because the dialogs are reached through the
    // scene. "levelupwindow nobody" is Done while there is a scene but raises the error now, so
    // the scene is asked for before the brigade.
    m_scene.reset();
    for (const wchar_t* line : {L"generalpool", L"generalpool 41", L"levelupwindow b1", L"levelupwindow nobody"})
        EXPECT_EQ(RunError(line), "No scene.") << VX5ToNarrow(line);
}

// ---- Without a game every command answers CannotAct and changes nothing.

TEST(RMScriptEconomyCommandsWithoutGameTest, ShouldAnswerCannotActWithoutAGame)
{
    // Built by hand because the fixture comes with a game. The script manager belongs to the
    // application, so lines can still be parsed.
    RMApp application(nullptr);
    VX5Script script(&application.GetScriptManager(), L"test");
    // Without a game none of the tags, ids and names can be found. CannotAct, rather than an error
    // such as the one for an unknown city, therefore shows that each command asks for the game
    // before it looks anything up.
    for (const wchar_t* line :
         {L"awardgold 10", L"addcargo b1 5", L"addcargo 12 5 ore", L"rewardore hillfort 5",
          L"changecitypop Raiders Ashford 5", L"addgeneral hero -initiative 1 -logistics 1 -heroics 1 -engineering 1",
          L"generalpool 41", L"levelupwindow b1"})
        EXPECT_EQ(application.GetScriptManager().ParseCommand(line)->Execute(0.0f, 0.0f, script),
                  VX5ScriptCommand::CannotAct)
            << VX5ToNarrow(line);
}
} // namespace
