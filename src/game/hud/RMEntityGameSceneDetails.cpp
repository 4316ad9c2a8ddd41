// RMEntityGameScene: the selection details panel, the placement of floating boxes clear of the HUD panels, and the map-region label.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/objects/RMCmdObject.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapRegion.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"

#include <algorithm>

namespace
{
constexpr uint32_t AllPanels = 7;
constexpr uint32_t MinimapPanel = 1;
constexpr uint32_t DetailsPanel = 2;
constexpr uint32_t CommandPanel = 4;
constexpr uint32_t KindAny = 0;
// The windows of the details panel under "Items": hidden, and those with icons also disabled.
struct PanelWindow
{
    const char* name;
    bool disable;
};
constexpr PanelWindow DetailsWindows[] = {{"DetailsTitle", false},  {"GUIIcons", true},          {"GUIPortraitIcons", true},
                                          {"GUITitleIcons", true},  {"NearRightPillar", false},  {"MidRightPillar", false}};

void Hide(VX5EntityGUIWindow* window, bool disable)
{
    if (window == nullptr)
        return;
    window->SetVisible(false);
    if (disable)
        window->SetDisabled(true);
}
} // namespace

void RMEntityGameScene::UpdateGUI()
{
    panelsEnabled |= AllPanels;
    panelsShown = panelsWanted & panelsEnabled;
    VX5EntityGUIWindow* items = FindChild("Items", VX5EntityBaseType::ClassId, false);
    RMGame* game = Game();
    RMCmdObject* front = game != nullptr ? game->GetFirstSelectedOfKind(KindAny) : nullptr;
    if (front != nullptr)
    {
        if (front->GetID() != g_detailsObjectId)
        {
            // Another object: its portrait rows start at the top.
            g_detailsObjectId = front->GetID();
            m_portraitScrollShown = 0.0f;
            m_portraitScroll = 0.0f;
        }
        // A selected object asks for all three panels; one that wants fewer says so while it fills
        // them. The shown mask follows at once, or the panels would lag a refresh behind the selection.
        panelsWanted = AllPanels;
        front->FillPillarPanel(*this);
        panelsShown = panelsWanted & panelsEnabled;
    }
    else
    {
        g_detailsObjectId = 0;
        panelsEnabled &= ~(DetailsPanel | CommandPanel);
        panelsShown &= panelsEnabled;
        m_detailsTitle.Reset();
        m_portraitScrollShown = 0.0f;
        m_portraitScroll = 0.0f;
        // A layout without one of the panel's windows simply has less to hide.
        if (items != nullptr)
            for (const PanelWindow& window : DetailsWindows)
                Hide(items->FindChild(window.name, VX5EntityBaseType::ClassId, false), window.disable);
        for (const HudSlot slot : {HudScrollPortraitsDown, HudScrollPortraitsUp, HudIncreaseStockpile, HudDecreaseStockpile})
            Hide(m_hudWindows[slot], false);
        RMTradeRoute::HidePortraitPillars(*this);
        Hide(m_largePortrait, false);
        for (uint32_t slot = 0; slot < m_portraitSlotCount; ++slot)
            Hide(m_portraitSlots[slot].GetButton(), false);
        for (VX5EntityGUIPageLayout* text : m_statTexts)
            Hide(text, false);
    }
    RMEntityWorldScene::UpdateGUI();
}

VX5Vector RMEntityGameScene::FitBoxOnScreen(const VX5Vector& corner, float w, float h) const
{
    // A scene without the tooltip's background has nothing to keep clear of but the panels.
    const VX5EntityGUIWindow* tooltip = FindChild("TooltipBackground", VX5EntityBaseType::ClassId, false);
    const bool above = tooltip != nullptr && tooltip->IsVisible();
    return FitBox(corner, w, h, GetSize(), panelsShown, above ? &tooltip->GetPosition() : nullptr);
}

VX5Vector RMEntityGameScene::FitBox(const VX5Vector& corner, float w, float h, const VX5Vector& scene, uint32_t shown,
                                    const VX5Vector* tooltip)
{
    const float width = scene.x;
    const float height = scene.y;
    float x = corner.x > 0.0f ? corner.x : 0.0f;
    if (x > width - w)
        x = width - w;
    float y = corner.y > 0.0f ? corner.y : 0.0f;
    // Over the tooltip's background the box goes just above it, keeping its corrected x.
    if (tooltip != nullptr && tooltip->x < x + w && tooltip->y < y + h)
        return VX5Vector(x, tooltip->y - h);
    if (y <= BandTop - h)
        return VX5Vector(x, y);
    const float rightEdge = width - RightPanelWidth;
    if ((x < LeftPanelRight && (shown & MinimapPanel) != 0) ||
        (x + w > LeftPanelRight && x < rightEdge && (shown & DetailsPanel) != 0) ||
        (x + w > rightEdge && (shown & CommandPanel) != 0))
        return VX5Vector(x, BandTop - h);
    return VX5Vector(x, std::min(y, height - h));
}

void RMEntityGameScene::UpdateMapRegion()
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    const VX5Vector centre = GetScreenCentreMapPos();
    m_mapRegionTimer += game->GetGameTime().GetFrameTime() / 1000.0f;
    if (!(m_mapRegionTimer > 1.0f))
        return;
    m_mapRegionTimer = 0.0f;
    const RMMapRegion* region = game->FindFirstAnswering(centre);
    if (region == m_shownMapRegion)
        return;
    VX5EntityGUIWindow* items = FindChild("Items", VX5EntityBaseType::ClassId, false);
    if (VX5EntityGUIPageLayout* label = items != nullptr ? items->FindPageLayout("MapRegion", false) : nullptr)
    {
        VX5XMLTree& document = label->GetDocument();
        document.Clear();
        if (region != nullptr && region->showName)
            document.AddChild(new VX5XMLCData(VX5WidenBytes(region->name)));
        label->InvalidateText();
    }
    m_shownMapRegion = region;
}
