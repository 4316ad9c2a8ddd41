// RMBrigade: the morale it tends to, its drift over time, the morale a lost unit costs it, the holding of its front and which enemies count.
#include "game/brigades/RMBrigade.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityFormation.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"

#include <algorithm>
#include <cmath>

namespace
{
// The buff kind of a shrine's blessing.
constexpr uint32_t ShrineBuff = 10;
constexpr uint32_t SkillHeroics = 2;
// The buff kind of a rebellion, which a free brigade's morale step ends.
constexpr uint32_t RebellionBuff = 24;
// Morale follows its target at once while this world flag is set.
constexpr uint32_t FlagMoraleFollowsTarget = 0x80;
// A store of supplies at or below this is empty for the morale rules.
constexpr float StarvingSupplies = 0.1f;
// Morale recovers only when not attacked within this many days.
constexpr float RecoveryQuietDays = 0.5f;
// The tutorial tip about low morale, shown to the player once below this morale.
constexpr uint32_t LowMoraleTip = 4;
constexpr float LowMoraleTipLevel = 0.5f;
// Front holding: contact within these days counts, a brigade below this morale wavers, and an
// enemy at least this share of the brigade's strength outflanks it beyond 45 degrees off its
// facing (the cosine).
constexpr float ContactDays = 1.0f;
constexpr float CloseContactDays = 0.05f;
constexpr float WaveringMorale = 0.25f;
constexpr float OutflankingShare = 0.5f;
constexpr float FlankCosine = 0.707f;
// An enemy is significant above this share of the brigade's strength.
constexpr float SignificantShare = 0.5f;

float RuleConstant(int32_t index)
{
    return g_ruleConstants[static_cast<size_t>(index)];
}

// The computer player's strength estimate of the brigade alone.
float Strength(const RMBrigade& brigade)
{
    return RMAIGoal::CalcBrigadeThreat(brigade, false, RMAIGoal::GetGameThreatTable());
}

// The estimate of the brigade's whole group, taken at its leader.
float GroupStrength(const RMBrigade& brigade)
{
    const RMBrigade* leader = brigade.GetGroupLeader(0);
    return RMAIGoal::CalcBrigadeThreat(leader != nullptr ? *leader : brigade, true, RMAIGoal::GetGameThreatTable());
}

bool IsStarving(const RMCmdObject& object)
{
    return object.cargo[RMCmdObject::CargoSupplies].amount <= StarvingSupplies;
}
} // namespace

float RMBrigade::GetTargetMorale() const
{
    static const int32_t HeroicsBuff = RMRuleConstantIndex("constmoraleheroicsbuff");
    static const int32_t ShrineBlessing = RMRuleConstantIndex("constmoraleshrinebuff");
    float target = captorFaction != NoFaction ? 0.5f : 1.0f;
    target += GetSkillBonus(SkillHeroics) * RuleConstant(HeroicsBuff);
    bool blessed = HasTypeFlag(ShrineBuff);
    if (!blessed && containerLink.Get() != nullptr)
        blessed = const_cast<RMBrigade*>(this)->GetOutermostContainer()->HasTypeFlag(ShrineBuff);
    if (blessed)
        target += RuleConstant(ShrineBlessing);
    return target;
}

float RMBrigade::GetMoraleLossPerCasualty() const
{
    // Losing most of a line breaks it; a nearly empty one breaks sooner.
    const uint32_t capacity = GetCapacity();
    if (capacity == 0)
        return 0.0f;
    const float c = static_cast<float>(capacity);
    const float fill = static_cast<float>(GetUnitCount()) / c;
    if (fill >= 0.6f)
        return 2.5f / c;
    if (fill >= 0.3f)
        return 3.5f / c;
    return 5.0f / c;
}

void RMBrigade::UpdateMorale()
{
    static const int32_t HealRate = RMRuleConstantIndex("constmoralehealrate");
    static const int32_t LowSupplyRate = RMRuleConstantIndex("constmoralelowsupplybuff");
    RemoveBuff(RebellionBuff);
    const float old = morale;
    const float target = GetTargetMorale();
    moraleTimer = 0.0f;
    const float elapsed = GetDaysSinceUpdate();
    if (HasFlag(FlagMoraleFollowsTarget) || !m_type->usemorale || captiveState == CaptiveRebel)
        morale = target;
    else
    {
        const RMEntityFaction* controller = GetControllingFactionEntity();
        const float unpaid = controller != nullptr ? controller->GetUnpaidFraction() : 0.0f;
        const float t = target * (0.25f + 0.75f * (1.0f - unpaid));
        const RMCmdObject* outermost = GetOutermostContainer();
        const RMCmdObject* container = containerLink.Get();
        const bool sheltered = outermost->IsKindOf(KindCity) || outermost->IsKindOf(KindFort);
        if (m_type->consumesupplies && !sheltered && IsStarving(*this) && (container == nullptr || IsStarving(*container)))
            morale = std::max(morale + elapsed * RuleConstant(LowSupplyRate), 0.0f);
        else if (morale > t)
            morale = std::max(morale + elapsed * RuleConstant(LowSupplyRate), t);
        else if (!IsWithinRange(RecoveryQuietDays) && !IsBelowLevel(RecoveryQuietDays))
            morale = std::min(morale + elapsed * RuleConstant(HealRate), t);
    }
    RMGame* game = GetGame();
    if (game != nullptr && morale < LowMoraleTipLevel &&
        GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()))
        game->GetTips().ShowTip(LowMoraleTip);
    if (IsSelected() && std::lround(old * 100.0f) != std::lround(morale * 100.0f))
        RaiseRefreshMask(RefreshStatus);
}

void RMBrigade::UpdateHoldFront()
{
    const RMGame* game = GetGame();
    holdsFrontTime = game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
    if (!CanFight() || IsRoutingOrSurrendered() || IsInContainer() || !IsWithinRange(ContactDays) || !IsCached())
    {
        holdsFront = true;
        return;
    }
    if (IsWithinRange(CloseContactDays))
    {
        RMEntityFormation* formation = formationManager.GetFormation(CurrentFormation);
        if (morale < WaveringMorale || m_type->alwaysswarm ||
            (formation != nullptr && game != nullptr && formation->IsFootprintBlocked(*game, pos, dir)))
            holdsFront = false;
    }
    if (!holdsFront)
        return;
    const float own = std::max(Strength(*this), 1.0f);
    for (const auto& [id, contact] : engagedBy)
    {
        const auto* enemy = dynamic_cast<const RMBrigade*>(contact.brigade.Get());
        if (enemy == nullptr || Strength(*enemy) / own < OutflankingShare)
            continue;
        VX5Vector towards = enemy->centre - pos;
        towards.Normalize();
        if (towards.Dot(dir) < FlankCosine)
        {
            holdsFront = false;
            return;
        }
    }
}

bool RMBrigade::IsSignificantEnemy(const RMBrigade& other) const
{
    const RMCmdObject* target = currentCommand != nullptr ? currentCommand->GetTarget().Get() : nullptr;
    if (&other == this || other.TestStateB() || target == &other ||
        other.GetControllingFaction() == GetControllingFaction() || other.GetUnitCount() == 0 ||
        other.IsInContainer() || other.dummy || containerLink.Get() == &other || other.IsRoutingOrSurrendered() ||
        other.GetSubclass() == RMBrigadeType::SubclassSheep || other.GetGroupLeader(0) == GetGroupLeader(0))
        return false;
    const float theirs = GroupStrength(other);
    const float ours = GroupStrength(*this);
    if (!(theirs > 0.0f))
        return false;
    if (!(ours > 0.0f))
        return true;
    return theirs / ours > SignificantShare;
}
