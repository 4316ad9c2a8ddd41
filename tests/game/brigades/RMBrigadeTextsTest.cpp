// Tests of a brigade's texts: its title, the status codes of its lines, their texts and their rollover tooltips with the morale, food and skill lines.
#include "game/brigades/RMBrigade.h"

#include "game/RMGameTextSupport.h"
#include "game/brigades/RMBrigadeLeavingFixture.h"
#include "game/objects/RMCommandTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMEntityBuffType.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5EntityGUISpriteType.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
/*
 Every template shows its arguments between brackets, so that an expanded text tells which entry
 was chosen and what each argument held. The warband's article is "Brigade_Line" (type "Spears",
 group "Foot"), without a NAME of its own; Ost is a city of Blue. The buff kinds that the texts
 look for (moralebuff, logisticsbuff, rebellion) are defined; a test sets their bits by hand.
*/
class RMBrigadeTextsTest : public RMBrigadeLeavingFixture
{
protected:
    // Builds a small language file in memory, loads it, and only then looks up the warband's
    // article, since the index exists only once the entry is in the table. The buff types come
    // next, and last the global rules and levels are saved before the levels are replaced.
    RMBrigadeTextsTest()
    {
        // The text is a language header followed by pairs of a NAME line and a STRING line, one
        // pair for each entry.
        std::string text = "%%LANGUAGE=en\n";
        const std::vector<std::pair<const char*, const char*>> strings = {
            {"Brigade_Line", "Line"},
            {"Brigade_Line::TOOLTIP", "spearmen"},
            {"Brigade_Line::TYPE", "Spears"},
            {"Brigade_Line::GROUP", "Foot"},
            {"Valiant", "Valiant"},
            {"Linked_Group::TITLE", "group"},
            {"RoutedUnits::TYPE", "routed"},
            {"Slaves::TYPE", "slaves"},
            {"Rebels::TYPE", "rebels"},
            {"Formatting::WorkerTitle", "worker[%TYPE%|%GROUP%|%CITY%]"},
            {"Formatting::BrigadeTitle", "brigade[%RANK%|%TYPE%|%GROUP%|%CITY%]"},
            {"Formatting::BrigadeMercTitle", "merc[%RANK%|%TYPE%|%CITY%]"},
            {"Formatting::generalhealthstats", "health[%HEALTH%]"},
            {"Formatting::brigadehealthstats", "units[%UNITS%/%MAXUNITS%]"},
            {"Formatting::brigademoralestats", "morale[%MORALE%/%MAXMORALE%|%CLR%]"},
            {"Formatting::brigadestaminastats", "stamina[%STAMINA%]"},
            {"Formatting::brigadesupplystats", "food[%FOOD%/%MAXFOOD%|%CLR%]"},
            {"Formatting::brigadeunrest", "unrest[%UNREST%|%CLR%]"},
            {"Formatting::brigadecargostats", "cargo[%CARGO%/%MAXCARGO%]"},
            {"Formatting::brigadexpstats", "xp[%XP%/%MAXXP%]"},
            {"Formatting::cityunrestnonestats", "none"},
            {"Formatting::farmsupplystats", "herd[%FOOD%]"},
            {"Formatting::BasicTooltip", "B[%TITLE%|%TOOLTIP%]%TIPCOMMAND%"},
            {"Formatting::UnitsTooltip", "U[%TITLE%|%PROGRESS%|%RATE%|%TOOLTIP%]%TIPCOMMAND%"},
            {"Formatting::MoraleTooltip", "M[%TITLE%|%TOOLTIP%|%BUFFS%]%TIPCOMMAND%"},
            {"Formatting::SuppliesTooltip", "S[%TITLE%|%CONSUMPTION%|%WEEKS%|%TOOLTIP%|%BUFFS%]%TIPCOMMAND%"},
            {"Formatting::SkillTooltip", "K[%TITLE%|%TOOLTIP%|%BUFFS%]%TIPCOMMAND%"},
        };
        for (const auto& [name, value] : strings)
            text += std::string("%%NAME=") + name + "\n%%STRING=" + value + "\n";
        // The keys stand in alphabetical order here, which puts f_seventh before f_sixth. The
        // title cases for numbers 5 and 6 check that the rank follows the number and not this
        // order.
        for (const char* rank :
             {"a_first", "b_second", "c_third", "d_forth", "e_fifth", "f_seventh", "f_sixth", "g_eighth",
              "h_ninth", "i_tenth", "j_eleventh", "k_twelfth", "l_thirteenth", "m_fourteenth", "n_fifteenth"})
            text += std::string("%%NAME=Rankings::") + rank + "\n%%STRING=" + rank + "\n";
        // The topics' titles and tooltips are their own names.
        for (const char* topic : {"Stat_Units", "Stat_Slave_Units", "Stat_Slave_Rebel", "Stat_Cargo",
                                  "Stat_Sheep", "Stat_Morale", "Stat_Supplies", "Stat_XP", "Stat_XP_Max",
                                  "Stat_Initiative", "Stat_Logistics", "Stat_Engineering", "Stat_Heroics"})
            for (const char* field : {"::TITLE", "::TOOLTIP"})
                text += std::string("%%NAME=") + topic + field + "\n%%STRING=" + topic + field + "\n";
        // The food line takes its tooltip words from this entry and not from
        // Stat_Supplies::TOOLTIP, so "carts" in an expected text shows that the right one was
        // chosen.
        text += "%%NAME=Stat_Supplies::BrigadeSupplies\n%%STRING=carts\n";
        VX5Language::FindTable(VX5LanguageGameTable).LoadLanguageContent("brigadetexts.str", text, "en");
        m_warband->article = VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Brigade_Line");
        for (const char* kind : {"moralebuff", "logisticsbuff", "rebellion"})
        {
            // The node is needed only while the buff type is built from it and goes at the end of
            // each pass; the type itself is kept for the whole test.
            const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
                App(), std::string("<class>buff</class><type>") + kind + "</type>");
            m_buffTypes.push_back(std::make_unique<RMEntityBuffType>(App(), node.get()));
        }
        // Both are shared by the whole process, so they are copied here and put back by the
        // destructor. Otherwise a rule set in one test would reach the next.
        m_savedRules = g_ruleConstants;
        m_savedLevels = g_experienceLevels;
        // Three thresholds make levels 0 to 3. Level 0 runs from 0 to 10, level 1 from 10 to 30
        // and level 2 from 30 to 60; level 3 has no next threshold and is the top.
        g_experienceLevels = {10.0f, 30.0f, 60.0f};
    }
    // Undoes what the tests change outside the fixture: the rules, the levels and the static
    // refresh mask, which a selected brigade can leave set.
    ~RMBrigadeTextsTest() override
    {
        g_ruleConstants = m_savedRules;
        g_experienceLevels = m_savedLevels;
        RMCmdObject::SetRefreshMask(0);
    }

    // Writes into the global rule array, and the destructor restores it. The name must be one that
    // RMRuleConstantIndex knows, because its result is used directly as the array index.
    static void SetRule(const char* name, float value)
    {
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
    }
    // A warband of Blue with the units, not cached.
    RMBrigade& Band(uint32_t units = 3) { return Brigade(*m_warband, Blue, units, false); }
    // The status code of the line is the code; the text of line 0 for it, expanded.
    static std::wstring StatusOf(RMBrigade& brigade, uint32_t code)
    {
        // Replaces the list that the brigade worked out for itself, so a test can ask for the text
        // of a line that a brigade of this kind would not normally show.
        brigade.statusIcons = {code};
        return brigade.BuildStatusText(0).Expand();
    }
    static std::wstring TooltipOf(RMBrigade& brigade, uint32_t code)
    {
        brigade.statusIcons = {code};
        return brigade.BuildRolloverTooltip(0).text.Expand();
    }
    // Sets one bit of the mask and keeps the others, so that buffs add up on the same brigade. The
    // tests use kind 7 for the logistics shrine, 10 for the morale shrine and 24 for rebellion.
    static void Carry(RMBrigade& brigade, uint32_t kind) { brigade.buffMask |= 1u << kind; }

    // Owns the buff types so that they live as long as the fixture, because the texts look for
    // them while a test runs.
    std::vector<std::unique_ptr<RMEntityBuffType>> m_buffTypes;
    std::array<float, RMRuleConstantCount> m_savedRules{};
    std::vector<float> m_savedLevels;
};

// One row of the title table. The setUp function changes a fresh warband and may make the city Ost
// its home; the title is the full expanded text expected afterwards.
struct TitleCase
{
    const char* name;
    std::function<void(RMBrigade&, RMCity&)> setUp;
    const wchar_t* title;
};

class RMBrigadeTitleTest : public RMBrigadeTextsTest, public testing::WithParamInterface<TitleCase>
{
};

TEST_P(RMBrigadeTitleTest, ShouldTitleTheBrigadeByTheFirstCaseThatApplies)
{
    const TitleCase& c = GetParam();
    RMCity& ost = City(Blue, VX5Vector(5.0f, 5.0f));
    ost.name = L"Ost";
    RMBrigade& brigade = Band();
    // The changes come after the brigade is made and before its title is asked for, so the title
    // has to follow the brigade's present state.
    c.setUp(brigade, ost);
    EXPECT_EQ(std::wstring(c.title), brigade.GetDisplayName().Expand());
}

// Gives the brigade a home and its number there. The number counts from zero, so 0 reads as the
// first rank, 5 as the sixth and 14 as the fifteenth.
void Home(RMBrigade& brigade, RMCity& city, uint32_t number)
{
    brigade.home = city.GetGameListLink();
    brigade.homeCityNumber = number;
}

// The subclass is a field of the type, so this changes each brigade of that type and not just the
// one passed in.
void Subclass(RMBrigade& brigade, uint32_t subclass)
{
    static_cast<RMBrigadeType*>(brigade.GetType())->subclass = static_cast<int32_t>(subclass);
}

// Several rows set more than one condition to fix which one wins. A home with number 0 alone gives
// brigade[a_first|Spears|Foot|Ost], yet the dummy, routing, named and slave rows have that same
// home and must show their own title instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMBrigadeTitleTest,
    testing::Values(
        TitleCase{"Dummy",
                  [](RMBrigade& b, RMCity& c)
                  {
                      Home(b, c, 0);
                      b.dummy = true;
                  },
                  L"group"},
        TitleCase{"Routing",
                  [](RMBrigade& b, RMCity& c)
                  {
                      Home(b, c, 0);
                      b.SetCaptiveState(RMBrigade::CaptiveRouting);
                  },
                  L"routed"},
        TitleCase{"Surrendered",
                  [](RMBrigade& b, RMCity&) { b.SetCaptiveState(RMBrigade::CaptiveSurrendered); }, L"routed"},
        TitleCase{"Named",
                  [](RMBrigade& b, RMCity& c)
                  {
                      // The home would give a ranked title; a name of the brigade's own replaces
                      // the whole of it, rank and city included.
                      Home(b, c, 0);
                      b.name = VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Valiant");
                  },
                  L"Valiant"},
        TitleCase{"Slave",
                  [](RMBrigade& b, RMCity& c)
                  {
                      Home(b, c, 0);
                      b.SetCaptiveState(RMBrigade::CaptiveSlave);
                  },
                  L"slaves"},
        TitleCase{"Rebel", [](RMBrigade& b, RMCity&) { b.SetCaptiveState(RMBrigade::CaptiveRebel); },
                  L"rebels"},
        TitleCase{"WorkerOfItsCity",
                  [](RMBrigade& b, RMCity& c)
                  {
                      // The worker template has no rank, so the number 3 must not show. Without a
                      // home the next row falls back to the plain type name, as there is no city
                      // to fill in.
                      Home(b, c, 3);
                      Subclass(b, RMBrigadeType::SubclassWorker);
                  },
                  L"worker[Spears|Foot|Ost]"},
        TitleCase{"WorkerWithoutHome",
                  [](RMBrigade& b, RMCity&) { Subclass(b, RMBrigadeType::SubclassWorker); }, L"Spears"},
        TitleCase{"FirstOfItsCity", [](RMBrigade& b, RMCity& c) { Home(b, c, 0); },
                  L"brigade[a_first|Spears|Foot|Ost]"},
        TitleCase{"NumberFiveIsTheSixth", [](RMBrigade& b, RMCity& c) { Home(b, c, 5); },
                  L"brigade[f_sixth|Spears|Foot|Ost]"},
        TitleCase{"NumberSixIsTheSeventh", [](RMBrigade& b, RMCity& c) { Home(b, c, 6); },
                  L"brigade[f_seventh|Spears|Foot|Ost]"},
        TitleCase{"LastRank", [](RMBrigade& b, RMCity& c) { Home(b, c, 14); },
                  L"brigade[n_fifteenth|Spears|Foot|Ost]"},
        TitleCase{"PastTheLastRank", [](RMBrigade& b, RMCity& c) { Home(b, c, 15); },
                  L"brigade[|Spears|Foot|Ost]"},
        TitleCase{"Mercenary",
                  [](RMBrigade& b, RMCity& c)
                  {
                      // With this home alone the title would be brigade[b_second|Spears|Foot|Ost].
                      // Setting captorFaction switches to the mercenary template, which keeps the
                      // rank and the city but drops the group.
                      Home(b, c, 1);
                      b.captorFaction = 0;
                  },
                  L"merc[b_second|Spears|Ost]"},
        TitleCase{"CaravanOfACity",
                  [](RMBrigade& b, RMCity& c)
                  {
                      // A caravan with a home still reads as its plain type name; the subclass
                      // keeps the ranked title away. The migrants' row checks the same.
                      Home(b, c, 0);
                      Subclass(b, RMBrigadeType::SubclassCaravan);
                  },
                  L"Spears"},
        TitleCase{"MigrantsOfACity",
                  [](RMBrigade& b, RMCity& c)
                  {
                      Home(b, c, 0);
                      Subclass(b, RMBrigadeType::SubclassMigrant);
                  },
                  L"Spears"},
        TitleCase{"Homeless", [](RMBrigade&, RMCity&) {}, L"Spears"}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST_F(RMBrigadeTextsTest, ShouldGiveNoTitleToABrigadeWhoseTypeHasNoArticle)
{
    // Index 0 stands for no article. The brigade then gets an empty text, where a homeless one
    // with an article reads Spears.
    m_warband->article = 0;
    EXPECT_TRUE(Band().GetDisplayName().IsEmpty());
}

// One row of the status line table: the type's subclass and flags, the captive state, and the
// codes in the exact order in which the lines must appear.
struct CodesCase
{
    const char* name;
    int32_t subclass;
    RMBrigade::BrigadeCaptiveState state;
    bool water;
    bool carryCargo;
    std::vector<uint32_t> codes;
};

class RMBrigadeStatusCodesTest : public RMBrigadeTextsTest, public testing::WithParamInterface<CodesCase>
{
};

TEST_P(RMBrigadeStatusCodesTest, ShouldListTheLinesOfItsKindInOrder)
{
    const CodesCase& c = GetParam();
    // The type's fields are set before the brigade is made, because its lines depend on them.
    m_warband->subclass = c.subclass;
    m_warband->waterunit = c.water;
    m_warband->carrycargo = c.carryCargo;
    RMBrigade& brigade = Band();
    brigade.SetCaptiveState(c.state);
    // The list is read without a call to RefreshStatusIcons, so making the brigade and changing
    // its state must have brought it up to date themselves.
    EXPECT_EQ(c.codes, brigade.statusIcons);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMBrigadeStatusCodesTest,
    testing::Values(
        CodesCase{"Migrants", RMBrigadeType::SubclassMigrant, RMBrigade::CaptiveSlave, false, false, {1, 2}},
        CodesCase{"Catapult", RMBrigadeType::SubclassCatapult, RMBrigade::CaptiveNormal, false, false, {1}},
        CodesCase{"Escort", RMBrigadeType::SubclassEscort, RMBrigade::CaptiveNormal, false, false, {1}},
        CodesCase{"Sheep", RMBrigadeType::SubclassSheep, RMBrigade::CaptiveNormal, false, false, {26}},
        CodesCase{"Warship", RMBrigadeType::SubclassNone, RMBrigade::CaptiveNormal, true, false, {1, 11}},
        CodesCase{"Caravan", RMBrigadeType::SubclassCaravan, RMBrigade::CaptiveNormal, false, false, {1, 11}},
        CodesCase{
            "Workers", RMBrigadeType::SubclassWorker, RMBrigade::CaptiveSlave, false, false, {1, 2, 11}},
        // A slave cannot fight, so even a water unit shows the slave's lines.
        CodesCase{"Slaves", RMBrigadeType::SubclassNone, RMBrigade::CaptiveSlave, true, false, {5, 6, 11}},
        CodesCase{"Rebels", RMBrigadeType::SubclassNone, RMBrigade::CaptiveRebel, false, false, {1}},
        CodesCase{"Routing", RMBrigadeType::SubclassGeneral, RMBrigade::CaptiveRouting, false, false, {1}},
        CodesCase{
            "Surrendered", RMBrigadeType::SubclassNone, RMBrigade::CaptiveSurrendered, false, false, {1}},
        CodesCase{"General",
                  RMBrigadeType::SubclassGeneral,
                  RMBrigade::CaptiveNormal,
                  false,
                  false,
                  {1, 8, 7, 10, 9}},
        CodesCase{"Line",
                  RMBrigadeType::SubclassNone,
                  RMBrigade::CaptiveNormal,
                  false,
                  false,
                  {1, 2, 4, 13, 8, 7, 10, 9}},
        CodesCase{"Carriers",
                  RMBrigadeType::SubclassNone,
                  RMBrigade::CaptiveNormal,
                  false,
                  true,
                  {1, 2, 11, 13, 8, 7, 10, 9}}),
    [](const testing::TestParamInfo<CodesCase>& info) { return std::string(info.param.name); });

TEST_F(RMBrigadeTextsTest, ShouldShowNoLinesForADummyAndAskForTheLinesOnlyWhenSelected)
{
    RMBrigade& brigade = Band();
    brigade.dummy = true;
    // Making the brigade may already have asked for a refresh, so the mask is cleared to let the
    // check below see only what RefreshStatusIcons asks for.
    RMCmdObject::SetRefreshMask(0);
    brigade.RefreshStatusIcons();
    EXPECT_TRUE(brigade.statusIcons.empty());
    // With no codes each line is past the end: the icon slot is -1 and the text is empty, with no
    // failure.
    EXPECT_EQ(-1, brigade.GetIconSlot(0));
    for (uint32_t line = 0; line < 10; ++line)
        EXPECT_TRUE(brigade.BuildStatusText(line).IsEmpty()) << line;
    // The refresh of a brigade that is not selected asks for nothing. Once it is selected, the
    // same call must set RefreshStatus and no other bit.
    EXPECT_EQ(0u, RMCmdObject::GetRefreshMask());
    brigade.SetSelectedFlag();
    brigade.RefreshStatusIcons();
    EXPECT_EQ(RMCmdObject::RefreshStatus, RMCmdObject::GetRefreshMask());
}

TEST_F(RMBrigadeTextsTest, ShouldShowTheHealthOfALoneUnitAndTheMenOfALargerBrigade)
{
    // A type of one unit shows health in percent instead of a head count, and 50 hit points make
    // the percentages easy to follow.
    m_warband->basenumunits = 1;
    m_warband->consts[RMBrigadeType::ConstHitPoints] = 50.0f;
    // With no unit to measure, the line shows full health instead of dividing or reading from an
    // empty list.
    RMBrigade& empty = Brigade(*m_warband, Blue, 0, false);
    EXPECT_EQ(L"health[100]", StatusOf(empty, 1)) << "no unit";
    // The brigade counts one unit but was made uncached, so there is no unit entity to read hit
    // points from, and the line again shows 100. Code 5 shares this text with code 1.
    RMBrigade& uncached = Brigade(*m_warband, Blue, 1, false);
    EXPECT_EQ(L"health[100]", StatusOf(uncached, 5)) << "no unit entity";
    RMBrigade& lone = Brigade(*m_warband, Blue, 1, true);
    ASSERT_NE(nullptr, lone.units.front().Live());
    // 37.2 of 50 is 74.4 percent, and the line rounds up to 75.
    lone.units.front().Live()->hitPoints = 37.2f;
    EXPECT_EQ(L"health[75]", StatusOf(lone, 1)) << "74.4 up";
    // 60 of 50 would be 120 percent, so this shows the upper limit at work.
    lone.units.front().Live()->hitPoints = 60.0f;
    EXPECT_EQ(L"health[100]", StatusOf(lone, 1)) << "never above 100";

    // With more than one unit in the type, the same code turns to the count of men, here 3 present
    // out of 40.
    m_warband->basenumunits = 40;
    EXPECT_EQ(L"units[3/40]", StatusOf(Band(3), 1));
}

TEST_F(RMBrigadeTextsTest, ShouldColourMoraleRedWhenItIsGoneEvenWithAHeroicGeneral)
{
    struct Case
    {
        const char* name;
        float morale;
        bool shrine;
        uint32_t generalHeroics;
        const wchar_t* text;
    };
    // Both bonuses are set to zero so that the shrine and the general can change only the colour.
    // The number stays the plain morale, 0.5 as 50.
    SetRule("constmoraleheroicsbuff", 0.0f);
    SetRule("constmoraleshrinebuff", 0.0f);
    // The broken row has a general with heroics and is still red, so lost morale is asked about
    // before any help. The plain row reads 0.555 as 56 and stays white; the shrine or the general
    // alone is enough to turn the line blue.
    for (const Case& c : {Case{"broken", 0.0f, false, 2, L"morale[0/100|#f00]"},
                          Case{"plain", 0.555f, false, 0, L"morale[56/100|#fff]"},
                          Case{"blessed", 0.5f, true, 0, L"morale[50/100|#66f]"},
                          Case{"led", 0.5f, false, 1, L"morale[50/100|#66f]"}})
    {
        RMBrigade& brigade = Band();
        brigade.morale = c.morale;
        // Index 2 of the skill levels is heroics, the same index that the skill tooltip test uses
        // for code 10.
        brigade.generalSkillLevels[2] = c.generalHeroics;
        if (c.shrine)
            Carry(brigade, 10);
        EXPECT_EQ(std::wstring(c.text), StatusOf(brigade, 2)) << c.name;
    }
}

TEST_F(RMBrigadeTextsTest, ShouldColourFoodByWhatIsLeftAndWhatSavesIt)
{
    struct Case
    {
        const char* name;
        float supplies;
        float camp;
        uint32_t generalLogistics;
        bool shrine;
        const wchar_t* text;
    };
    // Three units carrying 10 each make the 30 that appears as the maximum in the food and cargo
    // lines.
    m_warband->consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 10.0f;
    // Amounts round up, 0.09 to 1 and 12.2 to 13. The empty row is red although it shows 1 and the
    // camp is complete, so the colour follows the amount held and comes before what saves food. A
    // camp at 0.5 does not count yet; at 1.0 it turns the line blue.
    for (const Case& c : {Case{"empty", 0.09f, 1.0f, 0, false, L"food[1/30|#f00]"},
                          Case{"plain", 12.2f, 0.5f, 0, false, L"food[13/30|#fff]"},
                          Case{"camped", 12.0f, 1.0f, 0, false, L"food[12/30|#66f]"},
                          Case{"shrine", 12.0f, 0.0f, 0, true, L"food[12/30|#66f]"},
                          Case{"general", 12.0f, 0.0f, 1, false, L"food[12/30|#66f]"}})
    {
        RMBrigade& brigade = Band();
        brigade.cargo[RMCmdObject::CargoSupplies].amount = c.supplies;
        brigade.campProgress = c.camp;
        brigade.generalSkillLevels[1] = c.generalLogistics;
        if (c.shrine)
            Carry(brigade, 7);
        EXPECT_EQ(std::wstring(c.text), StatusOf(brigade, 4)) << c.name;
    }
    RMBrigade& brigade = Band();
    brigade.cargo[RMCmdObject::CargoSupplies].amount = 2.5f;
    // The cargo line adds up the goods, 2.5 and 4.2 making 6.7, and rounds up to 7. The herd line
    // reads the supplies alone, 2.5 as 3. Stamina does not round up: 42.4 percent shows as 42.
    brigade.cargo[RMCmdObject::CargoOre].amount = 4.2f;
    brigade.stamina = 0.424f;
    EXPECT_EQ(L"cargo[7/30]", StatusOf(brigade, 11));
    EXPECT_EQ(L"stamina[42]", StatusOf(brigade, 3));
    EXPECT_EQ(L"herd[3]", StatusOf(brigade, 26));
}

TEST_F(RMBrigadeTextsTest, ShouldTellTheUnrestOfASlaveBandByItsMoraleUnderRebellion)
{
    struct Case
    {
        bool rebellion;
        float morale;
        const wchar_t* text;
    };
    // Without the rebellion buff even a morale of 0.9 means no unrest. With it, unrest grows with
    // morale: none at 0, low at 0.05, moderate at 0.25, high at 0.3 and very high at 0.8. The step
    // from moderate to high therefore lies above 0.25 and no higher than 0.3.
    for (const Case& c :
         {Case{false, 0.9f, L"unrest[None|#fff]"}, Case{true, 0.0f, L"unrest[None|#fff]"},
          Case{true, 0.05f, L"unrest[Low|#ff0]"}, Case{true, 0.25f, L"unrest[Moderate|#fa0]"},
          Case{true, 0.3f, L"unrest[High|#f50]"}, Case{true, 0.8f, L"unrest[Very high|#f00]"}})
    {
        RMBrigade& brigade = Band();
        brigade.morale = c.morale;
        if (c.rebellion)
            Carry(brigade, 24);
        EXPECT_EQ(std::wstring(c.text), StatusOf(brigade, 6)) << c.morale;
    }
}

TEST_F(RMBrigadeTextsTest, ShouldTellTheExperienceTowardsTheNextLevelUntilTheTop)
{
    RMBrigade& brigade = Band();
    // At level 0 the count starts from zero, so 4.2 rounds up to 5 on the way to the first
    // threshold, 10.
    brigade.level = 0;
    brigade.xp = 4.2f;
    EXPECT_EQ(L"xp[5/10]", StatusOf(brigade, 13));
    EXPECT_EQ(L"B[Stat_XP::TITLE|Stat_XP::TOOLTIP]", TooltipOf(brigade, 13));
    // Both numbers are measured from the threshold already passed: 41 less 30 gives 11, and 60
    // less 30 gives 30.
    brigade.level = 2;
    brigade.xp = 41.0f;
    EXPECT_EQ(L"xp[11/30]", StatusOf(brigade, 13));
    // Level 3 has no next threshold, so the line changes to the fixed text. The tooltip keeps its
    // title and takes only its words from Stat_XP_Max.
    brigade.level = 3;
    EXPECT_EQ(L"none", StatusOf(brigade, 13)) << "the top level";
    EXPECT_EQ(L"B[Stat_XP::TITLE|Stat_XP_Max::TOOLTIP]", TooltipOf(brigade, 13));
    // The level goes back below the top first, so that the fixed text can come only from the
    // captor, which makes the brigade a mercenary.
    brigade.level = 1;
    brigade.captorFaction = Red;
    EXPECT_EQ(L"none", StatusOf(brigade, 13)) << "a mercenary";
}

TEST_F(RMBrigadeTextsTest, ShouldGiveNoTextNorTooltipToTheSkillLinesAndUnknownCodes)
{
    RMBrigade& brigade = Band();
    // The comma expression sets the code and then builds the text in one step. Codes 7 to 10 are
    // the skill lines, which have a tooltip but no text of their own.
    for (uint32_t code : {0u, 7u, 8u, 9u, 10u, 12u, 27u})
        EXPECT_TRUE((brigade.statusIcons = {code}, brigade.BuildStatusText(0)).IsEmpty()) << code;
    // The list differs from the one above because code 3, stamina, has a status text but no
    // tooltip.
    for (uint32_t code : {0u, 3u, 12u})
        EXPECT_TRUE((brigade.statusIcons = {code}, brigade.BuildRolloverTooltip(0)).text.IsEmpty()) << code;
    brigade.statusIcons = {1};
    EXPECT_TRUE(brigade.BuildStatusText(1).IsEmpty()) << "a line past the codes";
    EXPECT_EQ(-1, brigade.GetIconSlot(1));
}

TEST_F(RMBrigadeTextsTest, ShouldTellTheRecruitsOfABrigadeShortOfMen)
{
    RMBrigade& brigade = Band(3);
    // The progress is cut and not rounded: 25.7 percent shows as 25.
    brigade.recruitProgress = 0.257f;
    const std::wstring tooltip = TooltipOf(brigade, 1);
    // Only the start and the end of the text are compared. The recruiting rate stands between them
    // and is left open, so this test does not depend on it.
    EXPECT_EQ(0u, tooltip.find(L"U[Stat_Units::TITLE|25|")) << tooltip;
    EXPECT_NE(std::wstring::npos, tooltip.find(L"|Stat_Units::TOOLTIP]")) << tooltip;
    // Lowering the type's full strength to the three units present makes the same brigade
    // complete. The tooltip then drops the recruiting figures and uses the basic template.
    m_warband->basenumunits = 3;
    EXPECT_EQ(L"B[Stat_Units::TITLE|Stat_Units::TOOLTIP]", TooltipOf(brigade, 1)) << "a full brigade";
    // Slaves have a topic of their own for the men and for the unrest, although code 5 shares its
    // status text with code 1.
    EXPECT_EQ(L"B[Stat_Slave_Units::TITLE|Stat_Slave_Units::TOOLTIP]", TooltipOf(brigade, 5));
    EXPECT_EQ(L"B[Stat_Slave_Rebel::TITLE|Stat_Slave_Rebel::TOOLTIP]", TooltipOf(brigade, 6));
    EXPECT_EQ(L"B[Stat_Cargo::TITLE|Stat_Cargo::TOOLTIP]", TooltipOf(brigade, 11));
    EXPECT_EQ(L"B[Stat_Sheep::TITLE|Stat_Sheep::TOOLTIP]", TooltipOf(brigade, 26));
}

TEST_F(RMBrigadeTextsTest, ShouldCountTheWeeksOfFoodOverAtLeastOneMeal)
{
    // 0.04 a unit a day: three units eat 0.6 a week, the weeks are counted over 1.0.
    SetRule("constunitsupplyconsumption", 0.04f);
    RMBrigade& brigade = Band(3);
    brigade.cargo[RMCmdObject::CargoSupplies].amount = 3.0f;
    // The result is for one unit and one day; three units over a week of five days make 0.04 x 3 x
    // 5, or 0.6.
    const float weekly = brigade.GetSupplyConsumption(0xFF) * 3.0f * 5.0f;
    // The test means something only while a week's food is below 1.0. If the consumption ever rose
    // above that, the lower limit would no longer be in play, so the test stops here.
    ASSERT_LT(weekly, 1.0f);
    // The first figure is the true weekly amount and only the weeks use the limit: 3.0 divided by
    // 1.0 gives 3.0, where dividing by 0.6 would give 5.0.
    EXPECT_EQ(VX5FormatWString(L"S[Stat_Supplies::TITLE|%.1f|3.0|carts|]", static_cast<double>(weekly)),
              TooltipOf(brigade, 4));
}

TEST_F(RMBrigadeTextsTest, ShouldListWhatMovesMoraleAndFood)
{
    // With a full effect of 0.4 for heroics and 0.25 for the shrine, each line in the list gets a
    // different figure, so a mix-up between them would show.
    SetRule("constmoraleheroicsbuff", 0.4f);
    SetRule("constmoraleshrinebuff", 0.25f);
    RMBrigade& brigade = Band();
    // With nothing that moves morale the list is empty, and its outer paragraph is left out as
    // well.
    EXPECT_EQ(L"M[Stat_Morale::TITLE|Stat_Morale::TOOLTIP|]", TooltipOf(brigade, 2)) << "nothing to tell";
    brigade.captorFaction = Red;
    Carry(brigade, 10);
    // Levels count from 0 and are shown from 1, so 2 reads as 3/5 and 4 as 5/5. Level 2 gives a
    // quarter of the rule, +10, and level 4 the whole of it, +40. The brigade's own line comes
    // before the general's.
    brigade.skillLevels[2] = 2;
    brigade.generalSkillLevels[2] = 4;
    EXPECT_EQ(L"M[Stat_Morale::TITLE|Stat_Morale::TOOLTIP|<p align=\"left\"><size em=\"0.8\"><dl>"
              L"<dd><p style=\"margin-bottom:0.1\">Mercenary: -50</p></dd>\n"
              L"<dd><p style=\"margin-bottom:0.1\"><img src=\"pedia_BuffMorale\"/>&nbsp;Heroics Shrine: "
              L"+25</p></dd>\n"
              L"<dd><p style=\"margin-bottom:0.1\"><img src=\"pedia_SilverStar.png\"/>&nbsp;Heroics Skill: "
              L"3/5 (+10)</p></dd>\n"
              L"<dd><p style=\"margin-bottom:0.1\"><img src=\"pedia_GeneralPortrait\"/>&nbsp;General's "
              L"Heroics Skill: 5/5 (+40)"
              L"</p></dd>\n</dl></size></p>]",
              TooltipOf(brigade, 2));

    // The same brigade goes on to the food line, still with its captor and morale shrine. Neither
    // may appear in the food list.
    brigade.campProgress = 1.0f;
    Carry(brigade, 7);
    // Logistics at level 1 gives an eighth, 12.5 percent, which is shown as 13.
    brigade.skillLevels[1] = 1;
    const std::wstring food = TooltipOf(brigade, 4);
    // The search covers the list without a gap from its opening to its closing mark, so it must
    // hold exactly these three lines in this order. The figures before the list are left open.
    EXPECT_NE(
        std::wstring::npos,
        food.find(
            L"<dl><dd><p style=\"margin-bottom:0.1\"><img src=\"pedia_BuffCamping\"/>&nbsp;Camping: -50% "
            L"Food "
            L"Consumption</p></dd>\n<dd><p style=\"margin-bottom:0.1\"><size em=\"0.8\"><img "
            L"src=\"pedia_BuffLogistics\"/>&nbsp;Logistics Shrine: -25% Food Consumption</size></p></dd>\n"
            L"<dd><p style=\"margin-bottom:0.1\"><img src=\"pedia_SilverStar.png\"/>&nbsp;Skill: 2/5 (-13% "
            L"Food "
            L"Consumption)</p></dd>\n</dl>"))
        << food;
}

TEST_F(RMBrigadeTextsTest, ShouldListTheSkillOfTheBrigadeAndOfItsGeneral)
{
    struct Case
    {
        uint32_t code;
        uint32_t own;
        uint32_t general;
        const wchar_t* title;
        const wchar_t* buffs;
    };
    SetRule("constinitiativeviewrange", 2.0f);
    SetRule("constmoraleheroicsbuff", 0.4f);
    const std::wstring star = L"<dd><p style=\"margin-bottom:0.1\"><img src=\"pedia_SilverStar.png\"/>&nbsp;";
    const std::wstring general =
        L"<dd><p style=\"margin-bottom:0.1\"><img src=\"pedia_GeneralPortrait\"/>&nbsp;";
    // The effect doubles with each level: an eighth of the full value at level 1, a quarter at 2,
    // half at 3 and all of it at 4. With a view rule of 2.0, level 2 gives +0.5km and level 4
    // gives +2.0km; with a heroics rule of 0.4, level 1 gives +5 morale. At most one of own and
    // general is above zero in a row, so each tooltip has one line at most.
    const Case cases[] = {
        {8, 0, 0, L"Stat_Initiative", L""},
        {8, 0, 2, L"Stat_Initiative", L"General's Skill: 3/5 (View: +0.5km, Run: +2.5s)"},
        {8, 4, 0, L"Stat_Initiative", L"Skill: 5/5 (View: +2.0km, Run: +10.0s)"},
        {9, 3, 0, L"Stat_Engineering", L"Skill: 4/5 (+50% Siege/Build Speed)"},
        {10, 0, 1, L"Stat_Heroics", L"General's Skill: 2/5 (+5 Morale)"},
        {7, 0, 3, L"Stat_Logistics", L"General's Skill: 4/5 (-50% Food Consumption)"},
    };
    for (const Case& c : cases)
    {
        RMBrigade& brigade = Band();
        // The codes do not follow the order of the skills: 8 is skill 0, 7 is skill 1, 10 is skill
        // 2 and 9 is skill 3.
        const uint32_t skill = c.code == 8 ? 0 : c.code == 7 ? 1 : c.code == 10 ? 2 : 3;
        brigade.skillLevels[skill] = c.own;
        brigade.generalSkillLevels[skill] = c.general;
        const std::wstring words = c.buffs;
        // Without any skill the whole frame is missing, not just the line. Otherwise the general's
        // line has the portrait and the brigade's own has the star.
        const std::wstring lines = words.empty() ? std::wstring()
                                                 : L"<p align=\"left\"><size em=\"0.8\"><dl>" +
                                                       (c.general > 0 ? general : star) + words +
                                                       L"</p></dd>\n</dl></size></p>";
        const std::wstring topic = c.title;
        // The command mark stays in the expected text as it is written in the template; in the
        // morale, food and basic tooltips it is replaced by nothing.
        EXPECT_EQ(L"K[" + topic + L"::TITLE|" + topic + L"::TOOLTIP|" + lines + L"]%TIPCOMMAND%",
                  TooltipOf(brigade, c.code))
            << c.code << " " << c.own << " " << c.general;
    }
}
// Loads no strings of its own, unlike the fixture above, so its tests read the game texts that
// RMCommandFixture provides.
class RMBrigadeSampleTextsTest : public RMCommandFixture
{
};

TEST_F(RMBrigadeSampleTextsTest, ShouldHoldEveryTextOfTheBrigadeAndTheStockpileWithTheirMacros)
{
    // Each entry pairs a text with the macros that belong to it, and an empty list marks a text
    // without any. The macros are the same names that the bracketed templates above use, so the
    // two lists have to change together.
    RMExpectGameTexts({
        {"Formatting::StockpileTooltip", {"%TITLE%", "%TOOLTIP%", "%ROUTES%", "%DETAILS%", "%TIPCOMMAND%"}},
        {"Linked_Group::TITLE", {}},
        {"RoutedUnits::TYPE", {}},
        {"Slaves::TYPE", {}},
        {"Rebels::TYPE", {}},
        {"Formatting::WorkerTitle", {"%TYPE%", "%GROUP%", "%CITY%"}},
        {"Formatting::BrigadeTitle", {"%RANK%", "%TYPE%", "%GROUP%", "%CITY%"}},
        {"Formatting::BrigadeMercTitle", {"%RANK%", "%TYPE%", "%CITY%"}},
        {"Formatting::generalhealthstats", {"%HEALTH%"}},
        {"Formatting::brigadehealthstats", {"%UNITS%", "%MAXUNITS%"}},
        {"Formatting::brigademoralestats", {"%MORALE%", "%MAXMORALE%", "%CLR%"}},
        {"Formatting::brigadestaminastats", {"%STAMINA%"}},
        {"Formatting::brigadesupplystats", {"%FOOD%", "%MAXFOOD%", "%CLR%"}},
        {"Formatting::brigadeunrest", {"%UNREST%", "%CLR%"}},
        {"Formatting::brigadecargostats", {"%CARGO%", "%MAXCARGO%"}},
        {"Formatting::brigadexpstats", {"%XP%", "%MAXXP%"}},
        {"Formatting::cityunrestnonestats", {}},
        {"Formatting::farmsupplystats", {"%FOOD%"}},
        {"Formatting::UnitsTooltip", {"%TITLE%", "%PROGRESS%", "%RATE%", "%TOOLTIP%", "%TIPCOMMAND%"}},
        {"Formatting::MoraleTooltip", {"%TITLE%", "%TOOLTIP%", "%BUFFS%", "%TIPCOMMAND%"}},
        {"Formatting::SuppliesTooltip",
         {"%TITLE%", "%CONSUMPTION%", "%WEEKS%", "%TOOLTIP%", "%BUFFS%", "%TIPCOMMAND%"}},
        {"Formatting::SkillTooltip", {"%TITLE%", "%TOOLTIP%", "%BUFFS%", "%TIPCOMMAND%"}},
        {"Stat_Supplies::TITLE", {}},
        {"Stat_Supplies::BrigadeSupplies", {}},
        {"Stat_XP_Max::TOOLTIP", {}},
    });
    // Stat_Supplies and Stat_XP_Max are missing from this loop because only some of their fields
    // are used. Those fields are listed by name above.
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    for (const char* topic : {"Stat_Units", "Stat_Slave_Units", "Stat_Slave_Rebel", "Stat_Cargo",
                              "Stat_Sheep", "Stat_Morale", "Stat_XP", "Stat_Initiative", "Stat_Logistics",
                              "Stat_Engineering", "Stat_Heroics", "Stat_Stockpile"})
        for (const char* field : {"::TITLE", "::TOOLTIP"})
        {
            VX5UTF8String entry;
            // An entry that is not found fails the check but does not stop the loop, so one run
            // names all the missing ones.
            EXPECT_TRUE(strings.TryFindString(std::string(topic) + field, entry)) << topic << field;
        }
    for (const char* rank :
         {"a_first", "b_second", "c_third", "d_forth", "e_fifth", "f_sixth", "f_seventh", "g_eighth",
          "h_ninth", "i_tenth", "j_eleventh", "k_twelfth", "l_thirteenth", "m_fourteenth", "n_fifteenth"})
    {
        VX5UTF8String entry;
        EXPECT_TRUE(strings.TryFindString(std::string("Rankings::") + rank, entry)) << rank;
    }
    // The rank words read in rank order.
    EXPECT_EQ("6th", strings.GetStringByName("Rankings::f_sixth").GetBytes());
    // Sorted by key, f_seventh would come before f_sixth, so reading both words shows that the
    // keys were not swapped in the table.
    EXPECT_EQ("7th", strings.GetStringByName("Rankings::f_seventh").GetBytes());
}
TEST_F(RMBrigadeSampleTextsTest, ShouldDefineThePicturesThatTheTooltipLinesName)
{
    // The picture types come from this entity file, so it has to be loaded before they can be
    // found by name.
    Entities().LoadEntityFile(VX5FileReference(L"resources/entities/gui/gui elements/pedia images.xnt"));
    // The names must match the picture sources in the tooltip lines letter for letter; only the
    // star's name ends in .png.
    for (const char* name : {"pedia_GeneralPortrait", "pedia_BuffMorale", "pedia_SilverStar.png",
                             "pedia_BuffCamping", "pedia_BuffLogistics"})
    {
        const VX5EntityBaseType* type = Entities().FindTypeByTypeName(name);
        ASSERT_NE(nullptr, type) << name;
        EXPECT_TRUE(type->IsKindOf(VX5EntityGUISpriteType::ClassId)) << name;
    }
    // Finding the types does not show that their image is there, so the file is looked for on its
    // own. Only its presence is checked, not what it holds.
    EXPECT_TRUE(std::filesystem::is_regular_file(SampleGameDir() / "Resources/images/gui/pediaicons.png"));
}
} // namespace
