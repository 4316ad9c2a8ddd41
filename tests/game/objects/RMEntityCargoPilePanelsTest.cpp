// Tests of the cargo pile's pillar panel: a full refresh hides every right-hand pillar window, and a pile shows its
// cargo in one row of portraits.
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMPanelsFixture.h"

#include <gtest/gtest.h>

namespace
{
using CargoPilePanels = RMPanelsFixture;

// FillPillarPanel takes no mask argument; it works from the refresh mask that RMCmdObject keeps
// for everyone, so the mask has to be set before each call.
TEST_F(CargoPilePanels, ShouldHideEveryRightPillarWindowOnAFullRefreshOnly)
{
    RMEntityCargoPile pile(App());
    const auto showAll = [&]
    {
        for (const char* name : {"NearRightPillar", "MidRightPillar"})
            Item(name).SetVisible(true);
        // The scene may have no window for a HUD slot. Both lambdas skip such a slot in the same
        // way, so the windows counted are the ones that were made visible.
        for (const auto slot : {RMEntityGameScene::HudIncreaseStockpile, RMEntityGameScene::HudDecreaseStockpile,
                                RMEntityGameScene::HudTradeRouteStartText})
            if (m_scene->GetHudWindow(slot) != nullptr)
                Hud(slot).SetVisible(true);
    };
    const auto shown = [&]
    {
        uint32_t count = 0;
        for (const char* name : {"NearRightPillar", "MidRightPillar"})
            count += Item(name).IsVisible() ? 1 : 0;
        for (const auto slot : {RMEntityGameScene::HudIncreaseStockpile, RMEntityGameScene::HudDecreaseStockpile,
                                RMEntityGameScene::HudTradeRouteStartText})
            count += m_scene->GetHudWindow(slot) != nullptr && Hud(slot).IsVisible() ? 1 : 0;
        return count;
    };
    showAll();
    const uint32_t before = shown();
    // Four means both named pillars and at least two of the three HUD windows. Without this floor
    // the final count of zero could pass with hardly anything to hide.
    ASSERT_GE(before, 4u);
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshPortraits);
    pile.FillPillarPanel(*m_scene);
    EXPECT_EQ(before, shown()) << "a portrait refresh leaves the pillars";
    RMCmdObject::SetRefreshMask(RMCmdObject::RefreshAll);
    pile.FillPillarPanel(*m_scene);
    EXPECT_EQ(0u, shown());
}
} // namespace
