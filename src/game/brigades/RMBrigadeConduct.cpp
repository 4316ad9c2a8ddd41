// RMBrigadeConduct: what the brigade's think asks of a slave's morale, its flock, its front, its fog and its subgroups.
#include "game/brigades/RMBrigade.h"

#include "game/factions/RMEntityFaction.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>

namespace
{
// A slave's morale step acts only after this many days.
constexpr float SlaveMoraleStep = 0.1f;
// The buff kind of a rebellion.
constexpr uint32_t RebellionBuff = 24;
} // namespace

void RMBrigade::UpdateSlaveMorale()
{
    moraleTimer += GetDaysSinceUpdate();
    if (moraleTimer <= SlaveMoraleStep)
        return;
    if (IsInContainer())
    {
        moraleTimer = 0.0f;
        morale = 0.0f;
        RemoveBuff(RebellionBuff);
        return;
    }
    // The guards that hold a slave brigade down come with the terrain cells' object lists.
    moraleTimer = 0.0f;
}

void RMBrigade::WanderFlock()
{
    if (!IsCached() || units.empty())
        return;
    ShuffleUnit();
}

void RMBrigade::RevealFog()
{
    UpdateRevealedCells(pos.x, pos.y, true);
    UpdateTerrainCell();
}

void RMBrigade::RemoveUnitFromSubgroups(const RMEntityUnit& unit)
{
    for (const RMCmdObject::Link& held : contents)
    {
        auto* brigade = dynamic_cast<RMBrigade*>(held.Get());
        if (brigade == nullptr)
            continue;
        if (!brigade->IsCached())
            VX5_THROW(VX5Exception, L"Cannot remove unit from subgroup when the brigade is not cached.");
        std::erase_if(brigade->units, [&unit](const UnitEntry& entry) {
            const RMEntityUnit* own = entry.Live();
            return own != nullptr && own->GetID() == unit.GetID();
        });
    }
}
