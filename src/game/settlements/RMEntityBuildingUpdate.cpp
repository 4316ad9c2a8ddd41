// RMEntityBuilding: the building's update over the game days since its last one.
#include "game/settlements/RMEntityBuilding.h"

#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"

#include <algorithm>

namespace
{
constexpr float MaxDaysUnattacked = 30.0f;
constexpr float RouteFireWindow = 0.1f;
constexpr float RouteFireLevel = 0.5f;
constexpr float ContainedBurnSpread = 0.3f;
constexpr float StageBuffInterval = 0.05f;
} // namespace

void RMEntityBuilding::Update()
{
    RMGame* game = GetGame();
    const float dt = GetDaysSinceUpdate();
    RMCmdObject* container = containerLink.Get();
    if (container != nullptr)
    {
        discovered = container->discovered;
        fogHidden = container->fogHidden;
        fogDirty = 0;
    }
    RefreshTransforms();

    if (container == nullptr)
    {
        daysUnattacked = std::min(daysUnattacked + dt, MaxDaysUnattacked);
        UpdateFire(dt);
    }
    else if (const auto* holder = dynamic_cast<const RMEntityBuilding*>(container))
    {
        // A building inside another burns with it, somewhat less by its own variance.
        const float share = 1.0f - ContainedBurnSpread * burnvariance;
        burnlevel = holder->burnlevel * share;
        activeburnlevel = holder->activeburnlevel * share;
        daysUnattacked = holder->daysUnattacked;
    }

    if (tradeRouteLink.IsValid() && daysUnattacked < RouteFireWindow && activeburnlevel > RouteFireLevel)
        DetachTradeRoute();

    CheckStageRange();

    const bool running = game != nullptr && !game->GetGameTime().IsPaused();
    if (running && container == nullptr)
    {
        bufftimer += dt;
        if (bufftimer > StageBuffInterval)
        {
            ++m_stageBuffRefreshes;
            bufftimer = 0.0f;
        }
    }
    RMCmdObject::Update();
}
