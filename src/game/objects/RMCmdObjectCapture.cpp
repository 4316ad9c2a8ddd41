// RMCmdObject: whether this object may capture another.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"

bool RMCmdObject::CanCapture(const RMCmdObject& target) const
{
    if (target.GetControllingFaction() == GetControllingFaction())
        return false;
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(&target))
    {
        const RMBrigadeType* type = brigade->GetType();
        return (type != nullptr && type->IsCapturable()) ||
               brigade->GetCaptiveState() == RMBrigade::CaptiveSurrendered;
    }
    if (target.IsKindOf(KindFarm) || target.IsKindOf(KindMine))
        return true;
    if (const auto* building = dynamic_cast<const RMEntityBuilding*>(&target))
        return building->GetStage() == 0.0f || !(building->GetHitPoints() > 0.0f);
    if (const auto* city = dynamic_cast<const RMCity*>(&target))
        return !(city->GetHitPoints() > 0.0f);
    return true;
}
