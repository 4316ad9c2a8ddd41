// RMBrigade: the recruitment rate, the notice variant, the casualty step and the side of a formation a point lies on.
#include "game/brigades/RMBrigade.h"

#include "game/factions/RMEntityFaction.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <cmath>

namespace
{
// The buff kind of healing (a shrine or a camp doctor).
constexpr uint32_t HealingBuff = 11;
// A brigade attacked within this many days raises no units in the field.
constexpr float RecentAttackDays = 0.2f;
// A holding in combat within this many days raises a quarter of its rate.
constexpr float HoldingCombatDays = 0.5f;
constexpr float HoldingCombatShare = 0.25f;
// Inside a container that is no holding, a brigade takes half as long again per recruit.
constexpr float CarriedSlowdown = 1.5f;
// In the field: a camp raises at a quarter of the healing rate, the open field at a tenth.
constexpr float CampSlowdown = 4.0f;
constexpr float FieldSlowdown = 10.0f;
// An enemy regains this share of the morale a unit it cut down cost, for contacts this recent.
constexpr float EnemyMoraleShare = 1.0f / 3.0f;
constexpr float EnemyContactDays = 0.1f;
// The pull that fills a fallen unit's slot: from the ranks behind it.
const VX5Vector RefillPull(0.0f, 1.0f);
// A point this close to an axis of the formation lies on that axis.
constexpr float AxisTolerance = 0.001f;
// Along a side, places this close to its front (or middle) snap to it.
constexpr float AlongSnap = 0.25f;

float GameDay(const RMGame* game)
{
    return game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}
} // namespace

float RMBrigade::GetRecruitRate() const
{
    const float capacity = static_cast<float>(GetCapacity());
    const float recruitDays = m_type->GetConstant(RMBrigadeType::ConstRecruitDays);
    if (capacity <= 0.0f || recruitDays <= 0.0f)
        return 0.0f;
    // The days a recruit takes grow as the faction leaves its upkeep unpaid: an army paid
    // nothing takes four times as long.
    const RMEntityFaction* controller = GetControllingFactionEntity();
    const float unpaid = controller != nullptr ? std::clamp(controller->GetUnpaidFraction(), 0.0f, 1.0f) : 0.0f;
    const float days = recruitDays / capacity / (0.25f + 0.75f * (1.0f - unpaid));
    if (const RMCmdObject* direct = containerLink.Get())
    {
        const RMCmdObject* holder = const_cast<RMBrigade*>(this)->GetOutermostContainer();
        if (const auto* ship = dynamic_cast<const RMBrigade*>(holder); ship != nullptr && ship->m_type->waterunit)
            return 0.0f;
        if (holder == nullptr || (!holder->IsKindOf(KindCity) && !holder->IsKindOf(KindBuilding)))
            return 1.0f / (CarriedSlowdown * days);
        const float share = holder->IsWithinRange(HoldingCombatDays) ? HoldingCombatShare : 1.0f;
        return direct->HasTypeFlag(HealingBuff) ? 2.0f * share / days : share / days;
    }
    if (IsWithinRange(RecentAttackDays))
        return 0.0f;
    if (HasTypeFlag(HealingBuff))
        return 1.0f / days;
    return campProgress >= 1.0f ? 1.0f / (CampSlowdown * days) : 1.0f / (FieldSlowdown * days);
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

void RMBrigade::OnCasualty(const RMEntityUnit& unit)
{
    const float loss = GetMoraleLossPerCasualty();
    if (m_type->usemorale && morale > 0.0f)
    {
        morale = std::max(0.0f, morale - loss);
        if (GetID() == g_detailsObjectId)
            g_GUIUpdateFlags |= RefreshStatus;
    }
    const float now = GameDay(GetGame());
    for (auto& [id, contact] : engagedBy)
    {
        RMBrigade* enemy = contact.brigade.Get();
        if (enemy == nullptr || now - contact.time >= EnemyContactDays || !enemy->IsKindOf(KindBrigade) ||
            !enemy->m_type->usemorale || enemy->IsRoutingOrSurrendered() || enemy->HasFlag(FlagNewRecruit) ||
            enemy->HasFlag(FlagDefeated))
            continue;
        const float target = enemy->GetTargetMorale();
        if (enemy->morale >= target)
            continue;
        enemy->morale = std::min(target, enemy->morale + loss * EnemyMoraleShare);
        if (enemy->GetID() == g_detailsObjectId)
            g_GUIUpdateFlags |= RefreshStatus;
    }
    // Only a cached brigade has men to close the gap.
    if (IsCached())
        ReinforceFormationPos(GetActualPosType(RMFormationManager::Current), unit.formationSlot, RefillPull);
}

bool RMBrigade::FindFormationSide(const RMBrigade& other, uint32_t kind, const VX5Vector& point, float& distance,
                                  float& along, uint32_t& side) const
{
    const bool same = IsInGroup(0) && GetGroupLeader(0) == other.GetGroupLeader(0);
    const uint32_t layer = same ? 1 : 0;
    const RMBrigade* rowStart = other.GetRowStart(layer);
    VX5Vector origin(0.0f, 0.0f);
    VX5Vector facing(0.0f, -1.0f);
    const RMEntityFormation* formation = nullptr;
    if (same)
    {
        const RMBrigade* leader = rowStart->GetGroupLeader(layer);
        const VX5Vector& offset = leader->GetGroupOffset(RMFormationManager::Preview);
        leader->GetFormationPos(origin, kind, layer, offset.y, offset.x, nullptr, nullptr);
        leader->GetFormationDir(facing, kind, layer, offset.y, offset.x, nullptr);
        kind = RMFormationManager::Preview;
        formation = other.formationManager.GetFormation(RMFormationManager::Preview);
    }
    else
        formation = kind == RMFormationManager::Preview ? other.formationManager.GetFormation(RMFormationManager::Preview)
                                                         : other.GetFinalTargetFormation();
    const float width = formation != nullptr ? formation->GetWidth() : 0.0f;
    const float depth = formation != nullptr ? formation->GetLength() : 0.0f;
    if (width <= 0.0f || depth <= 0.0f)
        return false;
    const float hw = width * 0.5f;
    const float hd = depth * 0.5f;
    float bounds[4] = {};
    rowStart->CalcGroupBounds(bounds, kind, layer, 1);
    const float front = bounds[1];
    const float back = bounds[3];

    VX5Vector middle;
    VX5Vector ahead;
    VX5Vector across;
    other.GetFormationPos(middle, kind, layer, -hd, 0.0f, &origin, &facing);
    other.GetFormationDir(ahead, kind, layer, 0.0f, 0.0f, &facing);
    other.GetFormationSide(across, kind, layer, 0.0f, 0.0f, &facing);
    const VX5Vector r = point - middle;
    const float u = r.Dot(across);
    const float v = r.Dot(ahead);

    if (std::fabs(u) < AxisTolerance)
        side = v >= 0.0f ? RMFormationManager::front : RMFormationManager::behind;
    else if (std::fabs(v) < AxisTolerance)
        side = u > 0.0f ? RMFormationManager::right : RMFormationManager::left;
    else if (std::fabs(v) / std::fabs(u) > depth / width)
        side = v > 0.0f ? RMFormationManager::front : RMFormationManager::behind;
    else
        side = u > 0.0f ? RMFormationManager::right : RMFormationManager::left;

    if (side == RMFormationManager::left || side == RMFormationManager::right)
    {
        const float a = std::fabs(std::fabs(u) - hw);
        if (v < -hd)
            distance = std::sqrt(a * a + (-hd - v) * (-hd - v));
        else if (v > hd)
            distance = std::sqrt(a * a + (v - hd) * (v - hd));
        else
            distance = a;
        along = std::min(0.0f, std::max(v - hd, AlongSnap - depth));
        if (along > -AlongSnap)
            along = 0.0f;
    }
    else
    {
        const float o = other.GetGroupOffset(kind).y;
        const float n = hd + std::fabs(front - o);
        const float m = std::fabs(back - o) - hd;
        const float d = v > 0.0f ? std::max(0.0f, v - n) : std::max(0.0f, std::fabs(v) - m);
        if (u < -hw)
            distance = std::sqrt(d * d + (-hw - u) * (-hw - u));
        else if (u > hw)
            distance = std::sqrt(d * d + (u - hw) * (u - hw));
        else
            distance = d;
        along = std::fabs(u) < AlongSnap ? 0.0f : u;
    }
    return true;
}
