// Tests of the season line and the seasonal reports: the season and its third at the day boundaries, rebuilding only on a change, one report per change of month with its rounded rates, and missing entries.
#include "game/hud/RMSeasonLine.h"

#include "game/hud/RMHudTextFixture.h"
#include "game/world/RMGameRules.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace
{
struct NamedText
{
    const char* name;
    const char* text;
};
// A row is one season, from winter to fall, and its columns are the early, middle and late third.
// The numbers in the names do not follow the calendar: the middle third is Num1358 and the last is
// Num1357. Keep each name with its text when editing.
constexpr NamedText SeasonLines[] = {
    {"Num1361::Num1356", "Early winter"}, {"Num1361::Num1358", "Midwinter"}, {"Num1361::Num1357", "Late winter"},
    {"Num1359::Num1356", "Early spring"}, {"Num1359::Num1358", "Midspring"}, {"Num1359::Num1357", "Late spring"},
    {"Num1360::Num1356", "Early summer"}, {"Num1360::Num1358", "Midsummer"}, {"Num1360::Num1357", "Late summer"},
    {"Num1355::Num1356", "Early fall"},   {"Num1355::Num1358", "Midfall"},   {"Num1355::Num1357", "Late fall"},
};
// The rate and ratepercent elements are the places where the report's numbers go. Num::1022 has
// neither, so the warning before winter shows the same text whatever the rates are.
constexpr NamedText Reports[] = {
    {"Num::1020", "Fall: <b id=\"rate\"/> a day, <b id=\"ratepercent\"/>%"},
    {"Num::1021", "Summer: <b id=\"rate\"/> a day, <b id=\"ratepercent\"/>%"},
    {"Num::1022", "Winter is near."},
    {"Num::1023", "Spring: <b id=\"rate\"/> a day, <b id=\"ratepercent\"/>%"},
    {"Num::1024", "Winter: <b id=\"rate\"/> a day, <b id=\"ratepercent\"/>%"},
};
// The order winter, spring, summer, fall is shared by index with the arrays given to SetRates and
// with m_savedRates. Reordering the names alone would set and restore the wrong seasons.
constexpr std::array<const char*, 4> RateNames{"constwinterfarmrate", "constspringfarmrate", "constsummerfarmrate",
                                               "constfallfarmrate"};

// The farm rates live in the global g_ruleConstants, which outlives a test. The fixture therefore
// saves them, sets its own and puts the old ones back, so that tests do not depend on the order
// they run in.
class RMSeasonLineTest : public RMHudTextFixture
{
protected:
    RMSeasonLineTest()
    {
        for (const NamedText& line : SeasonLines)
            Text(line.name, line.text);
        for (const NamedText& report : Reports)
            Text(report.name, report.text);
        // The saving has to come before SetRates, or the destructor would restore the test's own
        // rates.
        for (size_t k = 0; k < RateNames.size(); ++k)
            m_savedRates[k] = Rate(RateNames[k]);
        // The percentages in the reports are shares of the fall rate: with fall at 2.0, winter's
        // 2.5 shows 125% and spring's 0.1 shows 5%.
        SetRates({2.5f, 0.1f, 3.0f, 2.0f});
        m_line = &AddPage(*m_scene, "SeasonText");
    }
    ~RMSeasonLineTest() override
    {
        for (size_t k = 0; k < RateNames.size(); ++k)
            Rate(RateNames[k]) = m_savedRates[k];
    }
    // Returns a reference, so the same helper reads a constant and overwrites it. The index found
    // for the name is used as it comes, so pass a name from RateNames.
    static float& Rate(const char* name) { return g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))]; }
    static void SetRates(const std::array<float, 4>& rates)
    {
        for (size_t k = 0; k < RateNames.size(); ++k)
            Rate(RateNames[k]) = rates[k];
    }
    // The season at that day of a year of 360 days, with the report check already past its month.
    void At(float day)
    {
        Game().GetGameTime().SetDay(day);
        // Months count on over the years: day 40 gives 1, day 360 gives 12 and day 725 gives 24.
        // Storing the month that belongs to the day makes UpdateSeason see no change, so the log
        // stays empty.
        m_scene->SetLastReportedMonth(static_cast<int32_t>(std::floor(day / 30.0f)));
        m_scene->UpdateSeason();
    }
    // A new month's check at that day.
    void ReportAt(float day)
    {
        // No day from zero on lies in month -1, so the next update sees a change of month even on
        // day 0.
        m_scene->SetLastReportedMonth(-1);
        Game().GetGameTime().SetDay(day);
        m_scene->UpdateSeason();
    }
    std::wstring Shown() const { return Texts(m_line->GetDocument()); }
    std::wstring LoggedText(size_t index) const { return Texts(*m_scene->GetLogMessages()[index].message); }

    std::array<float, 4> m_savedRates{};
    VX5EntityGUIPageLayout* m_line = nullptr;
};

struct DayCase
{
    float day;
    const wchar_t* line;
};
class RMSeasonLineDayTest : public RMSeasonLineTest, public testing::WithParamInterface<DayCase>
{
};

TEST_P(RMSeasonLineDayTest, ShouldNameTheSeasonAndItsThirdOfTheDay)
{
    At(GetParam().day);
    EXPECT_EQ(Shown(), GetParam().line) << "day " << GetParam().day;
    // Stops the test here if the page is empty, because front() on an empty list is undefined.
    ASSERT_FALSE(m_line->GetDocument().GetChildren().empty());
    const VX5XMLTree& paragraph = *m_line->GetDocument().GetChildren().front()->AsTree();
    EXPECT_EQ(paragraph.GetName(), L"p");
    EXPECT_EQ(Attribute(paragraph, L"align"), L"center");
}

// The thirds do not change at exactly 30 and 60 days. Day 30.05 is 0.3339 of the 90-day season and
// still early, while day 30.06 is 0.334 and already the middle. Day 120.06 is the same point in
// spring, 90 days on. Day 725 is day 5 of the third year, so the line wraps by 360 days.
INSTANTIATE_TEST_SUITE_P(Cases, RMSeasonLineDayTest,
                         testing::Values(DayCase{0.0f, L"Early winter"}, DayCase{30.05f, L"Early winter"},
                                         DayCase{30.06f, L"Midwinter"}, DayCase{60.12f, L"Late winter"},
                                         DayCase{89.99f, L"Late winter"}, DayCase{90.0f, L"Early spring"},
                                         DayCase{120.06f, L"Midspring"}, DayCase{150.12f, L"Late spring"},
                                         DayCase{180.0f, L"Early summer"}, DayCase{270.0f, L"Early fall"},
                                         DayCase{359.99f, L"Late fall"}, DayCase{360.0f, L"Early winter"},
                                         DayCase{725.0f, L"Early winter"}));

// Text placed on the page by hand shows whether the line is written again. Day 20 is in the same
// third as day 10, so the marker survives; day 40 lies past 30.06 and replaces it.
TEST_F(RMSeasonLineTest, ShouldRebuildTheLineOnlyWhenItsEntryChanges)
{
    At(10.0f);
    VX5XMLTree marker;
    marker.AddChild(new VX5XMLCData(L"untouched"));
    m_line->SetString(marker, true);
    At(20.0f);
    EXPECT_EQ(Shown(), L"untouched") << "the same entry is not written again";
    At(40.0f);
    EXPECT_EQ(Shown(), L"Midwinter");
}

// A null report stands for a month that begins without a message.
struct ReportCase
{
    const char* label;
    float day;
    const wchar_t* report;
};
class RMSeasonReportTest : public RMSeasonLineTest, public testing::WithParamInterface<ReportCase>
{
};

// The cases reach months 0, 3, 6, 9 and 11, which have a report, and month 1, which has none. Day
// 335 gives 335 / 30 = 11.2, so month 11 and the winter warning; day 365 gives month 12, which
// reports like month 0.
TEST_P(RMSeasonReportTest, ShouldPostTheReportOfANewMonthWithItsRatesRounded)
{
    ReportAt(GetParam().day);
    if (GetParam().report == nullptr)
    {
        EXPECT_TRUE(m_scene->GetLogMessages().empty());
        return;
    }
    ASSERT_EQ(m_scene->GetLogMessages().size(), 1u);
    EXPECT_EQ(LoggedText(0), GetParam().report);
    EXPECT_EQ(m_scene->GetLogMessages()[0].sound, RMSeasonLine::ReportSound);
    EXPECT_FALSE(m_scene->GetLogMessages()[0].continued);
    // The day has not moved, so this second update must find its month already reported.
    m_scene->UpdateSeason();
    EXPECT_EQ(m_scene->GetLogMessages().size(), 1u) << "once per change of month";
}

// Rates: winter 2.5 (shown 12.5), spring 0.1 (shown 0.5), summer 3.0, fall 2.0.
INSTANTIATE_TEST_SUITE_P(Cases, RMSeasonReportTest,
                         testing::Values(ReportCase{"Winter", 0.0f, L"Winter: 13 a day, 125%"},
                                         ReportCase{"Spring", 95.0f, L"Spring: 1 a day, 5%"},
                                         ReportCase{"Summer", 185.0f, L"Summer: 15 a day, 150%"},
                                         ReportCase{"Fall", 275.0f, L"Fall: 10 a day, 100%"},
                                         ReportCase{"WinterNear", 335.0f, L"Winter is near."},
                                         ReportCase{"NewYear", 365.0f, L"Winter: 13 a day, 125%"},
                                         ReportCase{"OtherMonth", 45.0f, nullptr}),
                         [](const testing::TestParamInfo<ReportCase>& info) { return info.param.label; });

TEST_F(RMSeasonLineTest, ShouldPostOnlyTheReportOfTheMonthReachedByAJump)
{
    // From month 8 over fall (9) and winter's warning (11) straight to the new year (12).
    m_scene->SetLastReportedMonth(8);
    Game().GetGameTime().SetDay(365.0f);
    m_scene->UpdateSeason();
    ASSERT_EQ(m_scene->GetLogMessages().size(), 1u);
    EXPECT_EQ(LoggedText(0), L"Winter: 13 a day, 125%");
    EXPECT_EQ(m_scene->GetLastReportedMonth(), 12);
}

// Unlike ReportAt, this leaves the last reported month as a fresh scene has it. Month 0 must count
// as reported from the start, or each new game would open with the winter report.
TEST_F(RMSeasonLineTest, ShouldPostNoReportOnTheFirstFrameOfAGameStartingOnDayZero)
{
    Game().GetGameTime().SetDay(0.0f);
    m_scene->UpdateSeason();
    EXPECT_TRUE(m_scene->GetLogMessages().empty());
    EXPECT_EQ(Shown(), L"Early winter");
}

// Winter's share would be 2.5 / 0 here. The report must still appear, with 0 in place of a number
// that is not finite, while the rate itself stays at 13.
TEST_F(RMSeasonLineTest, ShouldShowAShareOfZeroWhenTheFallRateIsZero)
{
    SetRates({2.5f, 0.1f, 3.0f, 0.0f});
    ReportAt(5.0f);
    ASSERT_EQ(m_scene->GetLogMessages().size(), 1u);
    EXPECT_EQ(LoggedText(0), L"Winter: 13 a day, 0%");
}

TEST_F(RMSeasonLineTest, ShouldShowNothingForEntriesTheTableLacksInsteadOfFailingEveryFrame)
{
    At(10.0f);
    EXPECT_EQ(Shown(), L"Early winter");
    // Replaces the whole game table with an empty one. Day 370 falls in the same third as day 10,
    // so the line has to notice that its entry is gone and not just compare season and third.
    VX5Language::FindTable(VX5LanguageGameTable) = VX5Language();
    ReportAt(370.0f);
    EXPECT_EQ(Shown(), L"");
    EXPECT_TRUE(m_scene->GetLogMessages().empty());
    EXPECT_NO_THROW(m_scene->UpdateSeason());
}

struct RoundCase
{
    float value;
    const wchar_t* text;
};
class RMSeasonLineRoundTest : public testing::TestWithParam<RoundCase>
{
};

TEST_P(RMSeasonLineRoundTest, ShouldRoundHalvesAwayFromZeroAndShowZeroForNoNumber)
{
    EXPECT_EQ(RMSeasonLine::RoundedText(GetParam().value), GetParam().text);
}

// 2.5 must give 3, where rounding halves to even would give 2. -0.3 must show as 0 without a minus
// sign, and 1e10 does not fit into 32 bits, so the conversion needs a wider type.
INSTANTIATE_TEST_SUITE_P(Cases, RMSeasonLineRoundTest,
                         testing::Values(RoundCase{12.5f, L"13"}, RoundCase{0.5f, L"1"}, RoundCase{-0.5f, L"-1"},
                                         RoundCase{0.49f, L"0"}, RoundCase{-0.3f, L"0"}, RoundCase{2.5f, L"3"},
                                         RoundCase{1e10f, L"10000000000"},
                                         RoundCase{std::numeric_limits<float>::infinity(), L"0"},
                                         RoundCase{std::numeric_limits<float>::quiet_NaN(), L"0"}));
} // namespace
