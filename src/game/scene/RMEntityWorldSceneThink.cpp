// RMEntityWorldScene: the world side of every frame's think and the season of the terrain.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/app/RMShaderParams.h"
#include "game/frontend/RMTitleSceneWindowType.h"
#include "game/scene/RMVectorMap.h"
#include "game/units/RMPathFinder.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Profiler.h"

#include <cmath>
#include <typeinfo>

namespace
{
constexpr float TwoPi = 6.2831853f;

// Whether the window or any of its descendants is a title scene.
bool HoldsTitleScene(const VX5EntityGUIWindow& window)
{
    for (const VX5EntityGUIWindow* child : window.GetChildren())
        if (dynamic_cast<const RMTitleSceneWindowType*>(child->GetType()) != nullptr ||
            HoldsTitleScene(*child))
            return true;
    return false;
}

// The text of a HUD panel: the window itself or the first page layout in it.
VX5EntityGUIPageLayout* TextOf(VX5EntityGUIWindow& window)
{
    if (auto* page = dynamic_cast<VX5EntityGUIPageLayout*>(&window))
        return page;
    return dynamic_cast<VX5EntityGUIPageLayout*>(
        window.FindChildOfClass(typeid(VX5EntityGUIPageLayout), true));
}

// A panel whose text lets the cursor through to the world unless it is over a link.
bool IsPlainTextUnderCursor(VX5EntityGUIWindow& window)
{
    VX5EntityGUIPageLayout* text = TextOf(window);
    return text == nullptr || !text->IsOverLink();
}
} // namespace

void RMEntityWorldScene::Think(float frameTime)
{
    RMApp* application = GetApp();
    RMGame* game = GetGame();
    const VX5Vector cursor =
        application != nullptr ? application->GetCursorManager().GetCursorPosition() : VX5Vector(0.0f, 0.0f);
    VX5EntityGUIWindow* items = FindChild("Items", VX5EntityBaseType::ClassId, false);
    const VX5ProfilerScope section("RMEntityWorldScene::Think", __LINE__);
    CacheResources();
    float gameMs = 0.0f;
    if (game != nullptr)
    {
        RMGameTime& clock = game->GetGameTime();
        clock.Advance(frameTime);
        gameMs = clock.GetScaledFrameTime();
    }
    if (application != nullptr)
    {
        const VX5ProfilerScope scripts("scriptmanthink", __LINE__);
        application->GetScriptManager().Think(frameTime, gameMs);
    }
    ThinkCamera(frameTime > 0.0f ? frameTime : PausedCameraFrameTime);
    CacheMouseMapPos();
    mouseOverWorld = FindMouseOverWorld(cursor, items);
    wavePhase += gameMs / 1000.0f * WaveCyclesPerSecond;
    waveOffset = WaveAmplitude * std::sin(TwoPi * wavePhase);
    if (VX5ShaderManager* shaderManager = application != nullptr ? application->GetShaderManager() : nullptr)
    {
        const float fog[4] = {fogBlend, 0.0f, 0.0f, 0.0f};
        shaderManager->SetVectorParam(RMShaderParamFogBlend, fog);
    }
    UpdateCursor();
    UpdateCompassAndSeason();
    UpdateMiniMap();
    UpdateBlendFactors();
    if (strategyMapBlend > 0.0f)
        UpdateStrategyBackground();
    VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    if (terrain != nullptr)
        terrain->SetSeasonTime(
            SeasonPosition(game->GetGameTime().GetDay(), game->GetGameTime().GetDaysInYear()));
    if (RMPathFinder* finder = game != nullptr ? game->GetPathFinder() : nullptr)
    {
        const VX5ProfilerScope paths("paththink", __LINE__);
        finder->UpdateRequests(frameTime);
    }
    if (terrain != nullptr && strategyMapBlend < 1.0f)
    {
        const VX5ProfilerScope terrainSection("terrainthink", __LINE__);
        terrain->Think(frameTime);
    }
    MakeVisibleLists(frameTime);
    // Only the view that shows keeps the vector map's per-frame work and device memory.
    if (RMVectorMap* map = game != nullptr ? game->GetVectorMap() : nullptr)
    {
        if (strategyMapBlend <= 0.0f)
            map->ReleaseResources();
        else
            map->Think(frameTime);
    }
    VX5EntityGUIScene::Think(frameTime);
}

bool RMEntityWorldScene::FindMouseOverWorld(const VX5Vector& cursor, VX5EntityGUIWindow* items)
{
    VX5EntityGUIWindow* root = GetApplication() != nullptr ? GetApplication()->GetRootWindow() : nullptr;
    if (GetAlpha() < 1.0f || (root != nullptr && HoldsTitleScene(*root)))
        return false;
    // Without the HUD nothing lies between the cursor and the world.
    if (items == nullptr)
        return true;
    // The window tree takes the cursor manager's view units and converts them at the root.
    VX5EntityGUIWindow* hit = items->FindWindowAt(cursor);
    if (hit == nullptr || hit == items)
        return true;
    if (hit->GetName() == "QuestTracker" || hit->GetName() == "MessageLog")
        return IsPlainTextUnderCursor(*hit);
    return false;
}

float RMEntityWorldScene::SeasonPosition(float day, float daysInYear)
{
    const float quarter = daysInYear / 4.0f;
    float d = std::fmod(day, daysInYear);
    // A day set before the start of the calendar still lies in some year.
    if (d < 0.0f)
        d += daysInYear;
    const float position = d >= quarter / 2.0f ? (d - quarter / 2.0f) / quarter : d / quarter + 3.5f;
    // The terrain takes positions in [0, 4) only; rounding just before an eighth of the year
    // reaches 4, which is position 0 again.
    return position >= 4.0f || !(position >= 0.0f) ? 0.0f : position;
}
