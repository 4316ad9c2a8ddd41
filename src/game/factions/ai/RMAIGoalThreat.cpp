// RMAIGoal: the threat of brigades, brigade types and garrisons, and the strength records built from them.
#include "game/brigades/RMBrigade.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIStrength.h"

#include <algorithm>
#include <cmath>

namespace
{
// Morale from which a brigade counts its full threat.
constexpr float SteadyMorale = 0.75f;
// Food below which the eating brigades of a holding count a third.
constexpr float HungryHoldingFood = 10.0f;
constexpr float HungryGarrisonFactor = 0.33f;

// A threat class outside the table counts as no threat rather than reading past its end.
float TableEntry(const float* table, int32_t threatClass)
{
    return threatClass >= 0 && threatClass < RMAIGoal::ThreatClassCount ? table[threatClass] : 0.0f;
}

bool DoesMelee(const RMBrigadeType& type)
{
    return type.GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) > 0.0f;
}
bool DoesMissile(const RMBrigadeType& type)
{
    return type.GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f;
}
bool IsCavalry(const RMBrigadeType& type)
{
    return type.GetMoveStyle() == RMBrigadeType::MoveCavalry;
}
// A routing, surrendered or enslaved brigade does not fight for its melee or missile part.
bool FightsInLine(const RMBrigade& brigade)
{
    const RMBrigade::BrigadeCaptiveState state = brigade.GetCaptiveState();
    return state != RMBrigade::CaptiveRouting && state != RMBrigade::CaptiveSurrendered &&
           state != RMBrigade::CaptiveSlave;
}

// Which parts a force counts in.
struct Parts
{
    bool melee;
    bool missile;
    bool cavalry;
};

// The threat goes in full to every part that applies, so the parts can add up to more than the
// total: 10 for a brigade with melee and missile gives total 10, melee 10 and missile 10.
void AddParts(RMAIStrength& record, float threat, Parts parts)
{
    record.total += threat;
    if (parts.melee)
        record.melee += threat;
    if (parts.missile)
        record.missile += threat;
    if (parts.cavalry)
        record.cavalry += threat;
}

// Sums what is left open or overshot in the three parts, so a lower score is a better fit; the
// total is not looked at. For a need of 30 melee and 20 missile, a melee force of 25 scores 5 + 20
// = 25, and one of 50 scores 20 + 20 = 40.
float NeedScore(const RMAIStrength& need, float threat, Parts parts)
{
    const float a = parts.melee ? std::fabs(need.melee - threat) : need.melee;
    const float b = parts.missile ? std::fabs(need.missile - threat) : need.missile;
    const float c = parts.cavalry ? std::fabs(need.cavalry - threat) : need.cavalry;
    return a + b + c;
}

Parts BrigadeParts(const RMBrigade& brigade)
{
    const RMBrigadeType& type = *brigade.GetType();
    const bool fights = FightsInLine(brigade);
    // The cavalry part follows the move style alone, so a routing cavalry brigade still counts
    // there.
    return {fights && DoesMelee(type), fights && DoesMissile(type), IsCavalry(type)};
}

Parts TypeParts(const RMBrigadeType& type)
{
    return {DoesMelee(type), DoesMissile(type), IsCavalry(type)};
}
} // namespace

float RMAIGoal::CalcBrigadeThreat(const RMBrigade& brigade, bool withGroup, const float* table)
{
    if (table == nullptr || brigade.IsDummy())
        return 0.0f;
    // 100 units at a table value of 0.5 make 50. Morale 0.5 gives the factor 0.75 and so 37.5; at
    // 0.25 or less the factor stays at 0.25, which gives 12.5.
    float threat = static_cast<float>(brigade.GetUnitCount()) * TableEntry(table, brigade.GetType()->GetThreatClass());
    // The factor rises to 1.25 just below steady morale and drops to 1 at it: a wavering brigade
    // is weighed as the rules have always weighed it.
    if (brigade.morale < SteadyMorale)
        threat *= 0.25f + 2.0f * std::max(0.0f, brigade.morale - 0.25f);
    // Members are weighed without their own group, otherwise the walk would start again from each
    // of them and count brigades twice.
    if (withGroup)
        for (const RMBrigade* member = brigade.GetNextGroupMember(0, 0); member != nullptr;
             member = member->GetNextGroupMember(0, 0))
            threat += CalcBrigadeThreat(*member, false, table);
    return threat;
}

float RMAIGoal::CalcTypeThreat(const RMBrigadeType& type, const float* table)
{
    if (table == nullptr)
        return 0.0f;
    return static_cast<float>(type.basenumunits) * TableEntry(table, type.GetThreatClass());
}

float RMAIGoal::CalcGarrisonThreat(const RMCmdObject& holding, const float* table)
{
    const bool hungry = holding.cargo[RMCmdObject::CargoSupplies].amount < HungryHoldingFood;
    float threat = 0.0f;
    for (const RMCmdObject::Link& held : holding.contents)
    {
        const auto* brigade = dynamic_cast<const RMBrigade*>(held.Get());
        if (brigade == nullptr)
            continue;
        // With supplies of 9, a brigade of threat 30 that eats counts 9.9; at 10 it counts the
        // full 30.
        const float factor = hungry && brigade->GetType()->consumesupplies ? HungryGarrisonFactor : 1.0f;
        threat += CalcBrigadeThreat(*brigade, false, table) * factor;
    }
    return threat;
}

void AddBrigadeStrength(RMAIStrength& record, const RMBrigade& brigade, const float* table)
{
    // The threat is added to what the record holds, so a whole force is summed by repeated calls
    // on one record that starts empty.
    AddParts(record, RMAIGoal::CalcBrigadeThreat(brigade, false, table), BrigadeParts(brigade));
}

void AddTypeStrength(RMAIStrength& record, const RMBrigadeType& type, const float* table)
{
    AddParts(record, RMAIGoal::CalcTypeThreat(type, table), TypeParts(type));
}

RMAIStrength StrengthShortfall(const RMAIStrength& wanted, const RMAIStrength& present)
{
    // Each part is cut off at zero by itself, so a surplus in one does not cover a lack in
    // another: wanted 40 melee and 10 missile against 60 and 4 leaves 0 and 6.
    return {std::max(0.0f, wanted.total - present.total), std::max(0.0f, wanted.melee - present.melee),
            std::max(0.0f, wanted.missile - present.missile), std::max(0.0f, wanted.cavalry - present.cavalry)};
}

float BrigadeNeedScore(const RMAIStrength& need, const RMBrigade& brigade, const float* table)
{
    return NeedScore(need, RMAIGoal::CalcBrigadeThreat(brigade, false, table), BrigadeParts(brigade));
}

float TypeNeedScore(const RMAIStrength& need, const RMBrigadeType& type, const float* table)
{
    return NeedScore(need, RMAIGoal::CalcTypeThreat(type, table), TypeParts(type));
}
