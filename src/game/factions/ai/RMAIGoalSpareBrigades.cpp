// RMAIGoalDefenseManager: the brigades a holding can spare for a new goal, by kind, less the fighters a city keeps for its income.
#include "game/factions/ai/RMAIGoalDefenseManager.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/settlements/RMCity.h"

namespace
{
bool IsSlave(const RMBrigade& brigade)
{
    return brigade.GetCaptiveState() == RMBrigade::CaptiveSlave;
}

bool IsWorkerOrSlave(const RMBrigade& brigade)
{
    return brigade.GetSubclass() == RMBrigadeType::SubclassWorker || IsSlave(brigade);
}

// Kinds 0 and 1 take fighters only. Construction takes fighters, workers and slaves, but a general
// or a catapult stays out even with an attack value. An unknown kind fits nothing, so the
// collected list comes out empty.
bool FitsKind(const RMBrigade& brigade, int32_t kind)
{
    const bool fighter = RMAITypeHasAttackValue(*brigade.GetType());
    switch (kind)
    {
    case 0:
    case 1:
        return fighter;
    case RMAIGoal::RequestWorkers:
        return IsWorkerOrSlave(brigade);
    case RMAIGoal::RequestConstruction:
        return (fighter || IsWorkerOrSlave(brigade)) && brigade.GetSubclass() != RMBrigadeType::SubclassGeneral &&
               brigade.GetSubclass() != RMBrigadeType::SubclassCatapult;
    default:
        return false;
    }
}
} // namespace

// First gathers the held brigades that are free and fit the kind, then takes out of that list
// those a city keeps. Only what is left is offered. OptionNoReserve skips the second part.
RMAIGoal::Reinforcement RMAIGoalDefenseManager::CollectSpareBrigades(const RMCmdObject& holding, int32_t kind, int32_t options) const
{
    std::list<BrigadeLink> candidates;
    for (const RMCmdObject::Link& held : holding.contents)
    {
        RMBrigade* brigade = RMCmdObject::GetLinkedBrigade(held);
        if (brigade == nullptr || brigade->taskForce.Get() != nullptr || brigade->IsDummy() ||
            (brigade->GetFlags() & RMWorldObject::FlagScripted) != 0 || brigade->IsWaterborne())
            continue;
        if (FitsKind(*brigade, kind))
            candidates.emplace_back(brigade->gameListLink);
    }
    if ((options & OptionNoReserve) == 0 && holding.IsKindOf(RMWorldObject::KindCity))
    {
        // The city keeps fighters at home, from the front of the list, up to its income.
        const float reserve = static_cast<float>(static_cast<const RMCity&>(holding).GetIncome());
        float kept = 0.0f;
        // With an income of 100 and three fighters of capacity 60, the first two stay, since 60 is
        // still below 100 and 120 is not, and the third is spare. An income of zero keeps none.
        for (auto entry = candidates.begin(); entry != candidates.end() && kept < reserve;)
        {
            const RMBrigade* brigade = entry->Get();
            // Slaves and brigades without an attack value stay on the list as spare and add
            // nothing to the reserve.
            if (brigade != nullptr && RMAITypeHasAttackValue(*brigade->GetType()) && !IsSlave(*brigade))
            {
                kept += static_cast<float>(brigade->GetCapacity());
                entry = candidates.erase(entry);
            }
            else
                ++entry;
        }
    }
    return Reinforcement::FromBrigades(candidates);
}
