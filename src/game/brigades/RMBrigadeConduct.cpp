// RMBrigadeConduct: what the brigade's think asks of a slave's morale, its flock, its front, its fog and its subgroups.
#include "game/brigades/RMBrigade.h"

#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>

namespace
{
// A slave's morale step acts only after this many days.
constexpr float SlaveMoraleStep = 0.1f;
// The buff kind of a rebellion.
constexpr uint32_t RebellionBuff = 24;
// The HUD's refresh bit of a selected slave brigade's morale.
constexpr uint32_t RefreshMorale = 0x8;

// Whether an object of the slaves' own captors stands in their cell within its reach of them: a
// brigade that is itself captive, a flock, a caravan or beaten guards nobody.
bool IsGuarded(const RMBrigade& slaves, const RMWorldPatch* cell)
{
    if (cell == nullptr)
        return false;
    const int32_t captors = slaves.GetControllingFaction();
    for (const RMCmdObject* object : cell->GetCmdObjects())
    {
        if (object == nullptr || object == &slaves || object->GetControllingFaction() != captors)
            continue;
        if (const auto* brigade = dynamic_cast<const RMBrigade*>(object))
        {
            const uint32_t subclass = brigade->GetSubclass();
            if (brigade->GetCaptiveState() == RMBrigade::CaptiveSlave || subclass == RMBrigadeType::SubclassSheep ||
                subclass == RMBrigadeType::SubclassCaravan || brigade->IsRoutingOrSurrendered())
                continue;
        }
        if (object->IsWithinArea(slaves.centre))
            return true;
    }
    return false;
}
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
    static const int32_t RebelDays = RMRuleConstantIndex("constbrigaderebeldays");
    const float change = moraleTimer / g_ruleConstants[static_cast<size_t>(RebelDays)];
    if (!IsGuarded(*this, m_terrainCell))
    {
        morale = std::min(1.0f, morale + change);
        AddBuff(RebellionBuff, morale);
        if (morale >= rebelThreshold)
            ExecuteCommandByName("rebel");
    }
    else
    {
        morale = std::max(0.0f, morale - change);
        RemoveBuff(RebellionBuff);
    }
    if (morale > 0.0f && IsSelected())
        g_GUIUpdateFlags |= RefreshMorale;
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
        const auto removed = std::erase_if(brigade->units, [&unit](const UnitEntry& entry) {
            const RMEntityUnit* own = entry.Live();
            return own != nullptr && own->GetID() == unit.GetID();
        });
        if (removed > 0)
            brigade->RemoveUnitCollisionObject(&unit);
    }
}
