// RMCmdObject: the held brigades' food use and the holdings' supply-flow step.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"

namespace
{
// How long a supply request stays without being renewed, in game days.
constexpr float RequestLifetime = 0.25f;
constexpr uint32_t AllSupplyReductions = 0xFF;

// The live brigade of a contents entry, or null.
RMBrigade* HeldBrigade(const RMCmdObject::Link& link)
{
    RMCmdObject* object = link.IsValid() ? link.Get() : nullptr;
    return object != nullptr && object->IsKindOf(RMWorldObject::KindBrigade) ? dynamic_cast<RMBrigade*>(object)
                                                                            : nullptr;
}
} // namespace

float RMCmdObject::GetContentsSupplyUse() const
{
    const RMGame* game = GetGame();
    if (game == nullptr || game->GetGamePhase() < RMGame::GamePhase::Prelude)
        return 0.0f;
    float use = 0.0f;
    for (const Link& link : contents)
    {
        const RMBrigade* brigade = HeldBrigade(link);
        if (brigade == nullptr || brigade->GetDefeated() || brigade->GetNewRecruit() ||
            !brigade->GetType()->consumesupplies)
            continue;
        use += static_cast<float>(brigade->GetUnitCount()) * brigade->GetSupplyConsumption(AllSupplyReductions);
    }
    return use;
}

void RMCmdObject::DistributeSupplies(float, float, float, RMTradeRoute* const* routes, uint32_t count)
{
    const RMGame* game = GetGame();
    const float day = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
    for (auto entry = supplyRequests.begin(); entry != supplyRequests.end();)
    {
        if (entry->second.time < day - RequestLifetime)
        {
            entry = supplyRequests.erase(entry);
            continue;
        }
        entry->second.granted = entry->second.requested;
        ++entry;
    }
    const float elapsed = GetDaysSinceUpdate();
    for (uint32_t k = 0; k < count; ++k)
    {
        RMTradeRoute* route = routes[k];
        if (route == nullptr)
            continue;
        if (route->GetState() != RMTradeRoute::StateActive || route->IsInterrupted())
        {
            route->requestedsupply = 0.0f;
            route->transferrate = 0.0f;
            continue;
        }
        // Each route moves its food once, in the update of the holding that receives it.
        const bool receives = (route->GetStartHolding() == this && route->requestedsupply < 0.0f) ||
                              (route->GetEndHolding() == this && route->requestedsupply > 0.0f);
        if (receives)
            route->TransferSupplies(elapsed);
    }
}
