// RMEntityWorldScene: the hover highlight under the pointer and the drag-box selection.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/camera/CameraLogic.h"
#include "game/objects/RMCmdObject.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMScreenBox.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMFormationManager.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/2d/VX5GeometryTests.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Profiler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr float Infinity = std::numeric_limits<float>::infinity();
// The rank of a hit on a formation's ground rectangle; an exact hit ranks 0.
constexpr float FormationHitRank = 9e9f;
// Below this camera altitude brigades are picked by their units on screen.
constexpr float UnitPickAltitude = 20.0f;
constexpr float StrategicNearSquared = 900.0f;
// Drag selection needs a zoom position below this; from StrategyListingZoomLimit on, a frame
// without a drag box highlights nothing either.
constexpr float DragZoomLimit = 180.0f;
constexpr float DragWindowMinimum = 0.01f;
constexpr uint32_t BoxCornerCapacity = 500;
constexpr uint32_t BoxCornersFull = 498;
constexpr float BrigadeViewMargin = 10.0f;
constexpr float BuildingViewMargin = 2.0f;
// A building is tested when the pointer's squared distance to it, less this, is at most the reach.
constexpr float BuildingNearSlack = 2.0f;
constexpr float BuildingNearSquared = 500.0f;
// How near a besieger's siege path the pointer must come, while own brigades are dragged, to
// take the building or the city besieged (squared).
constexpr float BuildingSiegeReachSquared = 0.25f;
constexpr float CitySiegeReachSquared = 0.0625f;
constexpr float PileSlack = 0.25f;
constexpr float PileAltitudeShare = 0.2f;
// A trade route is taken when one of its path's segments passes nearer than this to the pointer (squared).
constexpr float RouteReachSquared = 0.0625f;
constexpr const char* PlotRouteCommand = "CreateTradeRoute";

// Map points are (u, v) = (world z, world x).
VX5Vector MapOf(const VX5Vector3D& world) { return VX5Vector(world.z, world.x); }

float DistanceToSegment(const VX5Vector& p, const VX5Vector& a, const VX5Vector& b)
{
    const VX5Vector ab(b.x - a.x, b.y - a.y);
    const float length = ab.x * ab.x + ab.y * ab.y;
    float t = length > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::sqrt(VX5Vector::DistanceSquared(p, VX5Vector(a.x + t * ab.x, a.y + t * ab.y)));
}

// 0 inside the polygon, else the distance to its nearest edge.
float DistanceOutside(const VX5Vector& p, VX5StaticPoly& polygon)
{
    const uint32_t count = polygon.GetCount();
    const VX5Vector* points = polygon.GetPoints();
    if (count == 0 || VX5PointInPolygon(p, points, count))
        return 0.0f;
    float best = Infinity;
    for (uint32_t i = 0; i < count; ++i)
        best = std::min(best, DistanceToSegment(p, points[i], points[(i + 1) % count]));
    return best;
}

bool IsVisibleToPlayer(const RMCmdObject& object) { return object.discovered != 0 && object.fogHidden == 0; }

// Listed by the scene's visible pass this frame (in the 3-D view or on the strategy map).
bool IsListed(const RMWorldObject& object)
{
    return object.viewState == 1 || object.viewState == 2;
}

// A building is offered as itself when it stands alone and is listed and discovered; one held by
// an owner (a city's cluster) only in the 3-D view, while the owner is listed and seen.
bool IsBuildingEligible(const RMEntityBuilding& building, bool strategic)
{
    const RMCmdObject* owner = building.containerLink.IsValid() ? building.containerLink.Get() : nullptr;
    if (owner != nullptr)
        return !strategic && IsListed(*owner) && IsVisibleToPlayer(*owner);
    return IsListed(building) && building.discovered != 0;
}

// Whether the siege path of one of the brigades besieging the holding passes within the reach
// (squared) of the point.
bool SiegePathPassesNear(const RMCmdObject& holding, const VX5Vector& point, float reachSquared)
{
    for (const RMCmdObject::Link& link : holding.contents)
    {
        const auto* brigade = link.IsValid() ? dynamic_cast<const RMBrigade*>(link.Get()) : nullptr;
        float offset = 0.0f;
        if (brigade != nullptr && brigade->frontLine != nullptr &&
            brigade->frontLine->ClosestPointOnChain(point, offset, nullptr) < reachSquared)
            return true;
    }
    return false;
}

// A selected brigade shows its target formation while its leader (itself outside a group) is
// besieging, has no order, or is moving to a set point.
bool ShowsTargetFormation(const RMBrigade& brigade)
{
    if (!brigade.IsSelected())
        return false;
    const RMBrigade* leader = brigade.GetGroupLeader(0);
    if (leader == nullptr)
        leader = &brigade;
    const RMEntityCommand* order = leader->currentCommand;
    if (leader->frontLine != nullptr || order == nullptr)
        return true;
    const VX5Vector target = order->GetTargetPoint();
    return order->GetCommand() == RMEntityCommandType::CommandMove && (target.x != 0.0f || target.y != 0.0f);
}

// What the frame's tests share: the camera, the cursor and the view.
struct PickView
{
    const VX5Camera* camera = nullptr;
    RMScreenBox::Axes axes;
    VX5Vector cursor;
    VX5Vector mouse;
    float altitude = 0.0f;
    bool strategic = false;
};

// The nearest unit of the brigade whose small upright box holds the cursor; false for none.
bool HitTestUnitsOnScreen(const RMBrigade& brigade, const RMGame& game, const PickView& view, float& depth)
{
    bool hit = false;
    for (const RMBrigade::UnitEntry& entry : brigade.units)
    {
        const RMEntityUnit* unit = entry.Live();
        if (unit == nullptr)
            continue;
        const VX5Vector& position = unit->position;
        const float height = game.GetTerrainHeight(position.x, position.y, true);
        float unitDepth = 0.0f;
        if (RMHitTestScreenBox(view.cursor.x, view.cursor.y, position, RMEntityWorldScene::UnitBoxHalfSize, height,
                               height + RMEntityWorldScene::UnitBoxHeight, view.axes,
                               view.camera->GetViewProjectionMatrix(), unitDepth) &&
            (!hit || unitDepth < depth))
        {
            depth = unitDepth;
            hit = true;
        }
    }
    return hit;
}

// The target formation of the player's selected brigade on a "move", whose slots the drag box
// also takes; null for any other brigade.
const RMEntityFormation* MarchTarget(const RMBrigade& brigade, int32_t player)
{
    const RMEntityCommand* order = brigade.currentCommand;
    if (!brigade.IsSelected() || brigade.GetControllingFaction() != player || order == nullptr ||
        order->GetCommand() != RMEntityCommandType::CommandMove)
        return nullptr;
    return brigade.GetFormation(RMFormationManager::LocalTarget);
}

// The pick box of a building in the 3-D view: as wide as its model and from its base to the
// model's top.
void BuildingBox(const RMEntityBuilding& building, float& half, float& bottom, float& top)
{
    half = building.GetModelHalfWidth();
    bottom = building.height;
    top = building.height + building.GetModelRadius();
}

// The building under the pointer, or in the 3-D view the city that holds one of another
// faction's; while own brigades are dragged, a building whose siege path passes by.
// Whether the first selected object is plotting a trade route, whose line the pointer then draws.
bool IsPlottingRoute(const RMGame& game)
{
    const RMCmdObject* first = game.GetFirstSelectedOfKind(RMWorldObject::KindWorldObject);
    const RMEntityCommand* command = first != nullptr ? first->currentCommand : nullptr;
    return command != nullptr && command->GetType() != nullptr && command->GetType()->GetSpec().typeName == PlotRouteCommand;
}

// The route of the patch under the map point whose path passes nearest to it, nearer than the
// reach; the first such segment keeps its place against an equally near later one. Only the
// stretches over that patch are measured, only on explored ground, and only routes under
// construction or running. Empty when none is that near.
RMCmdObject::Link NearestTradeRoute(const RMGame& game, const VX5Vector& point)
{
    uint32_t column = 0;
    uint32_t row = 0;
    uint32_t cell = 0;
    game.GetTerrainCell(point.x, point.y, column, row, cell, RMWorldPatch::FogDivisions);
    const RMWorldPatch* patch = game.FindGridCell(column, row);
    if (patch == nullptr || (patch->GetFog()[cell] & RMWorldPatch::Undiscovered) != 0)
        return {};
    RMCmdObject::Link nearest;
    float best = RouteReachSquared;
    for (const RMWorldPatch::RouteSegment& stretch : patch->GetRouteSegments())
    {
        const RMTradeRoute* route = stretch.route.Get();
        if (route == nullptr || route->GetPath() == nullptr ||
            (route->GetState() != RMTradeRoute::StateBuilding && route->GetState() != RMTradeRoute::StateActive))
            continue;
        const VX5PathSegment* segment = route->GetPath();
        while (segment != nullptr && segment->pathOffset + segment->length < stretch.start)
            segment = segment->next;
        for (; segment != nullptr && segment->pathOffset < stretch.end; segment = segment->next)
        {
            float offset = 0.0f;
            const float distance = segment->DistanceSquaredTo(point, offset, nullptr);
            if (distance < best)
            {
                best = distance;
                nearest = RMCmdObject::Link(stretch.route);
            }
        }
    }
    return nearest;
}

void HoverBuildings(RMGame& game, const PickView& view, bool draggingOwn, float& rank, float& depth)
{
    for (auto it = game.GetBuildings().GetList().begin(); it != game.GetBuildings().GetList().end(); ++it)
    {
        RMEntityBuilding* building = *it;
        if (building == nullptr || !IsBuildingEligible(*building, view.strategic) ||
            VX5Vector::DistanceSquared(view.mouse, building->position) - BuildingNearSlack >
                BuildingNearSquared)
            continue;
        float boxDepth = 0.0f;
        if (view.strategic)
        {
            if (RMHitTestScreenBox(view.cursor.x, view.cursor.y, building->position,
                                   RMEntityWorldScene::StrategicBoxHalfSize, 0.0f,
                                   building->GetSelectionRadius() + building->ComputeLoadFactor(), view.axes,
                                   view.camera->GetViewProjectionMatrix(), boxDepth) &&
                boxDepth < depth)
            {
                game.AddHover(building->GetGameListLink(), false);
                rank = 0.0f;
                depth = boxDepth;
            }
            continue;
        }
        float half = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
        BuildingBox(*building, half, bottom, top);
        if (RMHitTestScreenBox(view.cursor.x, view.cursor.y, building->position, half, bottom, top, view.axes,
                               view.camera->GetViewProjectionMatrix(), boxDepth))
        {
            if (boxDepth >= depth)
                continue;
            // Another faction's cluster building stands for its city.
            const bool owned = building->containerLink.IsValid();
            const bool players =
                building->GetControllingFaction() == static_cast<int32_t>(game.GetPlayerFaction());
            game.AddHover(owned && !players ? building->containerLink : building->GetGameListLink(), false);
            rank = 0.0f;
            depth = boxDepth;
        }
        else if (draggingOwn && SiegePathPassesNear(*building, view.mouse, BuildingSiegeReachSquared))
        {
            game.AddHover(building->GetGameListLink(), false);
            rank = 0.0f;
            depth = 0.0f;
        }
    }
}

// One box of the drag selection and the object it stands for.
struct DragBox
{
    RMCmdObject::Link object;
};
} // namespace

void RMEntityWorldScene::DoHighlight()
{
    VX5RootWindow* root = GetApplication() != nullptr ? GetApplication()->GetRootWindow() : nullptr;
    VX5EntityGUIWindow* cursorWindow = root != nullptr ? root->FindChild("Cursor", VX5EntityBaseType::ClassId, false)
                                                       : nullptr;
    const VX5ProfilerScope section("RMEntityWorldScene::DoHighlight", __LINE__);
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    game->ClearHoverOfKind(RMWorldObject::KindWorldObject);
    hoveredQuestTask = nullptr;
    highlightedObjective = nullptr;
    if (cursorWindow == nullptr || !cursorWindow->IsVisible() || !mouseOverWorld)
        return;
    const bool boxMode = mouseAction.mode == ActionSelect && mouseAction.dragState == PressDragging;
    if (boxMode || game->GetStrategyCamera().GetZoom() >= StrategyListingZoomLimit)
        DragSelect();
    else
        HoverHighlight();
}

void RMEntityWorldScene::HoverHighlight()
{
    RMGame* game = GetGame();
    RMApp* application = GetApp();
    const VX5Camera* camera = game->GetCamera();
    if (camera == nullptr || application == nullptr)
        return;
    PickView view;
    view.camera = camera;
    view.axes = RMScreenBox::AxesOf(camera->GetDirection());
    view.cursor = application->GetCursorManager().GetCursorPosition();
    GetMouseMapPos(view.mouse);
    view.altitude = camera->GetPosition().y;
    view.strategic = strategyMapBlend >= StrategyListingBlend;
    float rank = Infinity;
    float depth = Infinity;
    const bool dragging = mouseAction.dragState == PressDragging;
    const bool draggingOwn = dragging && game->CountSelected(RMWorldObject::KindBrigade) > 0;
    const bool draggingGeneral = dragging && game->CountSelected(RMWorldObject::KindBrigade) == 1 &&
                                 [&]
    {
        const auto* selected =
            dynamic_cast<const RMBrigade*>(game->GetFirstSelectedOfKind(RMWorldObject::KindBrigade));
        return selected != nullptr && selected->GetSubclass() == RMBrigadeType::SubclassGeneral;
    }();

    if (view.altitude < game->GetMaxUnitSelDist())
    {
        for (auto it = game->GetBrigades().begin(); it != game->GetBrigades().end(); ++it)
        {
            RMBrigade* brigade = *it;
            if (brigade == nullptr || (!brigade->IsDummy() && brigade->GetUnitCount() == 0))
                continue;
            if (!view.strategic && brigade->IsDummy())
                continue;
            if (brigade->frontLine != nullptr || brigade->IsInContainer() || !IsVisibleToPlayer(*brigade))
                continue;
            if (brigade->GetSubclass() == RMBrigadeType::SubclassCaravan &&
                ((IsPlayerControlled(*brigade) && !application->IsDebugMode()) || strategyMapBlend > 0.5f))
                continue;
            if (dragging && !draggingGeneral &&
                (brigade->IsSelected() ||
                 brigade->GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction())))
                continue;
            const RMCmdObject::Link link = brigade->GetGameListLink();
            VX5Vector centre;
            brigade->GetPosition(centre);
            const float reach =
                view.strategic ? StrategicNearSquared : (brigade->radius + 2.0f) * (brigade->radius + 2.0f);
            if (VX5Vector::DistanceSquared(view.mouse, centre) < reach)
            {
                if (view.altitude < UnitPickAltitude || view.strategic)
                {
                    float unitDepth = 0.0f;
                    if (HitTestUnitsOnScreen(*brigade, *game, view, unitDepth) && unitDepth < depth)
                    {
                        game->AddHoverWithPart(link, false, 0);
                        rank = 0.0f;
                        depth = unitDepth;
                    }
                }
                else if (rank > FormationHitRank && brigade->IsPointInFormation(0, view.mouse))
                {
                    game->AddHoverWithPart(link, false, 0);
                    rank = FormationHitRank;
                }
            }
            // Where a selected brigade is going can be pointed at too, near or not.
            const uint32_t shown =
                brigade->IsInGroup(0) ? RMFormationManager::GroupTarget : RMFormationManager::LocalTarget;
            if (rank > FormationHitRank && ShowsTargetFormation(*brigade) &&
                brigade->IsPointInFormation(shown, view.mouse))
            {
                game->AddHoverWithPart(link, false, shown);
                rank = FormationHitRank;
            }
        }
    }

    if (view.altitude < game->GetMaxBuildingSelDist())
        HoverBuildings(*game, view, draggingOwn, rank, depth);

    if (view.altitude < game->GetMaxCitySelDist())
    {
        for (auto it = game->GetCities().GetList().begin(); it != game->GetCities().GetList().end(); ++it)
        {
            RMCity* city = *it;
            if (city == nullptr || city->discovered == 0)
                continue;
            if (!view.strategic)
            {
                // Inside its walls the city wins over anything found before.
                if (city->ContainsPoint(view.mouse, 0.0f))
                {
                    game->AddHover(city->GetGameListLink(), false);
                    rank = 0.0f;
                    depth = Infinity;
                }
                else if (draggingOwn && SiegePathPassesNear(*city, view.mouse, CitySiegeReachSquared))
                {
                    game->AddHover(city->GetGameListLink(), false);
                    rank = 0.0f;
                    depth = 0.0f;
                }
                continue;
            }
            VX5Vector position;
            city->GetPosition(position);
            float cityDepth = 0.0f;
            if (RMHitTestScreenBox(view.cursor.x, view.cursor.y, position, StrategicBoxHalfSize, 0.0f,
                                   city->GetSelectionRadius() + city->ComputeLoadFactor(), view.axes,
                                   camera->GetViewProjectionMatrix(), cityDepth) &&
                cityDepth < depth)
            {
                game->AddHover(city->GetGameListLink(), false);
                rank = 0.0f;
                depth = cityDepth;
            }
        }
    }
    if (view.altitude < game->GetMaxUnitSelDist() && mouseAction.mode == ActionSelect && !view.strategic)
    {
        for (auto it = game->GetCargoPiles().begin(); it != game->GetCargoPiles().end() && rank > 0.0f; ++it)
        {
            RMEntityCargoPile* pile = *it;
            if (pile == nullptr || pile->discovered == 0)
                continue;
            VX5Vector position;
            pile->GetPosition(position);
            const float near = VX5Vector::DistanceSquared(view.mouse, position) - PileSlack;
            if (near < view.altitude * PileAltitudeShare && near < rank)
            {
                game->AddHover(pile->GetGameListLink(), false);
                rank = 0.0f;
                depth = 0.0f;
            }
        }
    }
    HighlightObjectiveMarker(view.cursor, view.axes.forward, view.axes.side, depth);
    // A route lies under everything else on the ground, and is not offered while one is plotted.
    if (game->GetHover().empty() && !view.strategic && mouseAction.mode == ActionSelect && !IsPlottingRoute(*game))
        if (const RMCmdObject::Link route = NearestTradeRoute(*game, view.mouse); route.IsValid())
            game->AddHover(route, false);
}

void RMEntityWorldScene::DragSelect()
{
    RMGame* game = GetGame();
    RMApp* application = GetApp();
    const VX5Camera* camera = game->GetCamera();
    if (camera == nullptr || application == nullptr || game->GetStrategyCamera().GetZoom() >= DragZoomLimit)
        return;
    // The rectangle in scene units, and the drag window over it.
    const VX5Vector cursor = application->GetCursorManager().GetCursorPosition();
    const VX5Vector local = ScreenToLocal(cursor);
    const float minX = std::min(mouseAction.start.x, local.x);
    const float maxX = std::max(mouseAction.start.x, local.x);
    const float minY = std::min(mouseAction.start.y, local.y);
    const float maxY = std::max(mouseAction.start.y, local.y);
    VX5EntityGUIWindow* items = FindChild("Items", VX5EntityBaseType::ClassId, false);
    if (VX5EntityGUIWindow* drag = items != nullptr ? items->FindChild("DragWindow", VX5EntityBaseType::ClassId, false)
                                                    : nullptr)
    {
        const bool shown = maxX - minX > DragWindowMinimum && maxY - minY > DragWindowMinimum;
        drag->SetVisible(shown);
        if (shown)
        {
            drag->SetDisabled(true);
            drag->SetRect(minX, minY, maxX - minX, maxY - minY);
        }
    }
    // The rectangle in view units.
    const float aspect = GetSize().y > 0.0f ? GetSize().x / GetSize().y : 1.0f;
    const float left = 2.0f * minX / aspect - 1.0f;
    const float right = 2.0f * maxX / aspect - 1.0f;
    const float top = 1.0f - 2.0f * minY;
    const float bottom = 1.0f - 2.0f * maxY;

    // A held "GrabAdd" with something selected keeps to the first selected object's kind and
    // owner.
    uint32_t kind = RMWorldObject::KindCmdObject;
    int32_t owner = -1;
    const RMCmdObject* firstSelected = game->GetFirstSelectedOfKind(RMWorldObject::KindWorldObject);
    if (mouseAction.addHeld && firstSelected != nullptr)
    {
        kind = firstSelected->GetKind();
        owner = firstSelected->GetControllingFaction();
    }

    // The boxes, at most 250.
    std::vector<VX5Vector3D> corners;
    std::vector<DragBox> boxes;
    corners.reserve(BoxCornerCapacity);
    boxes.reserve(BoxCornerCapacity / 2);
    const RMScreenBox::Axes axes = RMScreenBox::AxesOf(camera->GetDirection());
    const auto addBox = [&](const RMCmdObject::Link& object, const VX5Vector& p, float h, float y0, float y1)
    {
        VX5Vector3D pair[2];
        RMScreenBox::Corners(p, h, y0, y1, axes, pair);
        corners.push_back(pair[0]);
        corners.push_back(pair[1]);
        boxes.push_back(DragBox{object});
    };
    const float altitude = camera->GetPosition().y;
    const bool strategic = strategyMapBlend >= StrategyListingBlend;
    const int32_t player = static_cast<int32_t>(game->GetPlayerFaction());
    // The ground the camera sees.
    const std::unique_ptr<VX5StaticPoly> polygon = GetViewPolygon(1.0f, 0.0f);
    if (altitude < game->GetMaxUnitSelDist())
    {
        const VX5Vector cameraGround = MapOf(camera->GetPosition());
        const VX5TerrainEngine* terrain = game->GetTerrainEngine();
        const float viewDistance = terrain != nullptr ? terrain->GetVisibilityDistance() : Infinity;
        for (auto it = game->GetBrigades().begin(); it != game->GetBrigades().end(); ++it)
        {
            if (corners.size() >= BoxCornersFull)
                break;
            RMBrigade* brigade = *it;
            if (brigade == nullptr || brigade->GetUnitCount() == 0 || brigade->IsInContainer() ||
                !IsVisibleToPlayer(*brigade))
                continue;
            VX5Vector centre;
            brigade->GetPosition(centre);
            if (polygon != nullptr && DistanceOutside(centre, *polygon) > BrigadeViewMargin)
                continue;
            if (brigade->GetSubclass() == RMBrigadeType::SubclassCaravan && IsPlayerControlled(*brigade) &&
                !application->IsDebugMode())
                continue;
            if (std::sqrt(VX5Vector::DistanceSquared(centre, cameraGround)) >= viewDistance)
                continue;
            const RMCmdObject::Link link = brigade->GetGameListLink();
            if (strategic)
            {
                addBox(link, centre, StrategicBrigadeHalfSize, 0.0f, brigade->ComputeLoadFactor() + 5.0f);
                continue;
            }
            // Where the player's selected brigade is marching to stands for it too: a flat box on
            // the ground at each slot of its target formation.
            const RMEntityFormation* target = MarchTarget(*brigade, player);
            if (target != nullptr)
            {
                const size_t slots = target->GetPositions().size();
                if (corners.size() + 2 * slots >= BoxCornerCapacity)
                    break;
                for (const RMEntityFormation::FormationPos& slot : target->GetPositions())
                {
                    VX5Vector point;
                    brigade->GetFormationPos(point, RMFormationManager::LocalTarget, 0, slot.offset.y, slot.offset.x,
                                             nullptr, nullptr);
                    const float ground = game->GetTerrainHeight(point.x, point.y, true);
                    addBox(link, point, UnitBoxHalfSize, ground, ground);
                }
            }
            for (const RMBrigade::UnitEntry& entry : brigade->units)
            {
                const RMEntityUnit* unit = entry.Live();
                if (unit == nullptr || corners.size() >= BoxCornerCapacity)
                    continue;
                const VX5Vector& position = unit->position;
                const float height = game->GetTerrainHeight(position.x, position.y, true);
                addBox(link, position, UnitBoxHalfSize, height, height + UnitBoxHeight);
            }
        }
    }
    if (altitude < game->GetMaxBuildingSelDist())
    {
        for (auto it = game->GetBuildings().GetList().begin(); it != game->GetBuildings().GetList().end();
             ++it)
        {
            if (corners.size() >= BoxCornersFull)
                break;
            RMEntityBuilding* building = *it;
            if (building == nullptr || !IsBuildingEligible(*building, strategic) ||
                (polygon != nullptr && DistanceOutside(building->position, *polygon) > BuildingViewMargin))
                continue;
            float half = 0.0f;
            float bottom = 0.0f;
            float top = 0.0f;
            BuildingBox(*building, half, bottom, top);
            addBox(building->GetGameListLink(), building->position, half, bottom, top);
        }
    }
    if (altitude < game->GetMaxCitySelDist())
    {
        for (auto it = game->GetCities().GetList().begin(); it != game->GetCities().GetList().end(); ++it)
        {
            if (corners.size() >= BoxCornersFull)
                break;
            RMCity* city = *it;
            if (city == nullptr || !IsVisibleToPlayer(*city))
                continue;
            VX5Vector position;
            city->GetPosition(position);
            addBox(city->GetGameListLink(), position, CityBoxHalfSize, CityBoxBottom, CityBoxTop);
        }
    }

    // One projection of every corner, then the candidates.
    for (VX5Vector3D& corner : corners)
        corner = VX5Matrix::TransformCoord(corner, camera->GetViewProjectionMatrix());
    std::vector<RMCmdObject::Link> candidates;
    for (size_t index = 0; index < boxes.size(); ++index)
    {
        RMCmdObject* object = boxes[index].object.Get();
        if (object == nullptr ||
            !RMScreenBox::MeetsRect(corners[2 * index], corners[2 * index + 1], left, right, top, bottom))
            continue;
        candidates.push_back(boxes[index].object);
        // Only candidates are gathered under a held "GrabAdd": its filters stay the selection's.
        if (firstSelected != nullptr && mouseAction.addHeld)
            continue;
        const auto* brigade = dynamic_cast<const RMBrigade*>(object);
        if (object->GetControllingFaction() == player && (brigade == nullptr || !brigade->IsRoutingOrSurrendered()))
            owner = player;
        kind = kind == RMWorldObject::KindCmdObject ? object->GetKind() : std::min(kind, object->GetKind());
    }
    // The walk: brigades of one owner, or one other object.
    for (const RMCmdObject::Link& link : candidates)
    {
        RMCmdObject* object = link.Get();
        if (object == nullptr || (owner != -1 && object->GetControllingFaction() != owner) ||
            (kind != RMWorldObject::KindCmdObject && !object->IsKindOf(kind)))
            continue;
        if (object->IsHovered())
            continue;
        if (game->AddHover(link, true) != 1)
            continue;
        kind = object->GetKind();
        owner = object->GetControllingFaction();
        const auto* brigade = dynamic_cast<const RMBrigade*>(object);
        if (brigade == nullptr || brigade->GetCaptiveState() == RMBrigade::CaptiveSurrendered)
            break;
    }
}
