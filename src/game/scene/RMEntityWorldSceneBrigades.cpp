// RMEntityWorldScene: which brigades the frame shows: their units cached and tested in the 3-D view, their centres in the strategy view, and the frame's visible brigade list.
#include "game/scene/RMEntityWorldScene.h"

#include "game/brigades/RMBrigade.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"

namespace
{
// Units this far outside the view planes still count as in view.
constexpr float UnitViewMargin = 1.0f;
// A brigade's centre this far outside the view planes still shows its miniature.
constexpr float MiniatureViewMargin = 3.0f;
// A brigade is near while the camera stands within its radius and this much more.
constexpr float NearReach = 30.0f;
// A brigade whose position lies within its radius and this much of the view has its units made,
// so that they stand ready as the view reaches them.
constexpr float CacheViewMargin = 10.0f;

bool InView(uint32_t state)
{
    return state == 1 || state == 2;
}

// The view protocol of the registers for one brigade listed with the view id this frame.
void List(RMBrigade& brigade, uint32_t viewId)
{
    const bool unchanged = brigade.viewState != 0 && brigade.viewLevel == viewId;
    brigade.viewState = 2;
    if (unchanged)
        return;
    brigade.viewLevel = viewId;
    static_cast<RMWorldObject&>(brigade).ReleaseResources();
}
} // namespace

void RMEntityWorldScene::ListBrigadeUnits(RMBrigade& brigade)
{
    if (!brigade.dummy && !brigade.units.empty() &&
        IsPointInView(brigade.pos, brigade.radius + CacheViewMargin))
        brigade.Cache();
    const bool fogged = brigade.fogHidden != 0;
    const auto seen = [&](const RMEntityUnit& unit) {
        const bool counted =
            !unit.HasFlag(RMEntityUnit::FlagOutOfWorld) && (!fogged || unit.opacity > 0.0f || fogBlend < 0.5f);
        return counted && IsPointInView(unit.position, UnitViewMargin);
    };
    bool listed = false;
    for (const RMBrigade::UnitEntry& entry : brigade.units)
        if (const RMEntityUnit* unit = entry.Live(); unit != nullptr && unit->GetBrigade() == &brigade && seen(*unit))
        {
            listed = true;
            break;
        }
    // Listing first: a brigade coming into view lets last frame's flags go before they are set.
    if (listed)
        List(brigade, 1);
    for (const RMBrigade::UnitEntry& entry : brigade.units)
        if (RMEntityUnit* unit = entry.Live(); unit != nullptr && unit->GetBrigade() == &brigade)
            unit->visible = seen(*unit) ? 1 : 0;
}

bool RMEntityWorldScene::IsBrigadeOnStrategyMap(const RMBrigade& brigade) const
{
    if (brigade.fogHidden != 0 && fogBlend >= 1.0f)
        return false;
    return IsPointInView(brigade.centre, MiniatureViewMargin);
}

void RMEntityWorldScene::ListVisibleBrigades()
{
    visibleBrigades.clear();
    visibleBrigadeLinks.clear();
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const VX5Camera* camera = game->GetCamera();
    const VX5Vector3D eye = camera != nullptr ? camera->GetPosition() : VX5Vector3D();
    const VX5Vector cameraPoint(eye.z, eye.x);
    const bool threeD = strategyMapBlend < StrategyListingBlend;
    for (RMBrigade* brigade : game->GetBrigades())
    {
        if (brigade == nullptr)
            continue;
        if (InView(brigade->viewState))
            brigade->viewState = 1;
        if (InView(brigade->mapViewState))
            brigade->mapViewState = 1;
        const bool skipped = brigade->deleted || brigade->IsInContainer() ||
                             (brigade->discovered == 0 && fogBlend >= 0.5f);
        if (!skipped && threeD)
        {
            ListBrigadeUnits(*brigade);
            VX5Vector at;
            static_cast<RMWorldObject&>(*brigade).GetPosition(at);
            const float dx = cameraPoint.x - at.x;
            const float dy = cameraPoint.y - at.y;
            const float reach = brigade->radius + NearReach;
            if (dx * dx + dy * dy < reach * reach)
            {
                const bool entered = brigade->mapViewState == 0;
                brigade->mapViewState = 2;
                if (entered)
                    static_cast<RMWorldObject&>(*brigade).EmptyHookB();
            }
        }
        else if (!skipped && IsBrigadeOnStrategyMap(*brigade))
            List(*brigade, 2);
        if (brigade->viewState == 1)
        {
            brigade->viewState = 0;
            brigade->viewLevel = 0;
            static_cast<RMWorldObject&>(*brigade).ReleaseResources();
        }
        if (brigade->mapViewState == 1)
        {
            brigade->mapViewState = 0;
            static_cast<RMWorldObject&>(*brigade).EmptyHookB();
        }
        if (brigade->viewState == 2)
        {
            visibleBrigades.push_back(brigade);
            visibleBrigadeLinks.push_back(brigade->GetGameListLink());
        }
    }
}

void RMEntityWorldScene::AddVisibleBrigade(RMBrigade* brigade)
{
    visibleBrigades.push_back(brigade);
    visibleBrigadeLinks.push_back(brigade->GetGameListLink());
}

void RMEntityWorldScene::DropGoneBrigades()
{
    size_t kept = 0;
    for (size_t i = 0; i < visibleBrigadeLinks.size(); ++i)
        if (visibleBrigadeLinks[i].Get() != nullptr)
        {
            visibleBrigadeLinks[kept] = visibleBrigadeLinks[i];
            visibleBrigades[kept] = static_cast<RMBrigade*>(visibleBrigadeLinks[i].Get());
            ++kept;
        }
    visibleBrigadeLinks.resize(kept);
    visibleBrigades.resize(kept);
}
