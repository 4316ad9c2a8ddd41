// RMMiniMap: the minimap's shader offsets, alert icons and camera marker.
#include "game/hud/RMMiniMap.h"

#include "game/app/RMApp.h"
#include "game/hud/RMAlertManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMWindowColour.h"
#include "game/objects/RMCmdObject.h"
#include "game/scene/RMVectorMap.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5ShaderParamList.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "vx5/VX5Profiler.h"

#include <algorithm>
#include <cmath>

namespace
{
// Refreshes the minimap from the scene's current area: the shown world rectangle is stored first,
// then turned into a rectangle of the map picture and one of the fog texture for the shader. Alert
// icons and the camera marker follow, both placed through the same picture rectangle, so they stay
// aligned with the picture beneath. The static helpers hold the arithmetic and keep no state; the
// stored rectangle is the only thing that outlives a refresh, and the alert icons are filtered
// against it.
constexpr float DegreesPerRadian = 57.295776f;
constexpr float MarkerTurn = 90.0f;
// The camera marker's block of 2 x 2 cells at column 6, row 1, inset as the icons are.
const VX5Vector MarkerOrigin(385.0f / 1024.0f, 65.0f / 1024.0f);
// The sample runs from texel 385 to 509 across, inside the block's 384 to 512, so neighbouring
// cells don't bleed in.
constexpr float MarkerSample = 124.0f / 1024.0f;
constexpr std::array<float, 4> White{1.0f, 1.0f, 1.0f, 1.0f};
// The kinds drawn from the bottom up: enemies, then supplies, then fights on top.
constexpr std::array<uint32_t, 3> DrawOrder{RMAlertManager::EnemyLight, RMAlertManager::SupplyLight,
                                            RMAlertManager::CombatLight};
// The outer index is the alert kind's own value, not its place in DrawOrder, so the rows must
// follow the kinds' numbering.
constexpr std::array<std::array<std::array<uint32_t, 2>, 3>, RMAlertManager::LightCount> Cells{{
    {{{7, 3}, {8, 3}, {9, 3}}},
    {{{8, 1}, {8, 2}, {9, 2}}},
    {{{10, 3}, {11, 3}, {12, 3}}},
}};

// The part of the strategy-map picture a world point lies on.
VX5Vector ImagePoint(const VX5Vector& world)
{
    return RMEntityWorldScene::MiniMapPixelsToMap(world.x, world.y);
}
} // namespace

VX5Vector RMMiniMap::FogTexel(const VX5Vector& world)
{
    // The scale divides, so 1.44 is world units per texel: x = 288 gives 200 - 108 = texel 92.
    return VX5Vector(world.x / FogTexelSize - FogOriginX, world.y / FogTexelSize - FogOriginZ);
}

std::array<uint32_t, 2> RMMiniMap::IconCell(uint32_t kind, uint32_t objectId)
{
    // The remainder picks one of three pictures and keeps it the same for an object in every
    // frame: id 7 takes entry 1. A kind outside the table throws std::out_of_range.
    return Cells.at(kind)[objectId % 3];
}

VX5Vector RMMiniMap::PanelPoint(const VX5Vector& image, const std::array<float, 4>& imageRect)
{
    // Scales linearly without clamping: a point halfway across the image rectangle lands at x =
    // 0.0078125 + 0.103125 = 0.1109375, and one outside it lands outside the panel. The rectangle
    // must have a width and height other than zero.
    const auto& [s0, t0, s1, t1] = imageRect;
    return VX5Vector(PanelLeft + (image.x - s0) / (s1 - s0) * PanelWidth,
                     PanelTop + (image.y - t0) / (t1 - t0) * PanelHeight);
}

bool RMMiniMap::MarkerSize(float viewWidth, float rectWidth, float& size)
{
    if (rectWidth <= 0.0f)
        return false;
    const float r = viewWidth / rectWidth;
    // Written as a negation so that a NaN ratio is refused too; size is then left untouched.
    if (!(r < 1.0f))
        return false;
    // A view 50 wide in a rectangle of 200 gives 0.25 * 0.20625 = 0.0515625; a view of 10 would
    // give 0.05 and is raised to 0.1, so 0.020625.
    size = std::max(r, SmallestMarker) * PanelWidth;
    return true;
}

float RMMiniMap::MarkerRotation(const VX5Vector3D& direction)
{
    // With x as the first argument the angle is measured from +z towards +x: a camera looking
    // along +z gives 90 degrees, one along +x gives 180.
    return std::atan2(direction.x, direction.z) * DegreesPerRadian + MarkerTurn;
}

void RMMiniMap::Update(RMEntityGameScene& scene)
{
    const VX5ProfilerScope profile("RMEntityGameScene::UpdateMiniMap", __LINE__);
    // Cleared before the early returns, so a hidden panel leaves no rectangle from an earlier
    // frame.
    m_rect = {};
    if ((scene.GetPanelsShown() & 1u) == 0)
        return;
    VX5EntityGUIWindow* items = scene.FindChild("Items", VX5EntityBaseType::ClassId, false);
    if (items == nullptr)
        return;
    auto* icons = dynamic_cast<VX5EntityGUISpriteGroup*>(items->FindChild("MiniMapIcons", VX5EntityBaseType::ClassId, false));
    auto* picture = dynamic_cast<VX5EntityGUIElement*>(items->FindChild("MiniMap", VX5EntityBaseType::ClassId, false));

    float area[4];
    scene.GetMiniMapArea(area);
    m_rect = {area[0], area[1], area[2], area[3]};
    const VX5Vector fog0 = FogTexel(VX5Vector(area[0], area[1]));
    const VX5Vector fog1 = FogTexel(VX5Vector(area[2], area[3]));
    float image[4];
    scene.ViewRectToMiniMap(image);
    const std::array<float, 4> imageRect{image[0], image[1], image[2], image[3]};

    if (picture != nullptr)
    {
        const RMGame* game = scene.GetApplication() != nullptr ? scene.GetApplication()->GetGame() : nullptr;
        const RMVectorMap* map = game != nullptr ? game->GetVectorMap() : nullptr;
        if (VX5TextureResource* fog = map != nullptr ? map->GetFogOverlay() : nullptr)
        {
            const auto* shown = dynamic_cast<const VX5ShaderTextureParam*>(picture->GetParams().Find("TexFog"));
            // Bound only when the texture differs from the one shown, so a reference is added once
            // per change and not once a frame.
            if (shown == nullptr || shown->GetTexture() != fog)
            {
                fog->AddRef();
                picture->SetTextureParam("TexFog", fog);
            }
        }
        // Both vectors carry the extent first and the origin second; the fog's are divided by the
        // texture size to turn texels into fractions.
        RMSetElementVector(picture, "TextureOffset", {image[2] - image[0], image[3] - image[1], image[0], image[1]});
        RMSetElementVector(picture, "ControlOffset",
                           {(fog1.x - fog0.x) / FogTextureSize, (fog1.y - fog0.y) / FogTextureSize,
                            fog0.x / FogTextureSize, fog0.y / FogTextureSize});
    }
    if (icons == nullptr)
        return;
    icons->SetClipRect(VX5FloatRect(PanelLeft, PanelTop, PanelLeft + PanelWidth, PanelTop + PanelHeight));
    // The group is rebuilt on each refresh, so icons of ended alerts don't linger.
    icons->Clear();
    AddAlertIcons(*icons, scene.GetAlertManager(), imageRect);

    // Without a camera there is no view to mark.
    const RMGame* game = scene.GetApplication() != nullptr ? scene.GetApplication()->GetGame() : nullptr;
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    float size = 0.0f;
    // The marker goes in after the alert icons and so lies above them. Its size compares two world
    // widths, the view's and the rectangle's.
    if (camera != nullptr && MarkerSize(scene.GetScreenRowWidth(0.0f, 0.5f), area[2] - area[0], size))
    {
        const float rotation = MarkerRotation(camera->GetDirection());
        const VX5Vector centre = PanelPoint(ImagePoint(scene.GetScreenCentreMapPos()), imageRect);
        // Sprites are placed by their corner, so half the size is taken off the centre.
        icons->AddSprite(VX5Vector(centre.x - 0.5f * size, centre.y - 0.5f * size), size, size, MarkerOrigin,
                         MarkerSample, MarkerSample, rotation, MarkerTint);
    }
    icons->Cache();
}

void RMMiniMap::AddAlertIcons(VX5EntityGUISpriteGroup& icons, const RMAlertManager& alerts,
                              const std::array<float, 4>& imageRect)
{
    const float half = 0.5f * IconSize;
    for (uint32_t kind : DrawOrder)
        for (const auto& [id, alert] : alerts.GetTracked(kind))
        {
            // A tracked alert may outlast its object, so the handle is tested before it is
            // followed.
            if (!alert.object.IsValid())
                continue;
            VX5Vector world;
            alert.object.Get()->GetPosition(world);
            // The y of a map position is compared with the rectangle's z bounds. The comparisons
            // are strict: an object exactly on the border gets no icon.
            if (!(m_rect[0] < world.x && world.x < m_rect[2] && m_rect[1] < world.y && world.y < m_rect[3]))
                continue;
            const VX5Vector point = PanelPoint(ImagePoint(world), imageRect);
            const auto [column, row] = IconCell(kind, id);
            // Cell (7, 3) starts at 7/16 + 1/1024 = 449/1024 across and 193/1024 down.
            const VX5Vector cell(static_cast<float>(column) * CellSize + CellInset,
                                 static_cast<float>(row) * CellSize + CellInset);
            icons.AddSprite(VX5Vector(point.x - half, point.y - half), IconSize, IconSize, cell, CellSample,
                            CellSample, 0.0f, White);
        }
}
