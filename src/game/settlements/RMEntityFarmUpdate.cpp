// RMEntityFarm: the farm's update, its fire and fire commands.
#include "game/settlements/RMEntityFarm.h"

#include "game/frontend/RMTipManager.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/sound/RMObjectSound.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"

#include <algorithm>
#include <cmath>

namespace
{
using Command = RMEntityCommandType::RMCommand;

constexpr float DefaultDaysInYear = 360.0f;
// A fire not fully set dies down within this many days; a full fire burns the crop in ten.
constexpr float SmoulderDays = 6.0f;
constexpr float BurnDays = 10.0f;
// A fire not fully set burns a hundredth of the crop per day, against a tenth for a full one.
constexpr float SlowBurnSpeed = 0.1f;
// Before the FirstLeader phase a fire can burn no more than half the crop.
constexpr float BurnCapBeforeLeader = 0.5f;
// Food per day that a full fire eats from the store.
constexpr float FoodBurntPerDay = 50.0f;
constexpr float ExtinguishWork = 10.0f;
constexpr uint32_t LayerFarmFire = 51;
constexpr float FireSoundLevel = 0.33f;
constexpr uint32_t TipFullBlaze = 19;

bool InState(uint32_t state)
{
    return state == 1 || state == 2;
}

// Without a game the phase counts as 0. Phases are compared as numbers, so the order of the
// GamePhase values matters to the callers.
uint32_t PhaseOf(const RMGame* game)
{
    return game != nullptr ? static_cast<uint32_t>(game->GetGamePhase()) : 0u;
}

float DaysInYear(const RMGame* game)
{
    return game != nullptr ? game->GetGameTime().GetDaysInYear() : DefaultDaysInYear;
}

bool IsCommand(const RMEntityCommand* command, Command kind)
{
    return command != nullptr && command->GetCommand() == kind;
}
} // namespace

// Runs the building's update first, then the pile, the decay of the store, healing and harvest,
// the sharing of supplies and last the crop fields, which so show the burnlevel reached in this
// update.
void RMEntityFarm::Update()
{
    RMGame* game = GetGame();
    // Read before the building's update, so the steps below all use the span measured on entry.
    const float days = GetDaysSinceUpdate();
    RMEntityBuilding::Update();
    const bool burning = burnlevel > 0.0f || activeburnlevel > 0.0f;
    if (IsSelected() && burning)
        RaiseRefreshMask(RefreshStatus);
    if (RMEntityCargoPile* pile = cargo[CargoSupplies].pile.Get())
    {
        // A pile whose link to its container is lost is tied to this farm again.
        if (!pile->containerLink.IsValid() || pile->containerLink.Get() == nullptr)
            pile->containerLink = GetGameListLink();
        // The pile burns with the crop.
        pile->fireLevel = activeburnlevel;
        SyncCargoPile(CargoSupplies);
    }

    const RMTradeRoute* route = tradeRouteLink.Get();
    const bool shipping = route != nullptr && route->GetState() == RMTradeRoute::StateActive && !route->IsInterrupted();
    // The store decays only in phases after ReadyWardens and while no active, uninterrupted route
    // ships from the farm. In a year of 360 days, one day takes a 360th of DecayPerYear.
    if (!shipping && PhaseOf(game) > static_cast<uint32_t>(RMGame::GamePhase::ReadyWardens))
        TakeCargo(CargoSupplies, days * DecayPerYear / DaysInYear(game));

    // The crop heals and the harvest comes in only while no fire is alight. If constfarmhealdays
    // were 200, 20 days would take 0.1 off burnlevel.
    if (activeburnlevel <= 0.0f)
    {
        if (burnlevel > 0.0f)
            burnlevel = std::max(0.0f, burnlevel - days / RMTradeRouteSupport::RuleConstant("constfarmhealdays"));
        cargo[CargoSupplies].amount += GetHarvestRate() * days;
        if (IsSelected())
            RaiseRefreshMask(RefreshStatus);
    }
    else if (InState(mapViewState))
        RMObjectSound::PlayLayer(static_cast<int32_t>(LayerFarmFire), this, 1.0f, 0);

    // The buff follows the damage and not the flames, so it stays after the fire is out until the
    // crop has healed.
    if (burnlevel > 0.0f)
        AddBuff(BuffFire, burnlevel);
    else
        RemoveBuff(BuffFire);

    // DistributeSupplies takes a list of routes; without a route the null entry goes with a count
    // of 0.
    RMTradeRoute* routes[1] = {tradeRouteLink.Get()};
    DistributeSupplies(0.0f, 0.0f, GetHarvestRate(), routes, routes[0] != nullptr ? 1 : 0);
    UpdateCropFields();
}

// Lets the fire die down, burns the crop, ends a fire with nothing left to burn and then eats
// food, in that order.
void RMEntityFarm::UpdateFire(float days)
{
    const RMGame* game = GetGame();
    const uint32_t phase = PhaseOf(game);
    const bool fromLeader = phase >= static_cast<uint32_t>(RMGame::GamePhase::FirstLeader);
    const bool setting = IsCommand(pendingCommand, Command::CommandBurnCrops);
    // A fire that nobody is setting loses a sixth per day, so 0.5 is gone in three days. A full
    // fire is exempt and keeps its strength.
    if (!setting && activeburnlevel < 1.0f)
        activeburnlevel = std::max(0.0f, activeburnlevel - days / SmoulderDays);
    if (activeburnlevel > 0.0f)
    {
        // Over two days a full fire adds 0.2 to burnlevel, a smaller one 0.02.
        const float speed = activeburnlevel >= 1.0f ? 1.0f : SlowBurnSpeed;
        const float cap = fromLeader ? 1.0f : BurnCapBeforeLeader;
        burnlevel = std::min(burnlevel + speed * days / BurnDays, cap);
    }
    // The fire goes out by itself only when both crop and store are used up. A pending order to
    // burn is dropped with it, or its work would light the fire again.
    if (fromLeader && burnlevel >= 1.0f && cargo[CargoSupplies].amount <= 0.0f)
    {
        if (setting)
            SetPendingCommand(nullptr);
        activeburnlevel = 0.0f;
    }
    // Half a fire over two days takes 50 food.
    if (fromLeader && activeburnlevel > 0.0f)
        TakeCargo(CargoSupplies, activeburnlevel * days * FoodBurntPerDay);
}

// Work moves activeburnlevel up towards 1 or down towards 0 and is clamped there. Putting out a
// full fire takes 10 work, so 4 work lowers it by 0.4.
void RMEntityFarm::ThinkCommand(float work, RMCmdObject* worker)
{
    if (IsCommand(pendingCommand, Command::CommandBurnCrops))
        activeburnlevel =
            std::min(1.0f, activeburnlevel + work / RMTradeRouteSupport::RuleConstant("constfarmsetfirework"));
    else if (IsCommand(pendingCommand, Command::CommandExtinguishCrops))
        activeburnlevel = std::max(0.0f, activeburnlevel - work / ExtinguishWork);
    else
        RMEntityBuilding::ThinkCommand(work, worker);
}

// Ends a fire command once it is done or no longer worked on. The pending command is read again
// after the building's own step.
void RMEntityFarm::RunPendingCommand()
{
    RMEntityBuilding::RunPendingCommand();
    if (IsCommand(pendingCommand, Command::CommandBurnCrops))
    {
        if (activeburnlevel >= 1.0f)
        {
            if (RMGame* game = GetGame())
                game->GetTips().ShowTip(TipFullBlaze);
            SetPendingCommand(nullptr);
        }
        else if (!pendingCommand->IsProgressRecent())
        {
            // UpdateFire does not let the fire die down while this command is pending, so an
            // abandoned attempt fades here instead, by 1.0 per day: 0.5 lasts half a day. The
            // command is dropped on a later call, once the fire is at 0.
            if (activeburnlevel <= 0.0f)
                SetPendingCommand(nullptr);
            else
                activeburnlevel = std::max(0.0f, activeburnlevel - GetDaysSinceUpdate());
        }
    }
    else if (IsCommand(pendingCommand, Command::CommandExtinguishCrops) && !pendingCommand->IsProgressRecent())
        SetPendingCommand(nullptr);
}

// Out of the map view every layer is silent. The fire layer is either off or at full level, with
// no steps between.
float RMEntityFarm::GetSoundLayerLevel(uint32_t layer) const
{
    if (!InState(mapViewState))
        return 0.0f;
    if (layer == LayerFarmFire)
        return activeburnlevel > FireSoundLevel ? 1.0f : 0.0f;
    return RMEntityBuilding::GetSoundLayerLevel(layer);
}
