// RMCity: its context command, the band of its unrest, its pillar and details panels, the scroll of its portrait strip and the point where the HUD puts its banner.
#include "game/settlements/RMCity.h"

#include "game/brigades/RMBrigade.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMPortraitStrip.h"
#include "game/objects/RMScreenBox.h"
#include "game/objects/RMStatusIconGroup.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityBaseType.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The bottom bar: the widths of the panels beside the portrait strip.
constexpr double RightPanel = 0.196875;
constexpr double StockColumn = 0.121875;
constexpr double PillarGap = 0.0140625;
constexpr double Gap = 0.00625;
constexpr double PortraitWidth = 0.41093746;
// The scroll leaves a further margin and counts this many portraits per unit of length.
constexpr double ScrollMargin = 0.0125;
constexpr double PortraitsPerUnit = 16.0;

// The banner's points: how far ahead along the view at strategic zoom, how high over the
// miniature, and how many wall points at most.
constexpr float StrategicZoom = 0.5f;
constexpr float AheadStep = 3.0f;
constexpr float MarkerRaise = 6.0f;
constexpr float WallRaise = 1.0f;
constexpr size_t MostWallPoints = 50;

constexpr uint32_t AnyClass = VX5EntityBaseType::ClassId;

// The place in the table is the band number, so rows must stay in order of rising unrest.
struct UnrestBand
{
    // Key of the text that GetUnrestStatus looks up with GameText.
    const char* entry;
    const wchar_t* colour;
};
// By band 0 (calm) to 4.
constexpr UnrestBand UnrestBands[] = {
    {"Formatting::CityUnrestDescNone", L"#fff"},     {"Formatting::CityUnrestDescLow", L"#ff0"},
    {"Formatting::CityUnrestDescMedium", L"#fa0"},   {"Formatting::CityUnrestDescHigh", L"#f50"},
    {"Formatting::CityUnrestDescCritical", L"#f00"},
};
} // namespace

void RMCity::AddContextCommands(ContextCommandRecord& out, uint32_t& flag)
{
    // The flag is cleared on each call, whatever the caller had in it; the trade route offer is
    // the only command added here.
    flag = 0;
    RMOfferTradeRoute(*this, out);
}

void RMCity::GetUnrestStatus(std::wstring& text, std::wstring& colour) const
{
    // The band grades unrest against the rule constant for the rebel delay. It is forced back to
    // calm when income does not exceed garrison or when the city is marked not to rebel, so high
    // unrest alone doesn't bring up a warning.
    uint32_t band = GradeRatio(unrest, RMTradeRouteSupport::RuleConstant("constcityrebeldelay"), 1.0f);
    if (GetIncome() <= garrison || GetDontRebel())
        band = 0;
    text = GameText(UnrestBands[band].entry);
    colour = UnrestBands[band].colour;
}

// FillPillarPanel and FillDetailsPanel both take the length from here, which keeps the portraits
// and the status icons fitted to the same strip.
float RMCity::PortraitStripLength(float sceneWidth)
{
    return RMPortraitStrip::Length(sceneWidth, true);
}

uint32_t RMCity::PortraitsPerRow(float sceneWidth)
{
    // What the panels, gaps and margin leave of the width, at 16 portraits per unit. A scene 1.5
    // wide leaves about 0.7375, which gives 11.8 and so 11 portraits. A scene about 0.76 wide or
    // narrower gives 0, which callers must handle before dividing.
    const double length =
        static_cast<double>(sceneWidth) - RightPanel - StockColumn - PillarGap - Gap - PortraitWidth - ScrollMargin;
    const float portraits = std::floor(static_cast<float>(length * PortraitsPerUnit));
    return portraits > 0.0f ? static_cast<uint32_t>(portraits) : 0u;
}

void RMCity::FillPillarPanel(RMEntityGameScene& scene)
{
    // Switching the pillars over is done only on a full refresh, hence the comparison with the
    // whole mask; the portraits below need only their own bit.
    if (GetRefreshMask() == RefreshAll)
    {
        VX5EntityGUIWindow* items = scene.FindChild("Items", AnyClass, false);
        if (items != nullptr)
        {
            if (VX5EntityGUIWindow* near = items->FindChild("NearRightPillar", AnyClass, false))
                near->SetVisible(false);
            if (VX5EntityGUIWindow* mid = items->FindChild("MidRightPillar", AnyClass, false))
                mid->SetVisible(true);
        }
        RMTradeRoute::HidePortraitPillars(scene);
    }
    if ((GetRefreshMask() & RefreshPortraits) != 0)
    {
        // panelBrigades is a member because ScrollPortraitsTo later counts positions in it. It is
        // renewed only with the portraits, so the scroll follows the order last put on the panel.
        GetSortedContents(panelBrigades);
        std::list<Link> shown;
        // Links whose brigade is gone are left out of the list handed to the panel.
        for (const BrigadeLink& entry : panelBrigades)
            if (RMBrigade* brigade = entry.Get())
                shown.push_back(brigade->GetGameListLink());
        FillPortraitPanel(scene, RMPortraitStrip::Corner, PortraitStripLength(scene.GetSize().x), 1, shown, 1);
    }
    FillDetailsPanel(scene);
}

void RMCity::FillDetailsPanel(RMEntityGameScene& scene)
{
    // The common panel is filled first and the city's status icons are then added to it.
    RMCmdObject::FillDetailsPanel(scene);
    RMFillStatusIconGroup(*this, scene, StatusLineCount, PortraitStripLength(scene.GetSize().x));
}

void RMCity::ScrollPortraitsTo(uint32_t brigadeId)
{
    RMGame* game = GetGame();
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    if (scene == nullptr)
        return;
    // A strip too narrow for one portrait still shows one a row.
    const uint32_t perRow = std::max(PortraitsPerRow(scene->GetSize().x), 1u);
    // Counts the entries before the brigade. An id that isn't in the list leaves the position at
    // the list's length.
    uint32_t position = 0;
    for (const BrigadeLink& entry : panelBrigades)
    {
        const RMBrigade* brigade = entry.Get();
        if (brigade != nullptr && brigade->GetID() == brigadeId)
            break;
        ++position;
    }
    // The scroll is a whole row: with 11 a row, position 10 is in row 0 and position 12 in row 1.
    scene->SetPortraitScroll(std::floor(static_cast<float>(position) / static_cast<float>(perRow)));
}

void RMCity::GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow& window, bool below, bool clamp,
                             const VX5Vector& boxSize, VX5Vector* ownPoint) const
{
    // Zeroed first, so a caller gets the zero vector when there is no view to project with;
    // ownPoint is not written on that path.
    out = VX5Vector();
    const RMGame* game = GetGame();
    RMAnchorView view;
    if (!RMGetAnchorView(game, view))
        return;
    const RMEntityGameScene* scene = game->GetGameScene();
    const float zoom = scene != nullptr ? scene->GetStrategyMapBlend() : 0.0f;
    std::vector<VX5Vector3D> points;
    if (zoom >= StrategicZoom)
    {
        // One point on the strategic map, 3 units ahead along the view for a banner above and 3
        // units back for one below. The map's y is the world's x and the map's x the world's z,
        // with height between them.
        const VX5Vector& ahead = view.ahead;
        const float side = below ? -AheadStep : AheadStep;
        const float height = below ? 0.0f : ComputeLoadFactor() + MarkerRaise;
        points.emplace_back(anchor.y + side * ahead.y, height, anchor.x + side * ahead.x);
    }
    else
    {
        // Closer in, the wall points themselves are handed over, so the banner is placed by the
        // outline of the city. Only the first 50 count, and a city without wall points passes an
        // empty list.
        const size_t count = std::min(wallPoints.size(), MostWallPoints);
        points.reserve(count);
        for (size_t k = 0; k < count; ++k)
        {
            const WallPoint& point = wallPoints[k];
            points.emplace_back(anchor.y + point.y, point.height + (below ? 0.0f : WallRaise), anchor.x + point.x);
        }
    }
    RMPlaceScreenAnchor(points, view.viewProjection, window, below, clamp, boxSize, out, ownPoint);
}
