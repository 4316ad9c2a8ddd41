// RMUnitAction: the register of the units that play an action, and the search for a phase partner among them.
#include "game/units/RMUnitAction.h"

#include "game/app/RMApp.h"
#include "game/units/RMEntityUnit.h"

void RMUnitAction::AddUser(RMEntityUnit& unit)
{
    auto [entry, added] = users.try_emplace(unit.GetID());
    if (!added)
        return;
    entry->second.unit = unit.unitListLink;
    entry->second.count = 1;
}

void RMUnitAction::RemoveUser(uint32_t unitId)
{
    users.erase(unitId);
}

VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> RMUnitAction::FindSyncPartner(const RMEntityUnit& unit) const
{
    const RMApp* application = unit.GetApplication();
    const uint32_t frame = application != nullptr ? application->GetFrameCounter() : 0;
    const int32_t early = firststate + 5;
    for (const auto& [id, user] : users)
    {
        if (!user.unit.IsValid() || user.unit.Get() == nullptr)
            continue;
        const RMEntityUnit& other = *user.unit.Get();
        if (other.currentAction != this || other.HasFlag(RMEntityUnit::FlagOutOfWorld) ||
            (other.GetID() == unit.GetID() && other.blendFromAction == nullptr) || other.lastUpdateFrame != frame)
            continue;
        const bool earlyEnough = static_cast<int32_t>(other.currentState) <= early;
        if ((!looping && earlyEnough) || (other.nextAction == unit.nextAction && (looping || earlyEnough)))
            return user.unit;
    }
    return {};
}
