// RMCmdObject: the held brigades' food use, the holdings' supply-flow step, the garrison count, the sorted contents and the buff bits.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityBuff.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

namespace
{
// How long a supply request stays without being renewed, in game days.
constexpr float RequestLifetime = 0.25f;
constexpr uint32_t AllSupplyReductions = 0xFF;
constexpr uint32_t BuffTypeCount = 32;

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

void RMCmdObject::UpdateGarrisonCount()
{
    uint32_t count = 0;
    for (const Link& link : contents)
    {
        const RMBrigade* brigade = HeldBrigade(link);
        if (brigade == nullptr)
            continue;
        if (brigade->GetSubclass() == RMBrigadeType::SubclassTrireme)
        {
            for (const Link& aboard : brigade->contents)
                if (const RMBrigade* troop = HeldBrigade(aboard);
                    troop != nullptr && troop->CanFight() && troop->GetSubclass() != RMBrigadeType::SubclassCatapult)
                    count += troop->GetUnitCount();
            continue;
        }
        if (brigade->CanFight() && brigade->GetSubclass() != RMBrigadeType::SubclassCatapult &&
            !brigade->GetType()->waterunit)
            count += brigade->GetUnitCount();
    }
    if (count != GetCityValueB())
        SetCityValueB(count);
}

void RMCmdObject::GetSortedContents(std::list<BrigadeLink>& out) const
{
    out.clear();
    for (const Link& link : contents)
    {
        RMBrigade* brigade = HeldBrigade(link);
        if (brigade == nullptr || brigade->dummy)
            continue;
        const auto order = static_cast<uint32_t>(brigade->GetType()->containerorder);
        auto place = out.begin();
        while (place != out.end() && static_cast<uint32_t>(place->Get()->GetType()->containerorder) >= order)
            ++place;
        out.insert(place, BrigadeLink(brigade->gameListLink));
    }
}

void RMCmdObject::AddBuff(uint32_t type, float strength)
{
    if (type >= BuffTypeCount)
        VX5_THROW(VX5Exception, VX5FormatString("Error adding buff. Buff type %d is not defined.", static_cast<int32_t>(type)));
    buffMask |= 1u << type;
    if (const auto held = buffs.find(type); held != buffs.end() && held->second != nullptr)
        held->second->SetStrength(strength);
}

void RMCmdObject::EndBuff(uint32_t type)
{
    if (type >= BuffTypeCount)
        return;
    buffMask &= ~(1u << type);
    if (const auto held = buffs.find(type); held != buffs.end())
    {
        delete held->second;
        buffs.erase(held);
    }
}
