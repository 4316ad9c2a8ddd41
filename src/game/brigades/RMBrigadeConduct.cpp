// RMBrigadeConduct: what the brigade's think asks of its morale, flock, status, enemy, fog and recruitment rate, and the losses of units.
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
// The buff kind of healing (a shrine or a camp doctor).
constexpr uint32_t HealingBuff = 11;
// A brigade attacked within this many days raises no units in the field.
constexpr float RecentAttackDays = 0.2f;
// A holding in combat within this many days raises a quarter of its rate.
constexpr float HoldingCombatDays = 0.5f;
// Morale that an enemy regains from a unit it cut down is this share of the loss, for the
// contacts of this many days.
constexpr float EnemyMoraleShare = 1.0f / 3.0f;
constexpr float EnemyContactDays = 0.1f;

// The morale one lost unit costs a brigade: 2.5, 3.5 or 5.0 over its capacity as it stands at least 0.6, at least
// 0.3 or less than 0.3 full, so that losing most of a line breaks it and a nearly empty one breaks sooner.
float MoraleLossPerCasualty(const RMBrigade& brigade)
{
    const uint32_t capacity = brigade.GetCapacity();
    if (capacity == 0)
        return 0.0f;
    const float c = static_cast<float>(capacity);
    const float fill = static_cast<float>(brigade.GetUnitCount()) / c;
    if (fill >= 0.6f)
        return 2.5f / c;
    if (fill >= 0.3f)
        return 3.5f / c;
    return 5.0f / c;
}

bool IsLive(const RMCmdObject::Link& link)
{
    return link.Get() != nullptr;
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
    // The guards that hold a slave brigade down come with the terrain cells' object lists.
    moraleTimer = 0.0f;
}

void RMBrigade::WanderFlock()
{
    if (!IsCached() || units.empty())
        return;
    ShuffleUnit();
}

void RMBrigade::UpdateStatusBuffs()
{
    const RMGame* game = GetGame();
    statusStamp = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}

void RMBrigade::UpdateHoldFront()
{
    const RMGame* game = GetGame();
    holdsFrontTime = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}

void RMBrigade::RevealFog()
{
    UpdateRevealedCells(pos.x, pos.y, true);
    UpdateTerrainCell();
}

float RMBrigade::GetRecruitRate() const
{
    const float capacity = static_cast<float>(GetCapacity());
    const float recruitDays = m_type->GetConstant(RMBrigadeType::ConstRecruitDays);
    if (capacity <= 0.0f || recruitDays <= 0.0f)
        return 0.0f;
    // The faction's unpaid share comes with its upkeep; until then every faction pays.
    const float days = recruitDays / capacity * (0.25f + 0.75f * 1.0f);
    if (IsLive(containerLink))
    {
        RMCmdObject* self = const_cast<RMBrigade*>(this);
        const RMCmdObject* holder = self->GetOutermostContainer();
        if (const auto* ship = dynamic_cast<const RMBrigade*>(holder); ship != nullptr && ship->m_type->waterunit)
            return 0.0f;
        if (holder == nullptr || (!holder->IsKindOf(KindCity) && !holder->IsKindOf(KindBuilding)))
            return 1.0f / (1.5f * days);
        const float share = holder->IsWithinRange(HoldingCombatDays) ? 0.25f : 1.0f;
        return containerLink.Get()->HasTypeFlag(HealingBuff) ? 2.0f * share / days : share / days;
    }
    if (IsWithinRange(RecentAttackDays))
        return 0.0f;
    if (HasTypeFlag(HealingBuff))
        return 1.0f / days;
    return campProgress >= 1.0f ? 1.0f / (4.0f * days) : 1.0f / (10.0f * days);
}

bool RMBrigade::IsSpecialBrigade() const
{
    const uint32_t subclass = GetSubclass();
    if (subclass == RMBrigadeType::SubclassGeneral || subclass == RMBrigadeType::SubclassEscort || GetCapacity() == 1)
        return false;
    if (name != 0 || captiveState == CaptiveSlave || captiveState == CaptiveRebel ||
        subclass == RMBrigadeType::SubclassMigrant || subclass == RMBrigadeType::SubclassSheep)
        return true;
    if (IsRoutingOrSurrendered())
        return false;
    return captorFaction != NoFaction;
}

void RMBrigade::OnCasualty(const RMEntityUnit&)
{
    const RMGame* game = GetGame();
    const float now = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
    const float loss = MoraleLossPerCasualty(*this);
    if (m_type->usemorale && morale > 0.0f)
        morale = std::max(0.0f, morale - loss);
    for (auto& [id, contact] : engagedBy)
    {
        RMBrigade* other = contact.brigade.Get();
        if (other == nullptr || now - contact.time >= EnemyContactDays || !other->m_type->usemorale ||
            other->IsRoutingOrSurrendered() || other->HasFlag(FlagNewRecruit) || other->HasFlag(FlagDefeated))
            continue;
        other->morale = std::min(1.0f, other->morale + loss * EnemyMoraleShare);
    }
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
