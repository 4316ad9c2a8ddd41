// RMPillarWindows: the right-hand pillar windows that an object's pillar panel hides before it fills the panel anew.
#include "game/objects/RMPillarWindows.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/settlements/RMTradeRoute.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"

void RMHideRightPillars(RMEntityGameScene& scene)
{
    // Found by name whatever their window class, as the holdings' panels find them.
    VX5EntityGUIWindow* items = scene.FindChild("Items", VX5EntityBaseType::ClassId, false);
    for (const char* name : {"NearRightPillar", "MidRightPillar"})
        if (VX5EntityGUIWindow* pillar =
                items != nullptr ? items->FindChild(name, VX5EntityBaseType::ClassId, false) : nullptr)
            pillar->SetVisible(false);
    for (const auto slot : {RMEntityGameScene::HudIncreaseStockpile, RMEntityGameScene::HudDecreaseStockpile})
        if (VX5EntityGUIWindow* button = scene.GetHudWindow(slot))
            button->SetVisible(false);
    RMTradeRoute::HidePortraitPillars(scene);
}
