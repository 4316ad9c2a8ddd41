// Tests of the budget rows: their windows and places, the good and bad texts, the red and grey pulses
// of their icons, the text sent only on a change, a row without a window, and the tooltip's hit box.
#include "game/hud/RMResourceSummary.h"

#include "game/hud/RMGameSceneCommandsFixture.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
const std::array<float, 4> White = {1.0f, 1.0f, 1.0f, 1.0f};

class RMResourceSummaryTest : public RMGameSceneCommandsFixture
{
protected:
    RMResourceSummaryTest()
    {
        // The fonts, shaders and icon sheet are drawn by the display tests; the headless device
        // needs the two shaders to exist.
        m_folder.Write("shaders/resources/shaders/GUITextShadow.shd", FlatShader());
        m_folder.Write("shaders/resources/shaders/MiniMapIcons.shd", FlatShader());
    }
    static std::string FlatShader()
    {
        return "<shader><method><vertexstream>"
               "<vertexelement type=\"stringlist\">position, position, float3</vertexelement>"
               "</vertexstream><pass><culling>none</culling></pass></method></shader>";
    }
    RMResourceSummary& Summary() { return m_scene->GetResourceSummary(); }
    // The game clock runs on while the game is paused.
    void SetClock(double seconds)
    {
        RMGameTime& clock = Game().GetGameTime();
        clock.SetPaused(true);
        // Advance takes milliseconds, so the gap in seconds is scaled: going from 100 to 109
        // advances by 9000. The paused clock still moves its real seconds, which are the ones read
        // here.
        clock.Advance(static_cast<float>((seconds - clock.GetRealSeconds()) * 1000.0));
    }
    std::wstring RowText(uint32_t row) const
    {
        // Expanding fills the two numbers into the language string, giving the text as the player
        // reads it.
        return m_scene->GetResourceSummary().GetRow(row).lastText.Expand();
    }
};

TEST_F(RMResourceSummaryTest, ShouldMakeThreeRowsAlongTheRightEdgeAndTheIconGroup)
{
    Summary().Init();
    for (uint32_t i = 0; i < RMResourceSummary::RowCount; ++i)
    {
        const RMResourceSummary::Row& row = Summary().GetRow(i);
        // A missing window ends the test at once, as the lines below read through the pointer.
        ASSERT_NE(nullptr, row.textWindow) << i;
        EXPECT_EQ("Resource Text", row.textWindow->GetName());
        EXPECT_TRUE(row.textWindow->IsVisible());
        // With a width of 0.1875 the text ends 0.05 from the right edge, just short of the icons,
        // which begin 0.04375 from it.
        EXPECT_NEAR(SceneWidth - 0.2375f, row.textWindow->GetPosition().x, 1e-6f);
        // The rows are 0.04375 apart but the windows are 0.0625 high, so neighbouring windows
        // overlap by 0.01875.
        EXPECT_NEAR(0.04375f * static_cast<float>(i), row.textWindow->GetPosition().y, 1e-6f);
        EXPECT_FLOAT_EQ(0.1875f, row.textWindow->GetSize().x);
        EXPECT_FLOAT_EQ(0.0625f, row.textWindow->GetSize().y);
    }
    // The number is the icon's cell in a sheet of 16 columns, as the texture coordinates checked
    // further down show.
    EXPECT_EQ(27u, Summary().GetRow(0).icon);
    EXPECT_EQ(28u, Summary().GetRow(1).icon);
    EXPECT_EQ(44u, Summary().GetRow(2).icon);
    ASSERT_NE(nullptr, Summary().GetIconGroup());
    EXPECT_EQ("Resource Icons", Summary().GetIconGroup()->GetName());
    EXPECT_EQ(VX5EntityGUISpriteGroup::ColourFormat, Summary().GetIconGroup()->GetVertexFormat())
        << "the pulses are the icons' vertex colours";
}

struct TextCase
{
    const char* name;
    float first;
    float second;
    const char* string;
};

class RMResourceSummaryTextTest : public RMResourceSummaryTest, public testing::WithParamInterface<TextCase>
{
};

TEST_P(RMResourceSummaryTextTest, ShouldShowTheGoodOrTheBadTextWithBothNumbers)
{
    Summary().Init();
    // The last argument snaps the row to its numbers, so the first update already shows them in
    // full.
    Summary().SetRow(0, GetParam().first, GetParam().second, true);
    Summary().Update();
    const RMResourceSummary::Row& row = Summary().GetRow(0);
    EXPECT_EQ(VX5Language::FindTable(VX5LanguageGameTable).FindIndex(GetParam().string),
              row.lastText.GetStringIndex());
    const std::wstring text = RowText(0);
    // Both numbers are written without decimals, so 5 and 7 must appear as "5 / 7" somewhere in
    // the text.
    EXPECT_NE(std::wstring::npos, text.find(std::to_wstring(static_cast<int>(GetParam().first)) + L" / " +
                                            std::to_wstring(static_cast<int>(GetParam().second))))
        << text;
}

// Equal numbers count as good; the bad text needs the first to exceed the second, as 6 does 5.
INSTANTIATE_TEST_SUITE_P(Texts, RMResourceSummaryTextTest,
                         testing::Values(TextCase{"Even", 5.0f, 5.0f, "Formatting::ResourceText"},
                                         TextCase{"Ahead", 5.0f, 7.0f, "Formatting::ResourceText"},
                                         TextCase{"Behind", 6.0f, 5.0f, "Formatting::ResourceTextBad"}),
                         [](const testing::TestParamInfo<TextCase>& info)
                         { return std::string(info.param.name); });

struct ColourCase
{
    const char* name;
    float first;
    float second;
    // Both times are in seconds on the same clock. A change at -100 is long past and has no more
    // effect on the colour.
    double lastChange;
    double now;
    std::array<float, 4> colour;
};

class RMResourceSummaryColourTest : public testing::TestWithParam<ColourCase>
{
};

TEST_P(RMResourceSummaryColourTest, ShouldPulseRedWhileBehindAndGreyForTenSecondsAfterAChange)
{
    const ColourCase& c = GetParam();
    // The colour follows from the row's numbers and the time alone, so a bare row without window
    // or scene is enough.
    RMResourceSummary::Row row;
    row.targetFirst = c.first;
    row.targetSecond = c.second;
    row.lastChange = c.lastChange;
    const std::array<float, 4> colour = RMResourceSummary::IconColour(row, c.now);
    for (size_t k = 0; k < colour.size(); ++k)
        EXPECT_NEAR(c.colour[k], colour[k], 1e-6f) << k;
}

// A row that is behind keeps red at 1 and drops green and blue to 0.625 on the whole second, back
// to 1 at the half. The phase follows the clock and not the change: 9.75 seconds after a change,
// at 20.0, the grey is still at its lowest 0.625. Exactly ten seconds is already too late.
INSTANTIATE_TEST_SUITE_P(
    Colours, RMResourceSummaryColourTest,
    testing::Values(
        ColourCase{"BehindAtWholeSecond", 6.0f, 5.0f, -100.0, 20.0, {1.0f, 0.625f, 0.625f, 1.0f}},
        ColourCase{"BehindAtHalfSecond", 6.0f, 5.0f, -100.0, 20.5, {1.0f, 1.0f, 1.0f, 1.0f}},
        ColourCase{"ChangedJustNow", 5.0f, 8.0f, 20.0, 20.0, {0.625f, 0.625f, 0.625f, 1.0f}},
        ColourCase{"ChangedAlmostTenSecondsAgo", 5.0f, 8.0f, 10.25, 20.0, {0.625f, 0.625f, 0.625f, 1.0f}},
        ColourCase{"ChangedTenSecondsAgo", 5.0f, 8.0f, 10.0, 20.0, White},
        ColourCase{"EvenAndSteady", 5.0f, 5.0f, -100.0, 20.0, White}),
    [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST_F(RMResourceSummaryTest, ShouldPulseGreyForTenSecondsAfterANumberChangedThenTurnWhite)
{
    Summary().Init();
    // At 100 the row's initial change time of 0 lies far more than ten seconds back, so it cannot
    // cause a grey pulse.
    SetClock(100.0);
    Summary().SetRow(1, 5.0f, 7.0f, true);
    Summary().Update();
    EXPECT_DOUBLE_EQ(0.0, Summary().GetRow(1).lastChange) << "a snapped row did not change in the update";
    // Without the snap the new target 8 differs from the current 7 until the update, which takes
    // it over and stamps the change with the clock's 100.
    Summary().SetRow(1, 5.0f, 8.0f, false);
    Summary().Update();
    EXPECT_DOUBLE_EQ(100.0, Summary().GetRow(1).lastChange);
    EXPECT_FLOAT_EQ(8.0f, Summary().GetRow(1).currentSecond);
    const auto iconColour = [this]
    {
        // The colour is read from the first corner of the second row's icon. The quads hold what
        // the last update wrote, so each reading below follows one.
        const auto& quads = Summary().GetIconGroup()->GetQuads();
        return quads.size() == RMResourceSummary::RowCount ? Channels(quads[1].colours[0])
                                                           : std::array<uint32_t, 4>{};
    };
    EXPECT_NE(Channels(0xFFFFFFFFu), iconColour()) << "grey at the change";
    // Nine seconds have passed, and the clock stands on a whole second, where the pulse is darkest
    // and cannot be taken for white.
    SetClock(109.0);
    Summary().Update();
    EXPECT_NE(Channels(0xFFFFFFFFu), iconColour()) << "still grey within ten seconds";
    SetClock(110.0);
    Summary().Update();
    EXPECT_EQ(Channels(0xFFFFFFFFu), iconColour()) << "white after ten seconds";
}

TEST_F(RMResourceSummaryTest, ShouldPlaceTheIconsInsetInTheirCells)
{
    Summary().Init();
    Summary().Update();
    const auto& quads = Summary().GetIconGroup()->GetQuads();
    ASSERT_EQ(3u, quads.size());
    const std::array<uint32_t, 3> icons = {27, 28, 44};
    for (size_t i = 0; i < quads.size(); ++i)
    {
        // The smallest value over the four corners gives the icon's top left, whatever order the
        // corners come in. The starting values are above all that can occur.
        float u = 1.0f;
        float v = 1.0f;
        float x = 100.0f;
        float y = 100.0f;
        for (size_t k = 0; k < quads[i].positions.size(); ++k)
        {
            u = std::min(u, quads[i].textureCoords[k][0]);
            v = std::min(v, quads[i].textureCoords[k][1]);
            x = std::min(x, quads[i].positions[k][0]);
            y = std::min(y, quads[i].positions[k][1]);
        }
        // The integer division and remainder turn the icon into a cell: 27 is column 11 of row 1,
        // so u starts at 0.6875 and v at 0.0625. The inset of 1/512 keeps the neighbouring cell
        // from bleeding into the icon's edge.
        EXPECT_NEAR(static_cast<float>(icons[i] % 16) * 0.0625f + 1.0f / 512.0f, u, 1e-6f) << i;
        EXPECT_NEAR(static_cast<float>(icons[i] / 16) * 0.0625f + 1.0f / 512.0f, v, 1e-6f) << i;
        EXPECT_NEAR(SceneWidth - 0.04375f, x, 1e-5f);
        // The icons share the pitch of the text windows but start 0.0125 lower: 0.0125, 0.05625
        // and 0.1.
        EXPECT_NEAR(0.0125f + 0.04375f * static_cast<float>(i), y, 1e-6f);
    }
}

TEST_F(RMResourceSummaryTest, ShouldSendTheTextOnlyWhenItChanged)
{
    Summary().Init();
    Summary().SetRow(2, 3.0f, 9.0f, true);
    Summary().Update();
    VX5EntityGUIPageLayout* window = Summary().GetRow(2).textWindow;
    ASSERT_NE(nullptr, window);
    // A text put into the window by hand stays while the row's text does not change.
    window->SetText(L"<p>marker</p>");
    Summary().Update();
    // Two ways of changing nothing are tried: an update alone, and the same numbers set again
    // without a snap. Neither may overwrite the marker.
    Summary().SetRow(2, 3.0f, 9.0f, false);
    Summary().Update();
    EXPECT_NE(std::wstring::npos, window->GetText().find(L"marker"));

    // Going from 3 to 4 changes the row's text, so the update must now replace the marker.
    Summary().SetRow(2, 4.0f, 9.0f, false);
    Summary().Update();
    EXPECT_EQ(std::wstring::npos, window->GetText().find(L"marker"));
    EXPECT_NE(std::wstring::npos, window->GetText().find(L"4 / 9"));
}

TEST_F(RMResourceSummaryTest, ShouldSkipARowWithoutAWindow)
{
    // Without "Items" no window can be made; the layout and the update pass every row by.
    delete m_items;
    // The pointer is emptied right after the delete, so that the freed object is not reached
    // through it again.
    m_items = nullptr;
    Summary().Init();
    EXPECT_EQ(nullptr, Summary().GetRow(0).textWindow);
    // The row is not snapped, so the 2 expected below must have been brought over by the update.
    Summary().SetRow(0, 1.0f, 2.0f, false);
    Summary().Layout();
    Summary().Update();
    // The numbers move on even without a window; it is the text that is left out.
    EXPECT_FLOAT_EQ(2.0f, Summary().GetRow(0).currentSecond);
    EXPECT_TRUE(Summary().GetRow(0).lastText.IsEmpty());
}

struct HitCase
{
    const char* name;
    // It is added to the scene's width: negative values lie left of the right edge, positive ones
    // beyond it.
    float xFromEdge;
    float y;
    int32_t row;
};

class RMResourceSummaryHitTest : public testing::TestWithParam<HitCase>
{
};

TEST_P(RMResourceSummaryHitTest, ShouldHitARowFromAQuarterLeftOfTheEdgeFarBeyondIt)
{
    EXPECT_EQ(GetParam().row,
              RMResourceSummary::RowAt(SceneWidth, SceneWidth + GetParam().xFromEdge, GetParam().y));
}

// The rows are hit where their icons stand: 0.07 lies between 0.05625 and 0.1 and so in the second
// row, while 0.01 is above the first and 0.15 below the last. Sideways, 0.1 left of the edge hits
// and 0.26 misses; to the right, 30 still hits and 39.9 does not.
INSTANTIATE_TEST_SUITE_P(
    Hits, RMResourceSummaryHitTest,
    testing::Values(HitCase{"FirstRow", -0.1f, 0.03f, 0}, HitCase{"SecondRow", -0.1f, 0.07f, 1},
                    HitCase{"ThirdRow", -0.1f, 0.12f, 2}, HitCase{"BelowTheRows", -0.1f, 0.15f, -1},
                    HitCase{"AboveTheFirst", -0.1f, 0.01f, -1}, HitCase{"LeftOfTheBox", -0.26f, 0.03f, -1},
                    HitCase{"BeyondTheEdge", 30.0f, 0.03f, 0}, HitCase{"PastTheReach", 39.9f, 0.03f, -1}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(RMResourceSummaryTest, ShouldLeaveTheTooltipWhenThePointerIsOffTheRows)
{
    Summary().Init();
    // The headless cursor rests at the middle of the screen, below the rows.
    RMTooltipRecord untouched;
    // A marked value shows that the record is left as it was when the answer is false.
    untouched.value = 77;
    EXPECT_FALSE(Summary().BuildTooltip(untouched));
    EXPECT_EQ(77u, untouched.value);
}
} // namespace
