// RMEntityGameScene: the per-frame think, in its fixed order, and the rotating updates of the world-object lists.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/hud/RMRotatingUpdate.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/scene/RMEntityParticleBaseType.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMCityScheduler.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Profiler.h"
#include "vx5/types/VX5Matrix.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t PortraitsMoved = 2;
constexpr uint32_t WheelStateOpen = RMContextWheel::StateOpen;
// The cursor rests this long (milliseconds) before the wheel's hint shows.
constexpr float WheelHintRest = 200.0f;
constexpr uint32_t CommandCancel = 1;
constexpr float TradeRouteHalfDay = 0.5f;
constexpr float TradeRouteDay = 1.0f;
constexpr uint32_t TradeRouteVisibleLimit = 20;
constexpr uint32_t KindAny = 0;

// The current buffers of a list's two view sets, as the world scene's visible-list pass fills
// them.
template <class T> const std::vector<T*>& FirstViewSet(RMSpatialObjectList<T>& list)
{
    return list.GetPointerArrays()[0];
}
template <class T> const std::vector<T*>& SecondViewSet(RMSpatialObjectList<T>& list)
{
    return list.GetPointerArrays()[2];
}
template <class T> void RunSpatialList(RMSpatialObjectList<T>& list, bool (*removes)(T&))
{
    RMRotatingUpdate::Run<T>(list.GetList(), list.GetCursor(), list.GetSecondNumber(), FirstViewSet(list),
                             SecondViewSet(list), removes,
                             [&list](typename RMSpatialObjectList<T>::Handle& cursor) { cursor = list.Remove(cursor); });
}
} // namespace

float RMEntityGameScene::PausePulse(double realSeconds)
{
    float p = static_cast<float>(std::fmod(realSeconds, 0.5) * 4.0);
    if (p > 1.0f)
        p = 2.0f - p;
    return 0.5f + 0.5f * p;
}

void RMEntityGameScene::BillboardAxes(const VX5Vector3D& view, VX5Vector3D& right, VX5Vector3D& up)
{
    // Y x D, then D x right.
    const VX5Vector3D across(view.z, 0.0f, -view.x);
    if (across.x == 0.0f && across.z == 0.0f)
    {
        // Looking straight along the vertical: any ground axis will do; east and north.
        right = VX5Vector3D(1.0f, 0.0f, 0.0f);
        up = VX5Vector3D(0.0f, 0.0f, 1.0f);
        return;
    }
    right = VX5Matrix::Normalize(across);
    up = VX5Matrix::Normalize(VX5Vector3D(view.y * right.z - view.z * right.y, view.z * right.x - view.x * right.z,
                                          view.x * right.y - view.y * right.x));
}

void RMEntityGameScene::Think(float frameTime)
{
    RMGame* game = Game();
    VX5EntityGUIWindow* items = FindChild("Items", VX5EntityBaseType::ClassId, false);
    VX5EntityGUIWindow* rolloverIcons =
        items != nullptr ? items->FindChild("RolloverIcons", VX5EntityGUISpriteGroupType::ClassId, false) : nullptr;
    const VX5ProfilerScope section("RMEntityGameScene::Think", __LINE__);
    ClearRenderLists();
    // The objects queue their buff icons afresh as they update this frame.
    ClearBuffIcons();
    if (auto* icons = dynamic_cast<VX5EntityGUISpriteGroup*>(rolloverIcons))
        icons->Clear();
    UpdateSeason();
    UpdateLogMessages();
    RMEntityWorldScene::Think(frameTime);

    const VX5Vector cursor =
        m_application != nullptr ? m_application->GetCursorManager().GetCursorPosition() : VX5Vector(0.0f, 0.0f);
    const VX5Vector local = ScreenToLocal(cursor);
    const VX5Vector mapPos = mouseMap.mapPoint;
    UpdateDragState(local);
    const bool otherAction = mouseAction.mode >= 2 && mouseAction.mode <= 5;
    if (m_contextWheel.GetState() != WheelStateOpen && !(otherAction && mouseAction.dragState != 0))
        DoHighlight();
    UpdateContextWheel(local, mapPos, frameTime);
    if (game != nullptr)
        RMPortraitSlot::UpdateDropTarget(*game);
    if (mouseAction.dragState == 0)
        UpdateActionMode();
    if (game != nullptr && !game->GetSelection().empty() && mouseOverWorld && m_contextWheel.HasCurrentCommand())
    {
        const VX5Camera* camera = game->GetCamera();
        if (camera == nullptr || camera->GetPosition().y < CommandPreviewHeight)
            PreviewWheelCommand();
    }
    UpdateBrigades();
    UpdateTags(frameTime);
    UpdateLooseUnits();
    AdvanceMissiles();
    UpdateTradeRoutes();
    {
        const VX5ProfilerScope cities("citythink", __LINE__);
        UpdateCities();
    }
    {
        const VX5ProfilerScope buildings("buildingthink", __LINE__);
        UpdateBuildings();
    }
    UpdateCargoPiles();
    UpdateTerrainProps();
    UpdateBillboardAxes();
    const float rawFrameTime = game != nullptr ? game->GetGameTime().GetFrameTime() : frameTime;
    UpdateParticles(rawFrameTime);
    // What the visible lists hold files its render objects for the frame's draw.
    GetRenderObjects();
    UpdateResourceCounter(false);
    EasePortraitScroll(rawFrameTime / 1000.0f);
    // The HUD raises its refresh bits in its own word and the objects in theirs: one rebuild serves
    // both, with the panels reading the bits of both while it runs.
    if (const uint32_t refresh = g_GUIUpdateFlags | RMCmdObject::GetRefreshMask(); refresh != 0)
    {
        RMCmdObject::SetRefreshMask(refresh);
        UpdateGUI();
        g_GUIUpdateFlags = 0;
        RMCmdObject::SetRefreshMask(0);
    }
    SetContextCommands();
    m_contextWheel.Update(frameTime);
    UpdateTooltip();
    UpdateRollover(items, rolloverIcons);
    UpdateMapRegion();
    UpdateFog();
    m_alertManager.UpdateTracker();
    m_captionManager.Think();
    m_selectBar.Update();
    UpdatePausePulse();
    FadeMessageLogBackground(cursor, rawFrameTime / 1000.0f);
}

void RMEntityGameScene::UpdateBrigades()
{
    const VX5ProfilerScope brigades("brigadeupdate", __LINE__);
    g_brigadeUpdateCount = 0;
    if (RMGame* game = Game())
    {
        game->GetBrigadeScheduler().Update();
        // The dead the brigades let go lie until they have decayed.
        game->UpdateFreeUnits();
    }
}

void RMEntityGameScene::UpdateDragState(const VX5Vector& local)
{
    if (mouseAction.dragState != 1)
        return;
    const float dx = local.x - mouseAction.start.x;
    const float dy = local.y - mouseAction.start.y;
    if (dx * dx + dy * dy <= DragThresholdSquared)
        return;
    // A drag box (mode 0) or the move of the player's brigade (mode 1); the handle drags start at
    // the press.
    if (mouseAction.mode == ActionSelect)
        mouseAction.dragState = PressDragging;
    else if (mouseAction.mode == ActionMoveBrigade)
        StartFormationDrag();
}

void RMEntityGameScene::UpdateContextWheel(const VX5Vector& local, const VX5Vector& mapPos, float frameTime)
{
    if (local.x == m_wheelRestCursor.x && local.y == m_wheelRestCursor.y)
        m_wheelRestTime += frameTime;
    else
        m_wheelRestTime = 0.0f;
    m_wheelRestCursor = local;
    RMGame* game = Game();
    const bool selection = game != nullptr && !game->GetSelection().empty();
    const bool otherAction = mouseAction.mode >= 2 && mouseAction.mode <= 5;
    if (!selection || !mouseOverWorld || (mouseAction.mode == 0 && mouseAction.dragState != 0) ||
        (otherAction && mouseAction.dragState == 0))
    {
        m_contextWheel.Close();
        return;
    }
    const uint32_t state = m_contextWheel.GetState();
    const bool locked = state == RMContextWheel::StateLocked && m_contextWheel.HasCurrentCommand();
    const bool targetChosen = state != RMContextWheel::StateClosed && m_contextWheel.HasCurrentCommand() &&
                              m_contextWheel.IsCurrentArmed();
    if (!locked && !targetChosen)
    {
        std::array<ContextCommandRecord, 8> records;
        uint32_t chosen = 0;
        const bool ownFront = game->GetFirstSelectedOfKind(KindAny) != nullptr;
        if (ownFront && hoveredQuestTask == nullptr)
            ChooseContextCandidates(records.data(), chosen, mapPos);
        m_contextWheel.SetCommands(records.data(), chosen, game->GetFirstHoveredOfKind(KindAny), mapPos);
    }
    if (m_contextWheel.GetState() == WheelStateOpen)
        return;
    // The hint shows where the cursor came to rest; otherwise the wheel stays idle.
    if (m_contextWheel.GetState() != RMContextWheel::StateClosed &&
        m_contextWheel.GetEntry(RMContextWheel::CancelEntry) != nullptr && m_contextWheel.HasCurrentCommand() &&
        m_contextWheel.GetCurrentTypeCode() != CommandCancel && mouseAction.dragState == 0 &&
        m_wheelRestTime > WheelHintRest)
        m_contextWheel.Show(local);
    else
        m_contextWheel.Hide();
}

void RMEntityGameScene::UpdateLooseUnits()
{
    // The units outside any brigade come with the loose units; their list holds none yet.
}

void RMEntityGameScene::UpdateTradeRoutes()
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    RMGame::TrackedList<RMTradeRoute>& routes = game->GetTradeRoutes();
    uint32_t shown = 0;
    for (auto it = routes.begin(); it != routes.end();)
    {
        RMTradeRoute& route = **it;
        const float days = route.GetDaysSinceUpdate();
        const bool visible = (route.viewState == 1 || route.viewState == 2) && route.viewLevel == 1;
        const RMTradeRoute::RouteState state = route.GetState();
        if (visible || state == RMTradeRoute::StateInitializing || state == RMTradeRoute::StateBuilding)
        {
            route.Update();
            route.Animate();
            route.StampUpdateTime();
            ++shown;
        }
        else if ((days > TradeRouteHalfDay && shown < TradeRouteVisibleLimit) || days > TradeRouteDay)
        {
            route.Update();
            route.StampUpdateTime();
        }
        if (route.GetState() == RMTradeRoute::StateDelete)
            it = routes.erase(it);
        else
            ++it;
    }
}

void RMEntityGameScene::UpdateCities()
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    if (m_cityScheduler == nullptr)
        m_cityScheduler = std::make_unique<RMCityScheduler>(m_application);
    RMSpatialObjectList<RMCity>& cities = game->GetCities();
    m_cityScheduler->Run(cities, FirstViewSet(cities), SecondViewSet(cities));
}

void RMEntityGameScene::UpdateBuildings()
{
    if (RMGame* game = Game())
        RunSpatialList<RMEntityBuilding>(game->GetBuildings(),
                                         [](RMEntityBuilding& building) { return building.IsSpecialBuilding(); });
}

void RMEntityGameScene::UpdateCargoPiles()
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    // The cargo-pile list keeps no view sets of its own; the piles in view come with the world
    // scene's visible lists. A pile that has vanished (an emptied pile that removes itself) is
    // deleted at its turn instead of being updated.
    static const std::vector<RMEntityCargoPile*> noView;
    RMGame::TrackedList<RMEntityCargoPile>& piles = game->GetCargoPiles();
    RMRotatingUpdate::Run<RMEntityCargoPile>(
        piles, m_cargoPileCursor, CargoPileQuota, noView, noView,
        [](RMEntityCargoPile& pile) { return pile.IsDefunct(); },
        [&piles](VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile>& cursor)
        {
            VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile> next = cursor;
            ++next;
            RMEntityCargoPile* pile = cursor.Get();
            piles.erase(cursor);
            delete pile;
            cursor = next;
        });
}

void RMEntityGameScene::UpdateTerrainProps()
{
    // A prop that has faded out for good (a campfire put out) leaves the list at its turn instead
    // of being updated; the game keeps it with the world's objects until the world goes.
    if (RMGame* game = Game())
        RunSpatialList<RMEntityTerrainProp>(game->GetTerrainProps(),
                                            [](RMEntityTerrainProp& prop) { return prop.IsFinished(); });
}

void RMEntityGameScene::UpdateBillboardAxes()
{
    RMGame* game = Game();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    VX5ShaderManager* shaders = m_application != nullptr ? m_application->GetShaderManager() : nullptr;
    if (camera == nullptr || shaders == nullptr)
        return;
    VX5Vector3D right;
    VX5Vector3D up;
    BillboardAxes(camera->GetDirection(), right, up);
    const float camUp[4] = {up.x, up.y, up.z, 0.0f};
    const float camRight[4] = {right.x, right.y, right.z, 0.0f};
    shaders->SetVectorParamByName("CamUp", camUp);
    shaders->SetVectorParamByName("CamRight", camRight);
}

void RMEntityGameScene::UpdateParticles(float rawFrameTime)
{
    const VX5ProfilerScope particles("particlethink", __LINE__);
    for (VX5EntityBaseType* type : GetParticleTypes())
        if (auto* particleType = dynamic_cast<RMEntityParticleBaseType*>(type))
            particleType->UpdateForView(rawFrameTime, GetStrategyMapBlend(), GetMiniatureFactor());
}

void RMEntityGameScene::EasePortraitScroll(float rawSeconds)
{
    RMGame* game = Game();
    if (game == nullptr || game->GetSelection().empty() || m_portraitScrollShown == m_portraitScroll)
        return;
    const float distance = std::fabs(m_portraitScroll - m_portraitScrollShown);
    const float rate = std::min(std::max(distance * 20.0f, 1.0f / 3.0f), 2.0f);
    const float step = std::min(rate * rawSeconds, distance);
    m_portraitScrollShown += m_portraitScroll > m_portraitScrollShown ? step : -step;
    g_GUIUpdateFlags |= PortraitsMoved;
}

void RMEntityGameScene::UpdateRollover(VX5EntityGUIWindow* items, VX5EntityGUIWindow* rolloverIcons)
{
    RMGame* game = Game();
    RMCmdObject* hovered = nullptr;
    if (game != nullptr && m_contextWheel.GetState() != WheelStateOpen)
    {
        hovered = game->FindHoveredObject(KindAny);
        if (hovered != nullptr && !(hovered->viewState == 1 || hovered->viewState == 2))
            hovered = nullptr;
    }
    if (hovered != nullptr)
        hovered->FillRolloverPanel(*this);
    else if (VX5EntityGUIWindow* portrait =
                 items != nullptr ? items->FindChild("RolloverPortrait", VX5EntityBaseType::ClassId, false) : nullptr)
        portrait->SetVisible(false);
    auto* icons = dynamic_cast<VX5EntityGUISpriteGroup*>(rolloverIcons);
    if (icons != nullptr && icons->GetQuadCount() > 0)
    {
        icons->Cache();
        icons->SetVisible(true);
        icons->SetDisabled(true);
    }
}

void RMEntityGameScene::UpdateFog()
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    RMGame::PatchQueue& fogDirty = game->GetPatchRefreshQueue();
    RMGame::PatchQueue& upload = game->GetDirtyPatchQueue();
    {
        const VX5ProfilerScope fog("fogupdate", __LINE__);
        // Every object queues each patch it covers as it moves, so with many brigades about a patch
        // stands in the queue many times; its fog comes from the objects over it alone.
        fogDirty.KeepDistinct();
        for (RMWorldPatch* patch : fogDirty.patches)
            patch->UpdateFog(*game, false);
    }
    if (game->GetVectorMap() != nullptr)
    {
        // The vector map's fog texture takes the uploaded patches when the map draws its fog.
        const VX5ProfilerScope vectorMap("vectormapupdate", __LINE__);
    }
    for (RMGame::PatchQueue* queue : {&fogDirty, &upload})
    {
        queue->minimum[0] = queue->minimum[1] = 1023;
        queue->maximum[0] = queue->maximum[1] = 0;
    }
    const VX5ProfilerScope patches("fogpatches", __LINE__);
    // The player's sight changed on these patches: the objects standing on them work out again
    // whether the player sees them.
    for (RMWorldPatch* patch : upload.patches)
    {
        for (RMCmdObject* object : patch->GetCmdObjects())
            object->fogDirty = 1;
        patch->SetDirty(false);
    }
    fogDirty.patches.clear();
    upload.patches.clear();
}

void RMEntityGameScene::UpdatePausePulse()
{
    VX5EntityGUIWindow* pause = m_hudWindows[HudPause];
    RMGame* game = Game();
    if (pause == nullptr || game == nullptr)
        return;
    const RMGameTime& clock = game->GetGameTime();
    const float c = clock.IsPaused() || clock.IsSystemPaused() ? PausePulse(clock.GetRealSeconds()) : 1.0f;
    pause->SetColour({c, c, c, 1.0f});
}

void RMEntityGameScene::FadeMessageLogBackground(const VX5Vector& cursor, float rawSeconds)
{
    VX5EntityGUIWindow* background = FindChild("MessageLogBackground", VX5EntityBaseType::ClassId, true);
    if (background == nullptr)
        return;
    const bool over = background->ContainsPoint(background->ScreenToLocal(cursor));
    const float alpha = over ? std::min(background->GetAlpha() + 2.0f * rawSeconds, 1.0f)
                             : std::max(background->GetAlpha() - rawSeconds, 0.0f);
    background->SetAlpha(alpha);
    background->SetVisible(alpha != 0.0f);
}
