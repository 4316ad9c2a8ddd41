// RMCmdObject: a drawer's supply draws from cargo piles, brigades and holdings, and the supply requests that holdings keep for their drawers.
#include "game/objects/RMCmdObject.h"

#include "game/app/RMApp.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"

#include <algorithm>

namespace
{
float TransferRate()
{
    static const int32_t Constant = RMRuleConstantIndex("constbrigadetransferrate");
    return g_ruleConstants[static_cast<size_t>(Constant)];
}
} // namespace

void RMCmdObject::RequestSupply(const Link& drawer, float rate, uint8_t flag)
{
    const RMCmdObject* object = drawer.Get();
    if (object == nullptr)
        return;
    // Stamped on the day counter, the clock the holding's supply step ages requests by: the game
    // days restart with every session, the day counter is saved.
    const RMGame* game = GetGame();
    const float now = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
    const auto [found, added] = supplyRequests.try_emplace(object->GetID());
    SupplyRequest& request = found->second;
    if (added)
    {
        request.requested = rate;
        request.granted = 0.0f;
        request.flag = flag;
    }
    else
    {
        request.requested = 0.1f * rate + 0.9f * request.requested;
        request.granted = std::min(request.granted, request.requested);
    }
    request.time = now;
}

float RMCmdObject::GetGrantedSupply(uint32_t drawerId) const
{
    const auto found = supplyRequests.find(drawerId);
    return found != supplyRequests.end() ? found->second.granted : 0.0f;
}

float RMCmdObject::DrawSupplies(RMCmdObject* const* suppliers, uint32_t count)
{
    float total = 0.0f;
    for (uint32_t k = 0; k < count; ++k)
    {
        RMCmdObject* supplier = suppliers[k];
        if (supplier == nullptr)
            continue;
        const float room = std::max(0.0f, GetSupplyCapacity());
        const float elapsed = GetDaysSinceUpdate();
        const float rate = std::max(0.0f, elapsed * TransferRate());
        float take = 0.0f;
        if (auto* pile = dynamic_cast<RMEntityCargoPile*>(supplier); pile != nullptr && pile->IsKindOf(KindCargoPile))
        {
            take = std::max(0.0f, std::min({pile->GetAmount(), room, rate}));
            pile->SetAmount(pile->GetAmount() - take);
            if (pile->IsSelected())
                RaiseRefreshMask(RefreshStatus);
        }
        else if (supplier->IsKindOf(KindBrigade))
        {
            take = supplier->TakeCargo(CargoSupplies, std::min({supplier->cargo[CargoSupplies].amount, room, rate}));
        }
        else
        {
            if (elapsed > 0.0f)
                supplier->RequestSupply(GetGameListLink(), std::min(TransferRate(), room / elapsed), 0);
            // The drawer is credited with exactly what the holding gives up: no food is made.
            const float wanted = std::min(room, supplier->GetGrantedSupply(GetID()) * elapsed);
            take = wanted > 0.0f ? supplier->TakeCargo(CargoSupplies, wanted) : 0.0f;
        }
        cargo[CargoSupplies].amount += take;
        RMRefreshObservers(*this);
        total += take;
    }
    return total;
}
