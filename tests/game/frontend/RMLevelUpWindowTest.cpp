// Tests of the level-up sheet: what it shows for which brigade, its macro values by level, buying levels and following the selection.
#include "game/frontend/RMLevelUpWindow.h"
#include "game/frontend/RMLevelUpSheet.h"

#include "game/frontend/RMDialogTestSupport.h"
#include "game/settlements/RMHoldingKindsFixture.h"
#include "game/world/RMGameRules.h"
#include "support/TestPaths.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{
// Checks the level-up sheet at two levels: the text built straight from a brigade, and the window
// that chooses the brigade, shows that text and buys levels. The window gets its brigade from
// SetObject or from the selection, which it follows in Think. Most window tests first lay a sheet
// of bare macros over the sample's strings, so that the numbers can be compared literally. That
// sheet, the rules and the cost table must be in place before the text is built.
constexpr int32_t LevelUpSlot = RMDialogManager::LevelUpSlot;
constexpr uint32_t Player = 1;
constexpr uint32_t Other = 0;

// A sheet of the macros alone, each step's strings marking themselves, so that a value read off the
// sheet shows which macro and which step gave it.
constexpr const char* SheetStrings =
    "%%LANGUAGE=en\n"
    "%%NAME=LevelUp::Contents\n%%STRING=%MESSAGE%|%INITIATIVE%|%INITIATIVEDESC%|%LOGISTICSDESC%|%HEROICSDESC%"
    "|"
    "%ENGINEERINGDESC%\n"
    "%%NAME=LevelUp::LevelUpMessage\n%%STRING=m %POINTS% %XP%/%MAXXP%\n"
    "%%NAME=LevelUp::MaxLevelMessage\n%%STRING=all done %POINTS%\n"
    "%%NAME=LevelUp::MaxSkill\n%%STRING=max\n"
    "%%NAME=LevelUp::InitiativeDesc\n%%STRING=i %INITIATIVECOST% %CURVIEW% %NEXTVIEW% %CURSTAMINA% "
    "%NEXTSTAMINA% "
    "%INITCLR% [%INITIATIVECMD%]\n"
    "%%NAME=LevelUp::LogisticsDesc\n%%STRING=l %CURFOOD% %NEXTFOOD% %LOGCLR%\n"
    "%%NAME=LevelUp::HeroicsDesc\n%%STRING=h %CURHEROICS% %NEXTHEROICS% %HERCLR%\n"
    "%%NAME=LevelUp::EngineeringDesc\n%%STRING=e %CURSKILL% %NEXTSKILL% %ENGCLR%\n"
    "%%NAME=LevelUp::IncreaseInitiative\n%%STRING=buy\n";

// The sample game's strings, the level-up layout, the test's sheet over them, and generals of the
// player ("Raiders", faction 1) whose sight is 100 with 8 more a skill level.
class RMLevelUpWindowTest : public RMHoldingKindsFixture
{
protected:
    RMLevelUpWindowTest()
    {
        VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        strings.LoadLanguageFile(SampleGameFile("Resources/Entities/language.str"), "en");
        m_host = std::make_unique<RMDialogHost>(*App(), *m_scene);
        // The sight on the sheet is 100 + 8 x (1 + bonus): a bonus of 0 gives 108, 0.125 gives
        // 109, 0.5 gives 112 and 1 gives 116.
        SetRule("constinitiativeviewrange", 8.0f);
        // Initiative is the first row of the rules' table.
        g_skillCosts[0] = {1, 2, 3, 5};
    }

    // Must run after the constructor has loaded the sample's strings, whose sheet it replaces.
    // Names the test sheet lacks, such as "LevelUp::NoneSelected", keep the sample's text.
    static void UseTestSheet()
    {
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent("levelupsheet.str", SheetStrings, "en");
    }

    // Makes a brigade that the sheet supports as it stands; tests that want a refusal change its
    // faction, captor or type afterwards.
    RMSelfTypedBrigade& General(uint32_t faction = Player)
    {
        RMSelfTypedBrigade& general =
            Crew(1, RMBrigadeType::SubclassGeneral, RMBrigade::CaptiveNormal, faction);
        general.OwnType().consts[RMBrigadeType::ConstViewRange] = 100.0f;
        return general;
    }

    // Opening also runs the window's set-up, which takes a single selected brigade. A test that
    // selects first therefore gets a window that already has its brigade.
    RMLevelUpWindow& Open()
    {
        RMDialogManager& dialogs = m_scene->GetDialogManager();
        dialogs.OpenDialog(dialogs.GetDialogDef(LevelUpSlot));
        auto* window = dynamic_cast<RMLevelUpWindow*>(dialogs.GetDialogDef(LevelUpSlot).window);
        if (window == nullptr)
            throw std::runtime_error("no level-up window");
        return *window;
    }

    // Passes the brigades in one call, as a selection of several cannot be built up by calling
    // this once for each.
    void SelectOnly(std::initializer_list<RMBrigade*> brigades)
    {
        RMGame::CmdLinkList links;
        for (RMBrigade* brigade : brigades)
            links.push_back(Link(*brigade));
        Game().Select(links, false, false);
    }

    // Calls the handler even where the sheet offers no link to buy, so the handler's own checks of
    // level and points are what is tested.
    static void ClickStat(RMLevelUpWindow& window, const wchar_t* stat)
    {
        VX5XMLTree link;
        link.SetName(L"a");
        link.SetAttribute(L"stat", new VX5XMLCData(stat));
        window.AnchorCallback({nullptr, &link});
    }

    std::unique_ptr<RMDialogHost> m_host;
};

// Expected texts are read from the same table the window uses, so a change to the sample's wording
// does not break the comparisons.
std::wstring GameText(const char* name)
{
    return VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetStringByName(name));
}
} // namespace

TEST(RMLevelUpSheetTest, ShouldRoundTheBonusesToWholePercents)
{
    // The bonuses are 0, 0.125, 0.25, 0.5 and 1. Level 1 is the one that shows rounding: 12.5
    // becomes 13, where cutting off would give 12.
    const std::pair<uint32_t, int32_t> levels[] = {{0, 0}, {1, 13}, {2, 25}, {3, 50}, {4, 100}};
    for (const auto& [level, percent] : levels)
        EXPECT_EQ(percent, RMLevelUpSheet::Percent(RMBrigade::GetSkillLevelBonus(level))) << level;
}

TEST(RMLevelUpSheetTest, ShouldTellTheExperienceWithinTheLevelNeverPastTheLastThreshold)
{
    struct Case
    {
        uint32_t level;
        float experience;
        int32_t within;
        int32_t span;
    };
    // Thresholds are running totals, so level 1 reaches from 10 to 30 and 15 points are 5 of 20.
    // Fractions are cut off: 4.9 shows as 4. From level 3 on the count starts at 60 and the span
    // stays 60 - 30 = 30, which makes 70 points 10 of 30, also for level 9.
    const std::vector<float> thresholds{10.0f, 30.0f, 60.0f};
    for (const Case& c : {Case{0, 4.9f, 4, 10}, Case{1, 15.0f, 5, 20}, Case{2, 59.5f, 29, 30},
                          Case{3, 70.0f, 10, 30}, Case{9, 70.0f, 10, 30}})
    {
        // Starting values that no case expects, so an output left unwritten is noticed.
        int32_t within = -1;
        int32_t span = -1;
        RMLevelUpSheet::ExperienceInLevel(thresholds, c.level, c.experience, within, span);
        EXPECT_EQ(c.within, within) << c.level;
        EXPECT_EQ(c.span, span) << c.level << ": the last level shows the last span";
    }
    int32_t within = -1;
    int32_t span = -1;
    // Without thresholds there is nothing to subtract and the span is 0, so a caller must not
    // divide by it unchecked.
    RMLevelUpSheet::ExperienceInLevel({}, 2, 5.0f, within, span);
    EXPECT_EQ(5, within);
    EXPECT_EQ(0, span) << "no thresholds at all";
}

TEST_F(RMLevelUpWindowTest, ShouldShowTheSheetOnlyForOnePlayersBrigadeThatEarnsExperience)
{
    UseTestSheet();
    RMLevelUpWindow& window = Open();
    EXPECT_EQ(GameText("LevelUp::NoneSelected"), window.BuildContent());
    RMBrigade& first = General();
    RMBrigade& second = General();
    window.SetObject(BrigadeLink(first));
    EXPECT_EQ(1u, Game().CountSelected(RMWorldObject::KindBrigade)) << "made the only selection";
    // Position 0 means the text begins with the level-up message: no points, no experience and a
    // span of 0.
    EXPECT_EQ(0u, window.BuildContent().find(L"m 0 0/0|")) << "the sheet";
    SelectOnly({&first, &second});
    // The text looks at the selection at once, while the brigade is let go in the next Think. That
    // is why the same selection of two reads first as too many and then, with the link gone, as
    // none.
    EXPECT_EQ(GameText("LevelUp::TooManySelected"), window.BuildContent());
    window.Think(0.0f);
    EXPECT_EQ(nullptr, window.GetBrigade()) << "two brigades: the link is dropped";
    EXPECT_EQ(GameText("LevelUp::NoneSelected"), window.BuildContent());

    RMSelfTypedBrigade& foreign = General(Other);
    RMSelfTypedBrigade& captured = General();
    // Still the player's own by faction; being held by another faction has to be enough for the
    // refusal. The other two brigades likewise differ from a supported one in a single point.
    captured.captorFaction = static_cast<int32_t>(Other);
    RMSelfTypedBrigade& plain = General();
    plain.OwnType().earnxp = false;
    for (RMBrigade* brigade : {static_cast<RMBrigade*>(&foreign), static_cast<RMBrigade*>(&captured),
                               static_cast<RMBrigade*>(&plain)})
    {
        window.SetObject(BrigadeLink(*brigade));
        EXPECT_EQ(GameText("LevelUp::NotSupported"), window.BuildContent()) << brigade->GetID();
    }
}

TEST_F(RMLevelUpWindowTest, ShouldFillTheEffectsOfEachLevel)
{
    UseTestSheet();
    RMSelfTypedBrigade& general = General();
    // Initiative costs 1, 2, 3 and 5 from levels 0 to 3. Two points pay for the first two steps,
    // which show white with a buy link; the later two show red with an empty command.
    general.skillPoints = 2;
    struct Case
    {
        uint32_t level;
        const wchar_t* initiative;
        const wchar_t* logistics;
    };
    // Logistics costs nothing in these rules, so it is always affordable. Stamina 10 x (1 + bonus):
    // 10, 11.25, 12.5, 15, 20; "%.1f" writes a tie to the even digit.
    const Case cases[] = {
        {0, L"i 1 108.0 109.0 10.0 11.2 #fff [buy]", L"l 0 13 #fff"},
        {1, L"i 2 109.0 110.0 11.2 12.5 #fff [buy]", L"l 13 25 #fff"},
        {2, L"i 3 110.0 112.0 12.5 15.0 #f00 []", L"l 25 50 #fff"},
        {3, L"i 5 112.0 116.0 15.0 20.0 #f00 []", L"l 50 100 #fff"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        general.skillLevels = {c.level, c.level, 0, 0};
        const std::wstring sheet = RMLevelUpSheet::Build(general);
        EXPECT_NE(std::wstring::npos, sheet.find(c.initiative)) << VX5ToNarrow(sheet);
        EXPECT_NE(std::wstring::npos, sheet.find(c.logistics)) << VX5ToNarrow(sheet);
        // The level names count from one: level 0 reads "General_Pool::stat1". The bars around the
        // name pin it to the field just before the initiative text.
        const std::string levelName = "General_Pool::stat" + std::to_string(c.level + 1);
        EXPECT_NE(std::wstring::npos, sheet.find(L"|" + GameText(levelName.c_str()) + L"|i "))
            << VX5ToNarrow(sheet);
    }
    // One skill below the top is enough to keep the ordinary message with its points, while the
    // three finished skills read "max". Engineering goes from a bonus of 50 percent to 100.
    general.skillLevels = {4, 4, 4, 3};
    const std::wstring nearly = RMLevelUpSheet::Build(general);
    EXPECT_EQ(0u, nearly.find(L"m 2 ")) << VX5ToNarrow(nearly);
    EXPECT_NE(std::wstring::npos, nearly.find(L"|max|max|max|e 50 100")) << VX5ToNarrow(nearly);
    general.skillLevels = {4, 4, 4, 4};
    EXPECT_EQ(L"all done %POINTS%|" + GameText("General_Pool::stat5") + L"|max|max|max|max",
              RMLevelUpSheet::Build(general))
        << "with every skill at the top, the points are left as they are";
}

TEST_F(RMLevelUpWindowTest, ShouldBuyALevelOnlyWhenBelowTheTopAndAffordable)
{
    UseTestSheet();
    RMSelfTypedBrigade& general = General();
    general.skillLevels = {1, 0, 0, 0};
    // Enough for exactly one purchase: going from level 1 to 2 takes 2 points and leaves 1.
    general.skillPoints = 3;
    RMLevelUpWindow& window = Open();
    window.SetObject(BrigadeLink(general));
    ClickStat(window, L"initiative");
    EXPECT_EQ(2u, general.skillLevels[0]) << "level 1 costs 2";
    EXPECT_EQ(1u, general.skillPoints);
    ClickStat(window, L"initiative");
    EXPECT_EQ(2u, general.skillLevels[0]) << "level 2 costs 3: not affordable with 1";
    EXPECT_EQ(1u, general.skillPoints);
    ClickStat(window, L"Initiative");
    EXPECT_EQ(2u, general.skillLevels[0]) << "the names are exact";
    general.skillLevels = {4, 0, 0, 0};
    // Plenty of points, so that the price cannot be the reason for the refusal. The cost table has
    // entries for levels 0 to 3 alone, so level 4 must be turned away by the level itself.
    general.skillPoints = 50;
    ClickStat(window, L"initiative");
    EXPECT_EQ(4u, general.skillLevels[0]) << "nothing past the top";
    EXPECT_EQ(50u, general.skillPoints);
}

TEST_F(RMLevelUpWindowTest, ShouldFollowTheSelection)
{
    UseTestSheet();
    RMBrigade& first = General();
    RMBrigade& second = General();
    // Selected before the window opens, to test the set-up; the later changes are taken up by
    // Think.
    SelectOnly({&first});
    RMLevelUpWindow& window = Open();
    EXPECT_EQ(&first, window.GetBrigade()) << "the set-up takes the one selected brigade";
    SelectOnly({&second});
    window.Think(0.0f);
    EXPECT_EQ(&second, window.GetBrigade());
    // An empty selection drops the brigade as well, and the window has to be able to take one up
    // again afterwards.
    Game().ClearSelection();
    window.Think(0.0f);
    EXPECT_EQ(nullptr, window.GetBrigade());
    SelectOnly({&first});
    window.Think(0.0f);
    EXPECT_EQ(&first, window.GetBrigade());
}

TEST_F(RMLevelUpWindowTest, ShouldFailOnASheetThatIsNotWellFormed)
{
    VX5Language::FindTable(VX5LanguageGameTable)
        .LoadLanguageContent("brokensheet.str",
                             "%%LANGUAGE=en\n%%NAME=LevelUp::Contents\n%%STRING=<p>%NAME%\n", "en");
    RMBrigade& general = General();
    RMLevelUpWindow& window = Open();
    // The window opens without trouble because it has no brigade yet and does not need the sheet.
    // SetObject fills the page right away, so the unclosed paragraph fails there and not in a
    // later frame.
    EXPECT_ANY_THROW(window.SetObject(BrigadeLink(general)));
}

TEST_F(RMLevelUpWindowTest, ShouldShowTheSampleSheetOfAGeneral)
{
    RMSelfTypedBrigade& general = General();
    general.skillPoints = 1;
    // Lowest, middle and top levels together, so the sample's texts for a skill that can rise and
    // for a finished one are both used. The single point just pays for initiative at level 0.
    general.skillLevels = {0, 3, 4, 1};
    RMLevelUpWindow& window = Open();
    window.SetObject(BrigadeLink(general));
    // Reads the page of the open dialog rather than the built string, which covers the way from
    // the sheet to the screen.
    const std::wstring text = m_host->PageText(LevelUpSlot, "Stats");
    // The dots beside the values match either kind of quotation mark.
    EXPECT_TRUE(std::regex_search(text, std::wregex(L"stat=.initiative. up=.#fff.>"))) << VX5ToNarrow(text);
    EXPECT_FALSE(std::regex_search(text, std::wregex(L"%[A-Z]+%")))
        << "every macro of the sample sheet is filled: " << VX5ToNarrow(text);
}
