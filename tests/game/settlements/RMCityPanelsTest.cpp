// Tests of the city's pillar and details panels and of the scroll of its portrait strip to a brigade.
#include "game/settlements/RMCity.h"

#include "game/objects/RMPanelsFixture.h"
#include "game/settlements/RMTradeRoute.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
/*
 The panels fixture's scene, 1.3333 wide: the city's strip is 0.58358754 long and scrolls by rows of
 floor((0.58358754 - 0.0125) x 16) = 9 portraits. The city's own panel is asked for by name, past
 the fixture's count of pillar panels.
*/
class RMCityPanelsTest : public RMPanelsFixture
{
protected:
    PanelCity& CityHolding(uint32_t brigades)
    {
        PanelCity& city = AddCity(Wardens);
        for (uint32_t k = 0; k < brigades; ++k)
            Hold(city, Brigade("b" + std::to_string(k), Wardens));
        return city;
    }
    void FillPillar(PanelCity& city) const { city.RMCity::FillPillarPanel(*m_scene); }
};

TEST_F(RMCityPanelsTest, ShouldShowTheMiddlePillarAndTheHeldBrigadesOnAFullRefresh)
{
    PanelCity& city = CityHolding(3);
    Item("NearRightPillar").SetVisible(true);
    Item("MidRightPillar").SetVisible(false);
    FillPillar(city);
    EXPECT_FALSE(Item("NearRightPillar").IsVisible());
    EXPECT_TRUE(Item("MidRightPillar").IsVisible());
    for (uint32_t s = 0; s < 3; ++s)
    {
        EXPECT_TRUE(SlotButton(s).IsVisible()) << s;
        EXPECT_EQ(m_brigades[s].get(), m_scene->GetPortraitSlots()[s].GetObject().Get()) << s;
    }
    EXPECT_FALSE(SlotButton(3).IsVisible());
    EXPECT_EQ(3u, city.panelBrigades.size());
}

TEST_F(RMCityPanelsTest, ShouldLeaveThePillarsAsTheyAreOutsideAFullRefresh)
{
    PanelCity& city = CityHolding(1);
    Item("NearRightPillar").SetVisible(true);
    Item("MidRightPillar").SetVisible(false);
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshPortraits);
    FillPillar(city);
    EXPECT_TRUE(Item("NearRightPillar").IsVisible());
    EXPECT_FALSE(Item("MidRightPillar").IsVisible());
    EXPECT_EQ(m_brigades[0].get(), m_scene->GetPortraitSlots()[0].GetObject().Get());
}

TEST_F(RMCityPanelsTest, ShouldLayOutAllTenStatusLinesOnAStatusRefreshOnly)
{
    PanelCity& city = AddCity(Wardens);
    city.lines = 10;
    for (uint32_t line = 0; line < RMCity::StatusLineCount; ++line)
        m_scene->GetStatText(line)->SetVisible(false);
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshPortraits);
    city.FillDetailsPanel(*m_scene);
    EXPECT_FALSE(m_scene->GetStatText(9)->IsVisible());
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshStatus);
    city.FillDetailsPanel(*m_scene);
    for (uint32_t line = 0; line < RMCity::StatusLineCount; ++line)
        EXPECT_TRUE(m_scene->GetStatText(line)->IsVisible()) << line;
    EXPECT_TRUE(Group("GUIIcons").IsVisible());
}

TEST_F(RMCityPanelsTest, ShouldScrollTheStripToTheRowOfTheBrigade)
{
    EXPECT_EQ(9u, RMCity::PortraitsPerRow(SceneWidth));
    EXPECT_FLOAT_EQ(static_cast<float>(1.3333 - 0.196875 - 0.121875 - 0.0140625 - 0.00625 - 0.41093746),
                    RMCity::PortraitStripLength(SceneWidth));
    PanelCity& city = CityHolding(20);
    city.GetSortedContents(city.panelBrigades);
    const struct
    {
        uint32_t brigade;
        float row;
    } cases[] = {{0, 0.0f}, {8, 0.0f}, {9, 1.0f}, {18, 2.0f}};
    for (const auto& c : cases)
    {
        city.ScrollPortraitsTo(m_brigades[c.brigade]->GetID());
        EXPECT_EQ(c.row, m_scene->GetPortraitScroll()) << c.brigade;
    }
    // A brigade the city does not hold counts as past the last: 20 / 9.
    city.ScrollPortraitsTo(0xdead);
    EXPECT_EQ(2.0f, m_scene->GetPortraitScroll());
}

TEST_F(RMCityPanelsTest, ShouldStillScrollByOnePortraitARowInAStripTooNarrowForOne)
{
    EXPECT_EQ(0u, RMCity::PortraitsPerRow(0.5f));
    m_scene->SetSize(0.5f, 1.0f);
    PanelCity& city = CityHolding(3);
    city.GetSortedContents(city.panelBrigades);
    city.ScrollPortraitsTo(m_brigades[2]->GetID());
    EXPECT_EQ(2.0f, m_scene->GetPortraitScroll());
}
} // namespace

namespace
{
// A route that links no holding, in the same HUD: its pillar panel clears the pillars and the
// stockpile buttons away on a full refresh; its rollover box shows nothing.
class RMTradeRoutePanelWindowsTest : public RMPanelsFixture
{
protected:
    RMTradeRoute m_route{App(), true};
};

TEST_F(RMTradeRoutePanelWindowsTest, ShouldHideBothPillarsAndTheStockpileButtonsOnAFullRefresh)
{
    VX5Language::FindTable(VX5LanguageGameTable)
        .LoadLanguageContent("routewindows.str", "%%LANGUAGE=en\n%%NAME=Formatting::traderoutestatusbuild\n%%STRING=b\n",
                             "en");
    for (const char* pillar : {"NearRightPillar", "MidRightPillar"})
        Item(pillar).SetVisible(true);
    for (const auto slot : {RMEntityGameScene::HudIncreaseStockpile, RMEntityGameScene::HudDecreaseStockpile})
        Hud(slot).SetVisible(true);
    m_route.FillPillarPanel(*m_scene);
    for (const char* pillar : {"NearRightPillar", "MidRightPillar"})
        EXPECT_FALSE(Item(pillar).IsVisible()) << pillar;
    for (const auto slot : {RMEntityGameScene::HudIncreaseStockpile, RMEntityGameScene::HudDecreaseStockpile})
        EXPECT_FALSE(Hud(slot).IsVisible()) << slot;
    // The one icon of its state: still under construction.
    ASSERT_EQ(1u, Corners(Group("GUIIcons")).size());
}

TEST_F(RMTradeRoutePanelWindowsTest, ShouldShowNoRolloverBox)
{
    Item("RolloverPortrait").SetVisible(true);
    Group("RolloverIcons").AddSprite(VX5Vector(), 0.1f, 0.1f, VX5Vector(), 0.1f, 0.1f, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    m_route.FillRolloverPanel(*m_scene);
    EXPECT_FALSE(Item("RolloverPortrait").IsVisible());
    EXPECT_TRUE(Group("RolloverIcons").GetQuads().empty());
}
} // namespace
