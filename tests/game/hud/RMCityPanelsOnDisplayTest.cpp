// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): a selected city's pillar panel filled into the sample HUD layout's windows and
// drawn: its three held brigades stand in the first three slots of its strip, and the fourth slot is empty.
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMHudOnDisplay.h"
#include "game/settlements/RMCity.h"
#include "support/VirtualDisplay.h"
#include "vx5/GUI/VX5EntityGUIButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// A screen of 16/9: the city's strip holds more than four portraits a row.
constexpr int32_t Width = 960;
constexpr int32_t Height = 540;
constexpr uint32_t Garrison = 3;

/*
 The game's application on a real display with the sample game's files, the types of the sample HUD
 layout and its strings; a HUD-only game scene with the layout's panel windows under "Items"; a
 city of the player holding three brigades, selected.
*/
class RMCityPanelsOnDisplay : public RMHudOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!SetUpHud(Width, Height))
            return;
        AddPanelLayoutWindows();
        m_scene->SetUpPanelWindows(*m_items);
        ASSERT_GT(m_scene->GetPortraitSlotCount(), Garrison);

        m_garrison = std::make_unique<RMHudGarrisonedCity>(App(), Game(), Garrison);
        m_city = m_garrison->city.get();
        m_city->faction = static_cast<int32_t>(Game().GetPlayerFaction());
        Game().Select(RMGame::CmdLinkList{m_city->GetGameListLink()}, false, false);
    }
    void TearDown() override
    {
        Game().ClearSelection();
        DestroyHud();
        m_garrison.reset();
        RMCmdObject::SetRefreshMask(0);
    }

    std::unique_ptr<RMHudGarrisonedCity> m_garrison;
    RMCity* m_city = nullptr;
};

TEST_F(RMCityPanelsOnDisplay, ShouldDrawTheThreeHeldBrigadesInTheFirstSlotsOfItsStripAndLeaveTheFourthEmpty)
{
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshAll);
    m_city->FillPillarPanel(*m_scene);
    PlatformImage image = Frame();
    image = Frame();

    const float strip = RMCity::PortraitStripLength(m_scene->GetSize().x);
    for (uint32_t s = 0; s < Garrison; ++s)
    {
        const VX5EntityGUIButton& slot = *m_scene->GetPortraitSlots()[s].GetButton();
        const VX5Vector& at = slot.GetPosition();
        EXPECT_GT(LitIn(image, at.x + 0.01f, at.y + 0.01f, 0.03f, 0.03f), 0) << "portrait " << s;
        // The strip starts at the portrait column and runs for its length, on its one row.
        EXPECT_GE(at.x, 0.41093746f) << s;
        EXPECT_LE(at.x + 0.05f, 0.41093746f + strip) << s;
        EXPECT_NEAR(at.y, 0.925f, 1e-6f) << s;
    }
    // The fourth slot, right of the third, shows nothing.
    const VX5Vector& third = m_scene->GetPortraitSlots()[Garrison - 1].GetButton()->GetPosition();
    EXPECT_FALSE(m_scene->GetPortraitSlots()[Garrison].GetButton()->IsVisible());
    EXPECT_EQ(LitIn(image, third.x + 0.0625f + 0.01f, third.y + 0.01f, 0.03f, 0.03f), 0);
}
} // namespace

TEST(RMCityPanelsOnVirtualDisplay, ShouldPassTheCityPanelDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the city panels' drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The city panels are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMCityPanelsOnDisplay.*"));
}
