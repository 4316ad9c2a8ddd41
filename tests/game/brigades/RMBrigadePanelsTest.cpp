// Tests of the brigade's HUD panels: whose panels a selection shows, the panel modes with their portrait strips, and the status lines.
#include "game/objects/RMPanelsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using BrigadePanels = RMPanelsFixture;

// The objects the portrait slots show, in slot order, up to the first empty slot.
std::vector<const RMCmdObject*> Strip(const RMEntityGameScene& scene)
{
    std::vector<const RMCmdObject*> out;
    // The count is tested first, so a completely filled strip ends the loop without reading past
    // its last slot.
    for (uint32_t s = 0; s < scene.GetPortraitSlotCount() && scene.GetPortraitSlots()[s].GetObject().IsValid(); ++s)
        out.push_back(scene.GetPortraitSlots()[s].GetObject().Get());
    return out;
}

TEST_F(BrigadePanels, ShouldShowTheCitysPanelsForTwoBrigadesItHolds)
{
    PanelCity& city = AddCity(Wardens);
    RMRecordingBrigade& first = Hold(city, Brigade("first", Wardens));
    RMRecordingBrigade& second = Hold(city, Brigade("second", Wardens));
    Select({&first, &second});
    // The call is made on one of the two, yet the city that holds both must get it, and once
    // rather than once per brigade.
    first.FillPillarPanel(*m_scene);
    EXPECT_EQ(city.pillarCalls, 1u);
    EXPECT_TRUE(m_scene->GetShownDetailsTitle().IsEmpty()) << "the brigade filled nothing of its own";
}

TEST_F(BrigadePanels, ShouldShowAMixedSelectionAsSeveralUnitsWithoutStatusLines)
{
    RMRecordingBrigade& first = Brigade("first", Wardens);
    RMRecordingBrigade& second = Brigade("second", Korthenia);
    Select({&first, &second});
    first.FillPillarPanel(*m_scene);
    // Two owners with neither a holder nor a group in common lead to mode 1, where each selected
    // brigade has its own portrait.
    EXPECT_EQ(g_brigadePanelMode, 1u);
    EXPECT_EQ(Strip(*m_scene), (std::vector<const RMCmdObject*>{&first, &second}));
    EXPECT_NEAR(SlotButton(0).GetPosition().y, 0.8625f, 1e-6f) << "two rows from the upper origin";
    EXPECT_NE(std::wstring::npos, m_scene->GetShownDetailsTitle().Expand().find(L"Several units"));
    for (uint32_t i = 0; i < RMEntityGameScene::StatTextCount; ++i)
        EXPECT_FALSE(m_scene->GetStatText(i)->IsVisible()) << i;
}

TEST_F(BrigadePanels, ShouldShowTheMembersOfASelectedGroupUnderItsDummy)
{
    RMRecordingBrigade& leader = Brigade("leader", Wardens);
    RMRecordingBrigade& left = Brigade("left", Wardens);
    RMRecordingBrigade& right = Brigade("right", Wardens);
    // Row puts both brigades under the leader, which becomes the group's dummy. All three are
    // selected below, so the strip has to drop the leader by itself.
    Row(leader, {&left, &right});
    Select({&leader, &left, &right});
    leader.FillPillarPanel(*m_scene);
    EXPECT_EQ(g_brigadePanelMode, 2u);
    EXPECT_EQ(Strip(*m_scene), (std::vector<const RMCmdObject*>{&left, &right})) << "not the dummy itself";
    EXPECT_EQ(Vector(m_scene->GetDetailsPortrait(), "PortraitSlot"), RMCmdObject::GetIconRect8(1));
    EXPECT_EQ(Vector(&SlotButton(0), "PortraitDisable")[0], 0.0f) << "a group marks nothing foreign";
}

TEST_F(BrigadePanels, ShouldShowOneBrigadeWithItsCargoAndItsStatusLines)
{
    RMRecordingBrigade& ship = Brigade("ship", Wardens);
    // The passenger is held but not selected: mode 0 fills the strip with what the one selected
    // brigade carries.
    RMRecordingBrigade& passenger = Hold(ship, Brigade("passenger", Wardens));
    Select({&ship});
    // Both are shown beforehand, because the checks that the refresh hides them would prove
    // nothing on items already hidden.
    Item("NearRightPillar").SetVisible(true);
    Hud(RMEntityGameScene::HudIncreaseStockpile).SetVisible(true);
    ship.FillPillarPanel(*m_scene);
    EXPECT_EQ(g_brigadePanelMode, 0u);
    EXPECT_FALSE(Item("NearRightPillar").IsVisible()) << "a full refresh hides the further pillars";
    EXPECT_FALSE(Hud(RMEntityGameScene::HudIncreaseStockpile).IsVisible()) << "and the stockpile buttons";
    EXPECT_EQ(Strip(*m_scene), (std::vector<const RMCmdObject*>{&passenger}));
    // A single row starts lower than the two rows of a mixed selection, 0.925 against 0.8625.
    EXPECT_NEAR(SlotButton(0).GetPosition().y, 0.925f, 1e-6f);
    const uint32_t lines = ship.GetStatusIconCount();
    // With no lines at all the loop below would pass although nothing was shown.
    ASSERT_GT(lines, 0u);
    // Checks both sides of the limit: the texts up to the line count are visible, the rest hidden.
    for (uint32_t i = 0; i < RMEntityGameScene::StatTextCount; ++i)
        EXPECT_EQ(m_scene->GetStatText(i)->IsVisible(), i < lines) << i;
    EXPECT_TRUE(Group("GUIIcons").IsVisible());
}

TEST_F(BrigadePanels, ShouldLeaveTheStatusLinesAloneWithoutTheirRefreshBit)
{
    RMRecordingBrigade& brigade = Brigade("alone", Wardens);
    Select({&brigade});
    // The mask is static, so it applies to whichever object fills its panel next and must be set
    // before the call. A single selected brigade would normally show its lines; with the portrait
    // bit alone they have to stay hidden.
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshPortraits);
    brigade.FillPillarPanel(*m_scene);
    for (uint32_t i = 0; i < RMEntityGameScene::StatTextCount; ++i)
        EXPECT_FALSE(m_scene->GetStatText(i)->IsVisible()) << i;
}
} // namespace
