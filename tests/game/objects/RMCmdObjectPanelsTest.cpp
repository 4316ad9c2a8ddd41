// Tests of the HUD panels of commandable objects: the details panel and its title, the portrait strip, the status and stock lines and the rollover box.
#include "game/objects/RMPanelsFixture.h"
#include "game/world/RMGameRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Panels = RMPanelsFixture;

// A building whose name is a text of the sample game's table.
class NamedRuin : public RMStandaloneBuilding
{
public:
    // Naming RMWorldObject here compiles only because it is a virtual base: the most derived class
    // must construct it itself, and the initialiser for it inside RMStandaloneBuilding is skipped.
    // A class derived from NamedRuin would have to do the same.
    explicit NamedRuin(RMApp* application) : RMWorldObject(application), RMStandaloneBuilding(application) {}
    VX5MacroString& GetDisplayName() override
    {
        // The index is looked up by key at every call, so the test does not depend on the order of
        // the texts in the table. The result lives in the object's own nameText, so the returned
        // reference is good only as long as the ruin is.
        nameText.SetString(VX5Language::FindTable(VX5LanguageGameTable).FindIndex("CategoryCities"), VX5LanguageGameTable);
        return nameText;
    }
};

// ---- FillDetailsPanel

TEST_F(Panels, ShouldGiveOnlyThePortraitWithoutAFullRefresh)
{
    PanelCity& city = AddCity(Wardens);
    // The mask is static, so it applies to the next fill of any object, not just this city. With
    // the status bit alone the portrait is still set up, while the title is left untouched.
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshStatus);
    city.FillDetailsPanel(*m_scene);
    VX5EntityGUIButton* portrait = m_scene->GetDetailsPortrait();
    ASSERT_NE(nullptr, portrait);
    EXPECT_TRUE(portrait->IsVisible());
    EXPECT_TRUE(portrait->IsDisabled());
    EXPECT_EQ(Vector(portrait, "PortraitSlot"), RMCmdObject::GetIconRect8(7));
    // The four values run from top to bottom: outer top, top, bottom, outer bottom. Here they span
    // 0 to 1 with a margin of 1 on both sides, whereas a strip slot gets its own edges with a
    // margin of 0.0125.
    EXPECT_EQ(Vector(portrait, "PortraitFade"), (std::array<float, 4>{-1.0f, 0.0f, 1.0f, 2.0f}));
    EXPECT_TRUE(m_scene->GetShownDetailsTitle().IsEmpty()) << "the title waits for a full refresh";
    EXPECT_TRUE(Title().GetDocument().GetChildren().empty());
}

TEST_F(Panels, ShouldSetTheTitleTextOnlyWhenItChanges)
{
    PanelCity& city = AddCity(Wardens);
    city.FillDetailsPanel(*m_scene);
    EXPECT_EQ(m_scene->GetShownDetailsTitle().GetStringIndex(), Index("Formatting::DetailsTitle"));
    ASSERT_FALSE(Title().GetDocument().GetChildren().empty());
    // The mark is put into the laid-out text itself, so it lasts until the text is replaced. That
    // makes a second, needless setting of an equal title visible, which a comparison of the words
    // could not do.
    Mark(Title());
    city.FillDetailsPanel(*m_scene);
    EXPECT_TRUE(Marked(Title())) << "the same title is not set again";
    city.name = L"Other";
    city.FillDetailsPanel(*m_scene);
    EXPECT_FALSE(Marked(Title())) << "a new title replaces the text";
}

TEST_F(Panels, ShouldPlaceTheTitleAndShowItWithTheHudOption)
{
    PanelCity& city = AddCity(Wardens);
    // With the option off the title is hidden but still placed: the position and size checks below
    // run before the option is switched on.
    m_scene->SetHudOptions(0);
    city.FillDetailsPanel(*m_scene);
    EXPECT_FALSE(Title().IsVisible());
    EXPECT_FALSE(Group("GUITitleIcons").IsVisible());
    // A city leaves the stock column and the pillar gap to its right.
    const double room = double(SceneWidth) - double(0.196875f) - double(0.121875f) - double(0.0140625f) -
                        double(0.00625f) - double(0.41093746f);
    EXPECT_EQ(Title().GetPosition().x, 0.41093746f);
    EXPECT_EQ(Title().GetPosition().y, 0.8140625f);
    // The room is worked out in double and rounded to float once, because the comparison is exact;
    // summing in float could differ in the last bit. The parts taken off add up to about 0.75, so
    // the title is about SceneWidth - 0.75 wide.
    EXPECT_EQ(Title().GetSize().x, static_cast<float>(room));
    EXPECT_EQ(Title().GetSize().y, 0.05f);
    m_scene->SetHudOptions(RMEntityGameScene::HudShowIcons);
    city.FillDetailsPanel(*m_scene);
    EXPECT_TRUE(Title().IsVisible());
    EXPECT_TRUE(Group("GUITitleIcons").IsVisible());
}

// One city state with the title format it must choose and the words that must appear once the
// format is expanded.
struct TitleCase
{
    const char* label;
    // The index of the capturing faction, or -1 for a city still in its own hands. 0 is a real
    // captor with a title format of its own, so a test for "greater than zero" would miss it.
    int32_t captor;
    // Turns the title of a captured city into that of an allied one; the captor stays the same in
    // both cases.
    bool dontRebel;
    bool debug;
    const char* key;
    // The words the expanded title holds.
    std::vector<std::wstring> words;
};

class PanelTitles : public RMPanelsFixture, public testing::WithParamInterface<TitleCase>
{
};

TEST_P(PanelTitles, ShouldNameTheCityWithItsFactionOrItsCaptor)
{
    const TitleCase& c = GetParam();
    PanelCity& city = AddCity(Wardens);
    city.captorFaction = c.captor;
    city.SetDontRebel(c.dontRebel);
    App()->SetDebugMode(c.debug);
    city.FillDetailsPanel(*m_scene);
    // Debug mode is switched back before the title is expanded, so the id must already be part of
    // the stored title and cannot be added during expansion.
    App()->SetDebugMode(false);
    const VX5MacroString& title = m_scene->GetShownDetailsTitle();
    EXPECT_EQ(title.GetStringIndex(), Index(c.key));
    const std::wstring text = title.Expand();
    // "#id" stands for the city's id, which is known only once the city exists and so cannot be
    // written in the table of cases.
    for (const std::wstring& word : c.words)
        EXPECT_NE(std::wstring::npos, text.find(word == L"#id" ? std::to_wstring(city.GetID()) : word))
            << VX5ToNarrow(word) << " in " << VX5ToNarrow(text);
}

// The debug case keeps captor 2 and still expects the plain details title, so debug mode takes
// precedence over the captured and allied formats. The labels become test names, so they must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelTitles,
    testing::Values(TitleCase{"Own", -1, false, false, "Formatting::DetailsTitle", {L"Tarsa", L"the Wardens of the Fells"}},
                    // Freed by the independents: its own faction is named as the former holder.
                    TitleCase{"CapturedByFactionZero", 0, false, false, "Formatting::CapturedIndependentTitle",
                              {L"Tarsa", L"once the Wardens of the Fells"}},
                    TitleCase{"Captured", 2, false, false, "Formatting::CapturedTitle",
                              {L"Warden", L"held by Korthenia"}},
                    TitleCase{"Allied", 2, true, false, "Formatting::AlliedTitle", {L"Warden", L"allied to Korthenia"}},
                    TitleCase{"DebugShowsTheId", 2, false, true, "Formatting::DetailsTitle", {L"Tarsa", L"#id"}}),
    [](const testing::TestParamInfo<TitleCase>& info) { return info.param.label; });

// Unlike a captured city, a captured brigade keeps the plain details format, and its controller
// simply takes the place of its own faction.
TEST_F(Panels, ShouldTitleACapturedBrigadeByItsControllerAndARuinWithoutFaction)
{
    RMRecordingBrigade& brigade = Brigade("captive", Wardens);
    brigade.captorFaction = Korthenia;
    brigade.FillDetailsPanel(*m_scene);
    EXPECT_EQ(m_scene->GetShownDetailsTitle().GetStringIndex(), Index("Formatting::DetailsTitle"));
    EXPECT_NE(std::wstring::npos, m_scene->GetShownDetailsTitle().Expand().find(L"Korthenia"));

    NamedRuin ruin(App());
    // The faction is set on purpose: its absence from the title must come from the way the title
    // is made, not from an empty field.
    ruin.faction = Wardens;
    ruin.SetHitPoints(0.0f);
    ruin.FillDetailsPanel(*m_scene);
    EXPECT_EQ(m_scene->GetShownDetailsTitle().GetStringIndex(), Index("Formatting::DetailsTitle"));
    EXPECT_EQ(std::wstring::npos, m_scene->GetShownDetailsTitle().Expand().find(L"Wardens"));
}

TEST_F(Panels, ShouldDrawTheShownBuffIconsAfterTheTitleAnchor)
{
    PanelCity& city = AddCity(Wardens);
    AddTitleBuffs(city, 3);
    city.FillDetailsPanel(*m_scene);
    // The rectangle can be read only after the fill, since it belongs to the title text which the
    // fill lays out. The icons are measured from this element, so a title format without it would
    // give them no place.
    const VX5FloatRect anchor = Title().FindElementRect(L"dummylink");
    const float size = anchor.bottom - anchor.top;
    // The headless screen is too small to give the anchor a height; the display test measures one.
    const auto quads = Corners(Group("GUITitleIcons"));
    ASSERT_EQ(quads.size(), 3u);
    for (size_t k = 0; k < quads.size(); ++k)
    {
        // Icons are as large as the anchor is high and stand 1.2 sizes apart. With a height of
        // 0.05 they would start 0.00625, 0.06625 and 0.12625 to the right of the anchor.
        EXPECT_NEAR(quads[k].x, anchor.right + 0.00625f + float(k) * 1.2f * size, 1e-5f) << k;
        EXPECT_NEAR(quads[k].y, anchor.top, 1e-6f);
        EXPECT_NEAR(quads[k].width, size, 1e-6f);
    }
}

TEST_F(Panels, ShouldShowSeveralBrigadesAsOneWithoutIcons)
{
    RMRecordingBrigade& brigade = Brigade("first", Wardens);
    // The buffs are there so that the empty icon group checked below shows that they were left
    // out, not that there were none to draw.
    AddTitleBuffs(brigade, 2);
    g_brigadePanelMode = 1;
    // The qualified name bypasses virtual dispatch, so the base implementation runs even if the
    // brigade's class overrides it.
    brigade.RMCmdObject::FillDetailsPanel(*m_scene);
    EXPECT_EQ(Vector(m_scene->GetDetailsPortrait(), "PortraitSlot"), RMCmdObject::GetIconRect8(1));
    const VX5MacroString& title = m_scene->GetShownDetailsTitle();
    EXPECT_NE(std::wstring::npos, title.Expand().find(L"Several units"));
    EXPECT_TRUE(Corners(Group("GUITitleIcons")).empty());
    // The title of several brigades keeps the pillar gap free.
    const float room = static_cast<float>(double(SceneWidth) - double(0.196875f) - double(0.00625f) - double(0.41093746f));
    // Compared with the city's title, this one does not give up the stock column of 0.121875 and
    // the gap of 0.0140625, so it is 0.1359375 wider.
    EXPECT_EQ(Title().GetSize().x, room);
}

// ---- FillPortraitPanel

TEST_F(Panels, ShouldHideEverySlotForOnlyDummiesAndGoneEntries)
{
    PanelCity& city = AddCity(Wardens);
    RMRecordingBrigade& dummy = Hold(city, Brigade("dummy", Wardens));
    dummy.dummy = true;
    Hold(city, Brigade("gone", Wardens));
    // Takes the last brigade, "gone", out of the fixture while the city's contents still list it.
    // The strip must pass over an entry whose object no longer exists.
    m_brigades.pop_back();
    FillCityStrip(city);
    for (uint32_t s = 0; s < m_scene->GetPortraitSlotCount(); ++s)
    {
        EXPECT_FALSE(SlotButton(s).IsVisible()) << s;
        EXPECT_FALSE(m_scene->GetPortraitSlots()[s].GetObject().IsValid()) << s;
    }
}

TEST_F(Panels, ShouldCentreTheLastRowOnItsOwnCount)
{
    PanelCity& city = AddCity(Wardens);
    for (int k = 0; k < 10; ++k)
        Hold(city, Brigade("b" + std::to_string(k), Wardens));
    const float w = CityStripWidth();
    city.FillPortraitPanel(*m_scene, VX5Vector(0.41093746f, 0.8625f), w, 2, city.contents, 1);
    const uint32_t cols = Columns(w);
    // The positions below are written for rows of eight and two. Another scene width would give
    // other rows, so the test stops here instead of reporting a series of misleading differences.
    ASSERT_EQ(cols, 8u);
    // Centres n cells of 0.0625 in the width left after a margin of 0.0125. The row of two
    // therefore starts three cells, or 0.1875, further right than the row of eight: (8 - 2) *
    // 0.0625 / 2.
    const auto rowX = [w](uint32_t n) { return 0.41093746f + ((w - 0.0125f) - float(n) * 0.0625f) * 0.5f + 0.0125f; };
    EXPECT_NEAR(SlotButton(0).GetPosition().x, rowX(8), 1e-6f);
    EXPECT_NEAR(SlotButton(7).GetPosition().x, rowX(8) + 7 * 0.0625f, 1e-5f);
    EXPECT_NEAR(SlotButton(8).GetPosition().x, rowX(2), 1e-6f);
    EXPECT_NEAR(SlotButton(8).GetPosition().y, 0.8625f + 0.0625f, 1e-6f);
    EXPECT_NEAR(SlotButton(9).GetPosition().x, rowX(2) + 0.0625f, 1e-6f);
    EXPECT_FALSE(SlotButton(10).IsVisible());
    // A portrait of 0.05 in a cell of 0.0625 leaves a gap of 0.0125 to its neighbour.
    EXPECT_EQ(SlotButton(0).GetSize().x, 0.05f);
    EXPECT_EQ(m_scene->GetPortraitSlots()[9].GetObject().Get(), m_brigades[9].get());
}

TEST_F(Panels, ShouldLeaveTheExtrasOutWhileScrollingAndSkipScrolledRows)
{
    PanelCity& city = AddCity(Wardens);
    // Brigades without places to fill show no recruitment bar under their portraits.
    for (int k = 0; k < 10; ++k)
        Hold(city, Brigade("b" + std::to_string(k), Wardens)).OwnType().basenumunits = 0;
    // The ninth brigade is selected because it becomes the first one shown after a scroll of one
    // row, where its frame can be checked.
    m_brigades[8]->SetSelectedFlag();
    m_scene->SetPortraitScroll(1.0f);
    // The target is row 1 but the strip shows 0.5, so it is halfway through the movement. The
    // first portrait is then half a row higher, at 0.925 - 0.03125 = 0.89375.
    m_scene->SetPortraitScrollShown(0.5f);
    FillCityStrip(city);
    EXPECT_TRUE(Corners(Group("GUIPortraitIcons")).empty()) << "a scrolling strip shows bare portraits";
    EXPECT_NEAR(SlotButton(0).GetPosition().y, 0.925f - 0.5f * 0.0625f, 1e-6f);

    // Shown and target positions now agree, so the movement is over and the extras come back.
    m_scene->SetPortraitScrollShown(1.0f);
    FillCityStrip(city);
    // The first row of eight is scrolled away: the strip starts at the ninth.
    EXPECT_EQ(m_scene->GetPortraitSlots()[0].GetObject().Get(), m_brigades[8].get());
    const auto quads = Corners(Group("GUIPortraitIcons"));
    ASSERT_EQ(quads.size(), 1u) << "the frame of the selected brigade";
    // The frame reaches 0.009375 beyond the portrait on both sides, which gives its width: 0.05 +
    // 2 * 0.009375 = 0.06875.
    EXPECT_NEAR(quads[0].x, SlotButton(0).GetPosition().x - 0.009375f, 1e-6f);
    EXPECT_NEAR(quads[0].width, 0.06875f, 1e-6f);
}

TEST_F(Panels, ShouldMarkBrigadesHeldElsewhereAsForeignInForeignModeOnly)
{
    PanelCity& city = AddCity(Wardens);
    PanelCity& other = AddCity(Wardens);
    Hold(city, Brigade("own", Wardens));
    RMRecordingBrigade& visitor = Hold(city, Brigade("visitor", Wardens));
    // The visitor stays in this city's contents, but its link names the other city as its
    // container. That disagreement is what marks it as foreign.
    visitor.containerLink = other.GetGameListLink();
    FillCityStrip(city, 1);
    EXPECT_EQ(Vector(&SlotButton(0), "PortraitDisable")[0], 0.0f);
    EXPECT_EQ(Vector(&SlotButton(1), "PortraitDisable")[0], 1.0f);
    EXPECT_EQ(Vector(&SlotButton(1), "PortraitSlot"), RMCmdObject::GetIconRect8(visitor.GetPortraitSlot()));
    const float top = 0.925f;
    const float height = 0.05f;
    // The slot's top and bottom with a margin of 0.0125: about 0.9125, 0.925, 0.975 and 0.9875.
    // The arrays are compared exactly, so the sums are made from floats in this order.
    EXPECT_EQ(Vector(&SlotButton(1), "PortraitFade"),
              (std::array<float, 4>{top - 0.0125f, top, top + height, top + height + 0.0125f}));
    // The same slot is filled again in the other mode, so the value 1 left by the first fill must
    // be written back to 0.
    FillCityStrip(city, 0);
    EXPECT_EQ(Vector(&SlotButton(1), "PortraitDisable")[0], 0.0f);
}

struct ScrollCase
{
    const char* label;
    float target;
    // The scroll position after the fill, which differs from the target when that lies beyond the
    // last row.
    float expectedTarget;
    bool upDisabled;
    bool downDisabled;
};

class PanelScrollButtons : public RMPanelsFixture, public testing::WithParamInterface<ScrollCase>
{
};

TEST_P(PanelScrollButtons, ShouldDisableTheScrollButtonsAtTheEnds)
{
    const ScrollCase& c = GetParam();
    PanelCity& city = AddCity(Wardens);
    // Twenty portraits in rows of eight: rows 0 to 2.
    for (int k = 0; k < 20; ++k)
        Hold(city, Brigade("b" + std::to_string(k), Wardens));
    m_scene->SetPortraitScroll(c.target);
    FillCityStrip(city);
    // The fill writes the limited position back to the scene. A target of 9 becomes 2, the last of
    // the rows 0 to 2, and the buttons are then judged by the limited value.
    EXPECT_EQ(m_scene->GetPortraitScroll(), c.expectedTarget);
    EXPECT_EQ(Hud(RMEntityGameScene::HudScrollPortraitsUp).IsDisabled(), c.upDisabled);
    EXPECT_EQ(Hud(RMEntityGameScene::HudScrollPortraitsDown).IsDisabled(), c.downDisabled);
    EXPECT_TRUE(Hud(RMEntityGameScene::HudScrollPortraitsUp).IsVisible());
    // The button's left edge is 0.025 inside the right end of the strip, which starts at
    // 0.41093746.
    EXPECT_NEAR(Hud(RMEntityGameScene::HudScrollPortraitsDown).GetPosition().x, CityStripWidth() + 0.41093746f - 0.025f,
                1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelScrollButtons,
                         testing::Values(ScrollCase{"Top", 0.0f, 0.0f, true, false},
                                         ScrollCase{"Middle", 1.0f, 1.0f, false, false},
                                         ScrollCase{"Bottom", 2.0f, 2.0f, false, true},
                                         ScrollCase{"PastTheEndIsLimited", 9.0f, 2.0f, false, true}),
                         [](const testing::TestParamInfo<ScrollCase>& info) { return info.param.label; });

TEST_F(Panels, ShouldShowOneColumnOnAStripTooNarrowForOne)
{
    PanelCity& city = AddCity(Wardens);
    Hold(city, Brigade("first", Wardens));
    Hold(city, Brigade("second", Wardens));
    // Without the margin of 0.0125 a width of 0.05 leaves 0.0375, less than one cell of 0.0625.
    // Rounded down that is no column at all, so the count must be raised to one or nothing could
    // be placed.
    city.FillPortraitPanel(*m_scene, VX5Vector(0.41093746f, 0.8625f), 0.05f, 2, city.contents, 1);
    EXPECT_TRUE(SlotButton(0).IsVisible());
    EXPECT_TRUE(SlotButton(1).IsVisible()) << "the second row holds the second";
    EXPECT_NEAR(SlotButton(1).GetPosition().y, 0.8625f + 0.0625f, 1e-6f);
    EXPECT_FALSE(SlotButton(2).IsVisible());
}

TEST_F(Panels, ShouldLeaveTheStripAloneWithoutThePortraitRefreshBit)
{
    PanelCity& city = AddCity(Wardens);
    Hold(city, Brigade("first", Wardens));
    // The brigade would fill slot 0, but with the status bit alone the strip is not touched and
    // the slot keeps no object.
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshStatus);
    FillCityStrip(city);
    EXPECT_FALSE(m_scene->GetPortraitSlots()[0].GetObject().IsValid());
}

// ---- FillStatusIcons

struct LinesCase
{
    uint32_t lines;
    // How many lines are left after the four of the first row. Both cases have more than four
    // lines, so the test can take the first row as full.
    uint32_t secondRow;
};

class PanelStatusLines : public RMPanelsFixture, public testing::WithParamInterface<LinesCase>
{
};

TEST_P(PanelStatusLines, ShouldPutFourLinesInTheFirstRowAndTheRestCentredInTheSecond)
{
    const LinesCase& c = GetParam();
    PanelCity& city = AddCity(Wardens);
    city.lines = c.lines;
    const float w = CityStripWidth();
    FillLines(city, c.lines, w);
    const float first = (w - 4 * 0.15625f) * 0.5f + 0.41718745f;
    // The second row is centred on its own count. One line starts 1.5 cells, or 0.234375, to the
    // right of the first row; three lines start half a cell, or 0.078125, to the right.
    const float second = (w - float(c.secondRow) * 0.15625f) * 0.5f + 0.41718745f;
    for (uint32_t i = 0; i < RMEntityGameScene::StatTextCount; ++i)
    {
        const VX5EntityGUIPageLayout& page = *m_scene->GetStatText(i);
        if (i >= c.lines)
        {
            EXPECT_FALSE(page.IsVisible()) << i;
            // An unused line must lose its rectangle as well as its text, as the rectangles are
            // global and would otherwise keep the place of an earlier fill.
            EXPECT_EQ(g_statTextRects[i], (std::array<float, 4>{0, 0, 0, 0})) << i;
            continue;
        }
        const float x = i < 4 ? first + float(i) * 0.15625f : second + float(i - 4) * 0.15625f;
        const float y = i < 4 ? 0.85625f : 0.85625f + 0.03125f;
        EXPECT_TRUE(page.IsVisible()) << i;
        // The text starts 0.03125 inside its cell, beyond the start of the line's icon. Element 2
        // of the rectangle is the right edge, 0.00625 short of the next cell.
        EXPECT_NEAR(page.GetPosition().x, x + 0.03125f, 1e-5f) << i;
        EXPECT_NEAR(page.GetPosition().y, y - 0.00625f, 1e-6f) << i;
        EXPECT_NEAR(g_statTextRects[i][2], x + 0.15f, 1e-5f) << i;
    }
    // One icon a line, at the line's place.
    EXPECT_EQ(Corners(Group("GUIIcons")).size(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Counts, PanelStatusLines, testing::Values(LinesCase{5, 1}, LinesCase{7, 3}),
                         [](const testing::TestParamInfo<LinesCase>& info)
                         { return std::to_string(info.param.lines) + "Lines"; });

TEST_F(Panels, ShouldPassOverAMissingLineWithoutMovingTheNext)
{
    PanelCity& city = AddCity(Wardens);
    city.lines = 3;
    // The page is kept here and put back right after the fill, so that the scene is whole again
    // before anything is checked.
    VX5EntityGUIPageLayout* second = m_scene->GetStatText(1);
    m_scene->SetStatText(1, nullptr);
    const float w = CityStripWidth();
    FillLines(city, 3, w);
    m_scene->SetStatText(1, second);
    const float first = (w - 3 * 0.15625f) * 0.5f + 0.41718745f;
    // The place moves on only after a line that has a page: the third line stands in the second
    // cell, where the missing one would have been. The row is still centred as one of three cells.
    EXPECT_NEAR(m_scene->GetStatText(2)->GetPosition().x, first + 0.15625f + 0.03125f, 1e-5f);
}

TEST_F(Panels, ShouldDrawALinesBarFromTheCellTheObjectNames)
{
    // The city's defence line fills its bar from cell 10 of the icon atlas: half its walls stand.
    const auto rule = static_cast<size_t>(RMRuleConstantIndex("constwall1defenseval"));
    const float savedRule = g_ruleConstants[rule];
    g_ruleConstants[rule] = 2.0f;
    PanelCity& city = AddCity(Wardens);
    city.lines = 1;
    city.SetWalls(1.0f);
    city.SetHitPoints(10.0f);
    FillLines(city, 1, CityStripWidth());
    // The rule table is global, so the old value is put back before the assertion below, which
    // leaves the test at once when it fails.
    g_ruleConstants[rule] = savedRule;

    const std::vector<VX5EntityGUISpriteGroup::Quad>& quads = Group("GUIIcons").GetQuads();
    ASSERT_EQ(2u, quads.size()) << "the line's icon and its bar";
    float left = 1.0f;
    float top = 1.0f;
    // Taking the smallest coordinates finds the upper left of the cell whatever the order of the
    // quad's corners.
    for (const auto& corner : quads[1].textureCoords)
    {
        left = std::min(left, corner[0]);
        top = std::min(top, corner[1]);
    }
    // A cell is 1/16 of the atlas wide and is entered by a small inset: 10 * 0.0625 + 0.001953125
    // = 0.626953125. Cell 10 is in the top row, so the top is the inset alone.
    EXPECT_FLOAT_EQ(10.0f * 0.0625f + 0.001953125f, left);
    EXPECT_FLOAT_EQ(0.001953125f, top);
    // The walls of 1 against a rule value of 2 fill half of the full bar width of 0.10625, which
    // is 0.053125.
    EXPECT_NEAR(0.5f * 0.10625f, Corners(Group("GUIIcons"))[1].width, 1e-6f);
}

TEST_F(Panels, ShouldLayOutALineAgainOnlyWhenItsTextChanges)
{
    PanelCity& city = AddCity(Wardens);
    city.lines = 1;
    FillLines(city, 1, CityStripWidth());
    VX5EntityGUIPageLayout& page = *m_scene->GetStatText(0);
    ASSERT_FALSE(page.GetDocument().GetChildren().empty());
    Mark(page);
    FillLines(city, 1, CityStripWidth());
    EXPECT_TRUE(Marked(page)) << "the same text is not laid out again";
    // Another text key is enough to have the line laid out again, though the number of lines and
    // the width are the same.
    city.lineText = "Select_Multi::TITLE";
    FillLines(city, 1, CityStripWidth());
    EXPECT_FALSE(Marked(page));
    EXPECT_NE(std::string::npos, TextOf(page.GetDocument()).find("Several units"));
}

// ---- FillStockLines

struct StockCase
{
    const char* label;
    int32_t faction;
    // Gives the player the buttons of a city that belongs to another faction.
    bool controlAll;
    bool enabled;
};

class PanelStockButtons : public RMPanelsFixture, public testing::WithParamInterface<StockCase>
{
};

TEST_P(PanelStockButtons, ShouldEnableTheStockpileButtonsForThePlayerOnly)
{
    const StockCase& c = GetParam();
    PanelCity& city = AddCity(c.faction);
    Game().SetControlAll(c.controlAll);
    city.FillStockLines(*m_scene, true);
    // Reset straight after the fill, which has by then set the state of the buttons; the checks
    // below do not need it.
    Game().SetControlAll(false);
    const float column = SceneWidth - 0.196875f - 0.121875f + 0.0140625f;
    for (const auto slot : {RMEntityGameScene::HudIncreaseStockpile, RMEntityGameScene::HudDecreaseStockpile})
    {
        // For other factions the buttons are disabled but remain visible.
        EXPECT_EQ(Hud(slot).IsDisabled(), !c.enabled);
        EXPECT_TRUE(Hud(slot).IsVisible());
        EXPECT_EQ(Hud(slot).GetPosition().y, 0.94375f);
    }
    EXPECT_NEAR(Hud(RMEntityGameScene::HudDecreaseStockpile).GetPosition().x, column + 0.046875f, 1e-6f);
    // The stock lines use the text pages 6 to 9, one below the other at 0.81875, 0.85, 0.88125 and
    // 0.9125. The page begins 0.0078125 above the top of its rectangle, which is element 1.
    for (uint32_t line = 6; line < 10; ++line)
    {
        const float y = 0.81875f + float(line - 6) * 0.03125f;
        EXPECT_NEAR(m_scene->GetStatText(line)->GetPosition().y, y - 0.0078125f, 1e-6f) << line;
        EXPECT_NEAR(g_statTextRects[line][1], y, 1e-6f) << line;
    }
    city.FillStockLines(*m_scene, false);
    EXPECT_FALSE(Hud(RMEntityGameScene::HudIncreaseStockpile).IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelStockButtons,
                         testing::Values(StockCase{"Player", Wardens, false, true},
                                         StockCase{"Other", Korthenia, false, false},
                                         StockCase{"OtherUnderControlAll", Korthenia, true, true}),
                         [](const testing::TestParamInfo<StockCase>& info) { return info.param.label; });

// ---- FillRolloverPanel

TEST_F(Panels, ShouldDrawOnlyThePortraitOfABoxWithoutRows)
{
    PanelCity& city = AddCity(Wardens);
    city.FillRolloverPanel(*m_scene);
    // Without rows the box is a square of nine units of 0.00625, just the size of the portrait.
    EXPECT_NEAR(city.anchorSize.x, 0.05625f, 1e-7f);
    EXPECT_NEAR(city.anchorSize.y, 0.05625f, 1e-7f);
    VX5EntityGUIWindow& portrait = Item("RolloverPortrait");
    EXPECT_TRUE(portrait.IsVisible());
    EXPECT_TRUE(portrait.IsDisabled());
    EXPECT_EQ(portrait.GetPosition().x, city.anchor.x);
    EXPECT_EQ(Vector(&portrait, "MaskSlot"), RMCmdObject::GetIconRect8(WardensShield));
    EXPECT_TRUE(Corners(Group("RolloverIcons")).empty());
}

TEST_F(Panels, ShouldDrawTheRowsOfAWideBox)
{
    PanelCity& city = AddCity(Wardens);
    city.rows = 2;
    city.FillRolloverPanel(*m_scene);
    // Rows widen the box by 0.1, from 0.05625 to 0.15625.
    EXPECT_NEAR(city.anchorSize.x, 0.15625f, 1e-7f);
    const auto quads = Corners(Group("RolloverIcons"));
    ASSERT_EQ(quads.size(), 7u) << "the background and three sprites a row";
    // u = 2 k + (k + 1) / 2 = 5.5 units; the background stands centred in the box's nine.
    EXPECT_NEAR(quads[0].y, city.anchor.y + (9.0f - 5.5f) * 0.5f * 0.00625f, 1e-6f);
    // The half unit counts, so (k + 1) / 2 must not be an integer division: two rows give 4 + 1.5
    // = 5.5 units, or 0.034375. The background then starts 1.75 units below the top of the box.
    EXPECT_NEAR(quads[0].height, 5.5f * 0.00625f, 1e-6f);
    // The second row's bar, half full.
    EXPECT_NEAR(quads[6].width, 0.5f * 0.071875f, 1e-6f);
}

TEST_F(Panels, ShouldHideTheRolloverPortraitOfAControllerOutsideTheFactionTable)
{
    PanelCity& city = AddCity(Wardens);
    // There is no faction 7 in the table and so no shield to show. The portrait is hidden instead
    // of being given a shield from beyond the table's end.
    city.captorFaction = 7;
    city.FillRolloverPanel(*m_scene);
    EXPECT_FALSE(Item("RolloverPortrait").IsVisible());
}
} // namespace
