// RMEntityFort: the fort's update over the game days since its last one, in its fixed order.
#include "game/settlements/RMEntityFort.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/settlements/RMEntityFortType.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/sound/RMObjectSound.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Matrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Hit this recently while burning this strongly, a fort loses the routes at its nodes.
constexpr float RouteFireWindow = 0.1f;
constexpr float RouteFireLevel = 0.5f;
// The share of the fort's fire that its nodes take, less by the fort's variance.
constexpr float NodeBurnSpread = 0.3f;
// The node stages: with a route and without.
constexpr float NodeStageWithRoute = 2.0f;
constexpr float NodeStageWithoutRoute = 1.0f;
constexpr float FireSoundLevel = 0.33f;
constexpr uint32_t LayerFire = 50;
constexpr uint32_t FortSoundFlags = 2048;
// The routes one update gathers: the fort's own and one at each node.
constexpr uint32_t MaxRoutes = 3;
constexpr uint32_t InitiativeSkill = 0;

bool InState(uint32_t state)
{
    return state == 1 || state == 2;
}

// Whether the brigade fights and so looks out from the fort: a live brigade that is no slave,
// of a type that deals melee or missile damage.
bool LooksOut(const RMBrigade& brigade)
{
    if (brigade.GetCaptiveState() == RMBrigade::CaptiveSlave)
        return false;
    const RMBrigadeType* type = brigade.GetType();
    return type != nullptr && (type->GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) > 0.0f ||
                               type->GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f);
}
} // namespace

void RMEntityFort::Update()
{
    const float days = GetDaysSinceUpdate();
    // A fort taken here goes on with its new holder.
    UpdateSiege(days, hitpoints, daysUnattacked, garrisonShotStamp);
    RMEntityBuilding::Update();

    RMTradeRoute* routes[MaxRoutes];
    uint32_t count = 0;
    if (RMTradeRoute* own = tradeRouteLink.Get())
        routes[count++] = own;
    UpdateTradeNodes(routes, count);
    UpdateSupplies(days, routes, count);
    UpdateLowSupply();
    UpdateTurret(days);
    StepTurret(days);
    UpdateViewRadius();
    // What is attached to the fort (a quest following its garrison or food) looks again.
    RMRefreshObservers(*this);
    if (InState(mapViewState) && activeburnlevel > FireSoundLevel)
        RMObjectSound::PlayLayer(static_cast<int32_t>(LayerFire), this, 1.0f, FortSoundFlags);
}

void RMEntityFort::UpdateTradeNodes(RMTradeRoute** routes, uint32_t& count)
{
    const bool underFire = daysUnattacked < RouteFireWindow && activeburnlevel > RouteFireLevel;
    const float share = 1.0f - NodeBurnSpread * burnvariance;
    for (uint32_t k = 0; k < NodeCount; ++k)
    {
        RMEntityBuilding* node = GetTradeNode(k);
        if (node == nullptr)
            continue;
        if (!IsComplete() || underFire)
        {
            node->SetStage(stage);
            node->DetachTradeRoute();
        }
        else
            node->SetStage(node->tradeRouteLink.IsValid() ? NodeStageWithRoute : NodeStageWithoutRoute);
        node->activeburnlevel = activeburnlevel * share;
        node->burnlevel = burnlevel * share;
        if (RMTradeRoute* route = node->tradeRouteLink.Get(); route != nullptr && count < MaxRoutes)
            routes[count++] = route;
    }
}

void RMEntityFort::UpdateSupplies(float days, RMTradeRoute* const* routes, uint32_t count)
{
    garrisonConsumption = GetContentsSupplyUse();
    supplyCapacity = GetSupplyCapacity();
    if (!(days > 0.0f))
        return;
    if (garrisonConsumption > 0.0f)
    {
        TakeCargo(CargoSupplies, days * garrisonConsumption);
        if (IsSelected())
            RaiseRefreshMask(RefreshStatus);
    }
    if (count > 0 || !supplyRequests.empty())
        DistributeSupplies(supplyCapacity, garrisonConsumption, 0.0f, routes, count);
    nearbyDemand = 0.0f;
    for (const auto& [id, request] : supplyRequests)
        nearbyDemand += request.requested;
}

void RMEntityFort::UpdateLowSupply()
{
    if (!IsComplete() || cargo[CargoSupplies].amount > StarvingSupplies)
    {
        RemoveBuff(BuffLowSupply);
        return;
    }
    AddBuff(BuffLowSupply, 1.0f);
    RMGame* game = GetGame();
    if (game != nullptr && game->GetGameScene() != nullptr &&
        GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()))
        game->GetGameScene()->GetAlertManager().TrackSupplyObject(GetGameListLink());
}

void RMEntityFort::UpdateViewRadius()
{
    float radius = BaseViewRadius;
    if (cargo[CargoSupplies].amount > StarvingSupplies)
        for (const Link& link : contents)
        {
            RMCmdObject* object = link.IsValid() ? link.Get() : nullptr;
            const auto* brigade =
                object != nullptr && object->IsKindOf(KindBrigade) ? dynamic_cast<const RMBrigade*>(object) : nullptr;
            if (brigade != nullptr && LooksOut(*brigade))
                radius = std::max(radius, FighterViewRadius +
                                              ViewRadiusPerSkillBonus * brigade->GetSkillBonus(InitiativeSkill));
        }
    if (std::fabs(radius - viewRadius) > ViewRadiusStep)
    {
        viewRadius = radius;
        UpdateRevealedCells(position.x, position.y, true);
    }
}

void RMEntityFort::UpdateTurret(float days)
{
    const RMEntityFortType* type = GetFortType();
    RMGame* game = GetGame();
    if (type == nullptr || type->turretent.className.empty() || game == nullptr)
        return;
    if (!IsComplete() || garrisonUnits == 0)
    {
        game->RemoveTurret(turret);
        turret = TurretLink();
        return;
    }
    if (turret.Get() == nullptr)
        PlaceTurret(*game, *type);
    RMEntityTurret* own = turret.Get();
    if (const float offset = own->GetHeightOffset(); offset != height)
        own->SetHeightOffset(offset < height ? std::min(offset + days * TurretRisePerDay, height)
                                             : std::max(offset - days * TurretRisePerDay, height));
    own->mode = cargo[CargoSupplies].amount > StarvingSupplies ? RMEntityTurret::Armed : RMEntityTurret::Idle;
}

void RMEntityFort::PlaceTurret(RMGame& game, const RMEntityFortType& type)
{
    turret = RMEntityTurret::Create(game, type.turretent);
    // The offset turns with the fort about the vertical; the 3-D x runs along p1, z along p0.
    const VX5Vector3D offset = VX5Matrix::TransformCoord(type.turretpos, VX5Matrix::RotationY(angle));
    const VX5Vector ground(position.x + offset.z, position.y + offset.x);
    if (!turret->Place(GetGameListLink(), ground, height - TurretRiseHeight, std::numbers::pi_v<float>, entranceDir))
    {
        // An unplaced turret would block every later one: it goes before the error.
        game.RemoveTurret(turret);
        turret = TurretLink();
        VX5_THROW(VX5Exception, L"Error initiating fort turret.");
    }
}

void RMEntityFort::StepTurret(float days)
{
    RMEntityTurret* own = turret.Get();
    if (own == nullptr)
        return;
    own->inView = InState(viewState);
    own->Update(days);
    if (own->HasLiveTarget())
        turretCombatStamp = RMTradeRouteSupport::CurrentDay(GetGame());
}
