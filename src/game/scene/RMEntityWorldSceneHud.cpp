// RMEntityWorldScene: the HUD frame and panels, the minimap area and jump, the compass strip and the
// season wheel.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/camera/CameraLogic.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntitySpriteMesh.h"
#include "vx5/3d/VX5EntitySpriteMeshType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUIElementType.h"
#include "vx5/GUI/VX5EntityGUISprite.h"
#include "vx5/GUI/VX5EntityGUISpriteType.h"
#include "vx5/VX5Profiler.h"

#include <cmath>

namespace
{
// Drives the HUD of the world view: it shows or hides the panels, fits the frame strips around
// them, turns the season wheel and compass, and relates the minimap to the map. The panels are
// bits in panelsShown (1 left, 2 details, 4 commands), which UpdateGUI reads for the windows and
// the top strips. GetMiniMapArea gives the map rectangle that both ViewRectToMiniMap and
// MiniMapJump start from, so a change there moves both. HUD windows are looked up by name under
// "Items" on each call, and a missing one is skipped or ends the call early.
constexpr float Pi = 3.1415927f;
// The HUD frame's measures in scene units.
constexpr float FrameBottomY = 0.9875f;
constexpr float FrameTopY = 0.8f;
constexpr float FrameHeight = 0.0125f;
constexpr float LeftPanelWidth = 0.2359375f;
constexpr float RightPanelWidth = 0.2109375f;
constexpr float DetailsLeft = 0.2078125f;
constexpr float TextureExtentScale = 1.16f;
constexpr float TextureExtentHeight = 0.058f;

// The plain HUD windows and the shown bits that show each.
struct PanelWindow
{
    const char* name;
    uint32_t bits;
};
// A window shows when it shares at least one bit with panelsShown: LeftPillar has 3 (1 | 2), so it
// stays up while either the left or the details panel is shown.
constexpr PanelWindow PanelWindows[] = {
    {"LeftPillar", 3},    {"RightPillar", 6},          {"FarLeftPillar", 1},  {"MiniMap", 1},
    {"MiniMapIcons", 1},  {"GUIDetailsBackground", 2}, {"FarRightPillar", 4}, {"GUICommandsBackground", 4},
};

// A frame strip: visible, placed, and its texture repeated along its length at a fixed scale.
void PlaceStrip(VX5EntityGUIWindow* strip, bool visible, float x, float y, float width)
{
    if (strip == nullptr)
        return;
    strip->SetVisible(visible);
    // A hidden strip keeps its old rectangle and texture extent, so the negative width that
    // UpdateGUI uses for hiding never reaches SetRect.
    if (!visible)
        return;
    strip->SetRect(x, y, width, FrameHeight);
    auto* sprite = dynamic_cast<VX5EntityGUISprite*>(strip);
    VX5EntitySpriteMesh* mesh = sprite != nullptr ? sprite->GetMesh() : nullptr;
    auto* type = mesh != nullptr ? dynamic_cast<VX5EntitySpriteMeshType*>(mesh->GetMeshType()) : nullptr;
    if (type == nullptr)
        return;
    // The extent grows with the width, so the pattern is not stretched: a strip 0.5 wide gets
    // 0.58, one twice as wide gets 1.16. It is set on the mesh's type, so anything else using that
    // type would get it too.
    const float extent[2] = {TextureExtentScale * width, TextureExtentHeight};
    type->SetFloatPairProperty(VX5EntitySpriteMeshType::PropertyTextureBottomRight, extent);
    type->CacheShaderResources(false, nullptr);
}

// The element of that name in the HUD; null when missing or not an element.
VX5EntityGUIElement* FindElement(VX5EntityGUIWindow& items, const char* name)
{
    return dynamic_cast<VX5EntityGUIElement*>(items.FindChild(name, VX5EntityGUIElementType::ClassId, false));
}
} // namespace

void RMEntityWorldScene::UpdateGUI()
{
    const VX5ProfilerScope section("RMEntityWorldScene::UpdateGUI", __LINE__);
    // Recomputes bit 1 alone and keeps the others: from panelsShown 7, with bit 1 missing in
    // panelsWanted, the result is 6. This must come before the windows and strips below read
    // panelsShown.
    panelsShown = (panelsShown & ~1u) | (panelsEnabled & panelsWanted & 1u);
    VX5EntityGUIWindow* items = FindChild("Items", VX5EntityBaseType::ClassId, false);
    if (items == nullptr)
        return;
    for (const PanelWindow& panel : PanelWindows)
        if (VX5EntityGUIWindow* window = items->FindChild(panel.name, VX5EntityBaseType::ClassId, false))
            window->SetVisible((panelsShown & panel.bits) != 0);
    const float width = GetSize().x;
    VX5EntityGUIWindow* bottom = items->FindChild("FrameBottom", VX5EntityGUISpriteType::ClassId, false);
    // The bottom strip stays visible and follows panelsWanted, not panelsShown: full width once
    // details or commands are wanted, else just the left panel's width.
    PlaceStrip(bottom, true, 0.0f, FrameBottomY, (panelsWanted & 6u) != 0 ? width : LeftPanelWidth);

    VX5EntityGUIWindow* topLeft = items->FindChild("FrameTopLeft", VX5EntityGUISpriteType::ClassId, false);
    VX5EntityGUIWindow* topRight = items->FindChild("FrameTopRight", VX5EntityGUISpriteType::ClassId, false);
    if (topLeft == nullptr || topRight == nullptr)
        return;
    // (x, width) of each top frame; a negative width hides it.
    float leftX = 0.0f;
    float leftWidth = -1.0f;
    float rightX = 0.0f;
    float rightWidth = -1.0f;
    const uint32_t shown = panelsShown;
    const bool left = (shown & 1u) != 0;
    const bool details = (shown & 2u) != 0;
    const bool commands = (shown & 4u) != 0;
    if (shown == 7)
        leftWidth = width;
    else if (shown == 2)
    {
        // Starts at the details panel's left edge. 0.390625 is DetailsLeft plus 0.1828125, so the
        // strip ends at width - 0.1828125, the same right end as when the left panel is shown
        // beside the details.
        leftX = DetailsLeft;
        leftWidth = width - 0.390625f;
    }
    else if (shown == 0)
    {
    }
    else if (left && details && commands)
    {
        leftWidth = width - 0.196875f;
        rightX = DetailsLeft;
        rightWidth = width - LeftPanelWidth;
    }
    else if (left && !details && !commands)
        leftWidth = LeftPanelWidth;
    else if (left && details)
        leftWidth = width - 0.1828125f;
    else if (left && commands)
    {
        // Left and commands without details leave the middle open, so two strips are needed: one
        // from 0 to 0.2359375, the other over the last 0.2109375 up to the right edge.
        leftWidth = LeftPanelWidth;
        rightX = width - RightPanelWidth;
        rightWidth = RightPanelWidth;
    }
    else if (details && commands)
    {
        rightX = DetailsLeft;
        rightWidth = width - LeftPanelWidth;
    }
    else if (commands)
    {
        rightX = width - RightPanelWidth;
        rightWidth = RightPanelWidth;
    }
    PlaceStrip(topLeft, leftWidth >= 0.0f, leftX, FrameTopY, leftWidth);
    PlaceStrip(topRight, rightWidth >= 0.0f, rightX, FrameTopY, rightWidth);
}

// Fills out with minimum x, minimum y, maximum x and maximum y of the map bounds, widened by the
// margin and then by whatever the minimap's aspect needs. The bounds are never cropped; the
// shorter direction grows evenly about its middle.
void RMEntityWorldScene::GetMiniMapArea(float out[4]) const
{
    const RMGame* game = GetGame();
    const VX5Vector minimum = game != nullptr ? game->GetMapBoundsMinimum() : VX5Vector();
    const VX5Vector maximum = game != nullptr ? game->GetMapBoundsMaximum() : VX5Vector();
    out[0] = minimum.x - MiniMapBoundsMargin;
    out[1] = minimum.y - MiniMapBoundsMargin;
    out[2] = maximum.x + MiniMapBoundsMargin;
    out[3] = maximum.y + MiniMapBoundsMargin;
    const float w = out[2] - out[0];
    const float h = out[3] - out[1];
    // Too wide for the aspect, so y grows. If the aspect were 2, an area 400 by 100 would become
    // 400 by 200, with 50 added on either side; the other branch widens x in the same way.
    if (w / h >= MiniMapAspect)
    {
        const float middle = 0.5f * (out[1] + out[3]);
        const float half = 0.5f * (w / MiniMapAspect);
        out[1] = middle - half;
        out[3] = middle + half;
    }
    else
    {
        const float middle = 0.5f * (out[0] + out[2]);
        const float half = 0.5f * (h / MiniMapInverseAspect);
        out[0] = middle - half;
        out[2] = middle + half;
    }
}

void RMEntityWorldScene::ViewRectToMiniMap(float out[4]) const
{
    float area[4];
    GetMiniMapArea(area);
    const VX5Vector corner = MiniMapPixelsToMap(area[0], area[1]);
    out[0] = corner.x;
    out[1] = corner.y;
    // Scales the extent by the same factors as MiniMapPixelsToMap, which amounts to converting the
    // far corner too. The two must change together, or the rectangle's size no longer fits its
    // corner.
    out[2] = corner.x + (area[2] - area[0]) / MiniMapAreaWidth;
    out[3] = corner.y + (area[3] - area[1]) * MiniMapInverseAspect / MiniMapAreaHeight;
}

// Maps x from MiniMapAreaLeft to 0 and from one MiniMapAreaWidth further to 1. y runs from 0 to
// MiniMapInverseAspect rather than to 1, which keeps the minimap's proportions. Values outside the
// area are not clamped.
VX5Vector RMEntityWorldScene::MiniMapPixelsToMap(float x, float y)
{
    return VX5Vector((x - MiniMapAreaLeft) / MiniMapAreaWidth,
                     (y - MiniMapAreaTop) * MiniMapInverseAspect / MiniMapAreaHeight);
}

// Turns the cursor's place in the MiniMap window into a map point and sends the strategy camera
// there, keeping its current zoom and angle.
void RMEntityWorldScene::MiniMapJump(bool instant)
{
    VX5EntityGUIWindow* items = FindChild("Items", VX5EntityBaseType::ClassId, false);
    VX5EntityGUIElement* miniMap = items != nullptr ? FindElement(*items, "MiniMap") : nullptr;
    RMApp* application = GetApp();
    RMGame* game = GetGame();
    if (miniMap == nullptr || application == nullptr || game == nullptr)
        return;
    const VX5Vector p = miniMap->ScreenToLocal(application->GetCursorManager().GetCursorPosition());
    const VX5Vector size = miniMap->GetSize();
    // Guards the divisions below against a window that has no size yet.
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    const float a = p.x / size.x;
    const float b = p.y / size.y;
    float area[4];
    GetMiniMapArea(area);
    // Plain interpolation across the area: a = 0.25 over x from 0 to 400 gives 100. Since a and b
    // are not clamped, a cursor outside the window gives a target outside the area.
    const VX5Vector target(area[0] + (area[2] - area[0]) * a, area[1] + (area[3] - area[1]) * b);
    CameraLogic& camera = game->GetStrategyCamera();
    camera.JumpTo(this, target, !instant, camera.GetZoom(), camera.GetAngle());
}

// Maps the view's heading to a texture offset, one full turn being 1; the vertical part of the
// direction is ignored. Looking along +z gives heading 0, f 0.5 and offset 0.25; along +x gives 90
// degrees, f 0.75 and offset 0.5. Results lie between -0.25 and 0.75.
float RMEntityWorldScene::CompassOffset(const VX5Vector3D& viewDirection)
{
    float x = viewDirection.x;
    float z = viewDirection.z;
    const float length = std::sqrt(x * x + z * z);
    // A view straight up or down has no heading; x and z stay 0, atan2 returns 0 and the offset is
    // 0.25.
    if (length > 0.0f)
    {
        x /= length;
        z /= length;
    }
    const float heading = std::atan2(x, z);
    const float f = (heading * 180.0f / Pi + 180.0f) / 360.0f;
    return f - 0.25f;
}

void RMEntityWorldScene::UpdateCompassAndSeason()
{
    VX5EntityGUIWindow* items = FindChild("Items", VX5EntityBaseType::ClassId, false);
    if (items == nullptr)
        return;
    RMGame* game = GetGame();
    if (VX5EntityGUIElement* wheel = FindElement(*items, "SeasonWheel"))
    {
        const VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
        const float season = terrain != nullptr ? terrain->GetSeasonTime() : 0.0f;
        // One unit of season time is a quarter turn, so 1 gives about 1.57 radians and 4 a full
        // circle. Without terrain the wheel rests at 0.
        wheel->SetRotation(season * 0.25f * Pi * 2.0f);
    }
    VX5EntityGUIElement* strip = FindElement(*items, "CompassStrip");
    auto* sprite = dynamic_cast<VX5EntityGUISprite*>(strip);
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    // The sprite test must stay first: the cast of a null strip is null too, so it also guards the
    // strip->GetType() calls after it.
    if (sprite == nullptr || strip->GetType() == nullptr || !strip->GetType()->IsKindOf(VX5EntityGUISpriteType::ClassId) ||
        sprite->GetMesh() == nullptr || camera == nullptr)
        return;
    if (auto* offset = dynamic_cast<VX5ShaderVectorParam*>(
            VX5ShaderManager::RegisterParam("TextureOffset", VX5ShaderParamType::Vector, strip->GetParams())))
        offset->AccessValue() = {0.25f, 1.0f, CompassOffset(camera->GetDirection()), 0.0f};
}
