// RMAIAgentGroup: the threat, recent combat, morale and food of a group of a goal's agents.
#include "game/factions/ai/RMAIAgentGroup.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/world/RMGameRules.h"

namespace
{
constexpr uint32_t SkillLogistics = 1;
}

// Every query of the group runs through this walk. A visitor that returns true ends it, and that
// true becomes the result, so visitors that add things up return false to reach every brigade. The
// dummy filter applies to the leader alone; a dummy among the members is visited in either case.
template <class Visit> bool RMAIAgentGroup::AnyBrigade(bool withDummyLeader, Visit visit) const
{
    const RMAIPointOfInterest* leaderPOI = leader.Get();
    if (leaderPOI != nullptr)
        if (RMBrigade* brigade = leaderPOI->GetBrigade();
            brigade != nullptr && (withDummyLeader || !brigade->IsDummy()) && visit(*brigade))
            return true;
    for (const POILink& member : members)
    {
        const RMAIPointOfInterest* poi = member.Get();
        // While the leader's point is live, its own entry in the member list is passed over, even
        // when the leader was refused above as a dummy. With a dead leader no member is skipped.
        if (poi == nullptr || (leaderPOI != nullptr && poi->GetId() == leaderPOI->GetId()))
            continue;
        if (RMBrigade* brigade = poi->GetBrigade(); brigade != nullptr && visit(*brigade))
            return true;
    }
    return false;
}

float RMAIAgentGroup::SumThreat(const RMAIGoal& goal) const
{
    const float* table = goal.GetThreatTable(0);
    float threat = 0.0f;
    AnyBrigade(true,
               [&](const RMBrigade& brigade)
               {
                   threat += RMAIGoal::CalcBrigadeThreat(brigade, false, table);
                   return false;
               });
    return threat;
}

bool RMAIAgentGroup::AnyWithinRange(float days) const
{
    return AnyBrigade(true, [days](const RMBrigade& brigade) { return brigade.IsWithinRange(days); });
}

bool RMAIAgentGroup::AnyTimerBelow(float threshold) const
{
    return AnyBrigade(true, [threshold](const RMBrigade& brigade) { return brigade.IsBelowLevel(threshold); });
}

bool RMAIAgentGroup::TestMorale(float threshold, bool all) const
{
    // "All" is asked as a search for a counterexample. With morales 0.4 and 0.8 and a threshold of
    // 0.5, the 0.4 stops the first walk and gives false, while the 0.8 stops the second and gives
    // true.
    if (all)
        return !AnyBrigade(false, [threshold](const RMBrigade& brigade) { return brigade.morale < threshold; });
    return AnyBrigade(false, [threshold](const RMBrigade& brigade) { return brigade.morale >= threshold; });
}

RMAIAgentGroup::Totals RMAIAgentGroup::GetTotals() const
{
    // The index is looked up once, on the first call, but the value is read anew each time. A
    // negative index makes the use 0, which ends in UnlimitedDays.
    static const int32_t Consumption = RMRuleConstantIndex("constunitsupplyconsumption");
    const float perUnit = Consumption >= 0 ? g_ruleConstants[static_cast<size_t>(Consumption)] : 0.0f;
    Totals totals;
    AnyBrigade(true,
               [&](const RMBrigade& brigade)
               {
                   totals.supplies += brigade.cargo[RMCmdObject::CargoSupplies].amount;
                   // Its cargo capacity: units times "constcargocapacityperunit".
                   totals.capacity += brigade.GetMaxRange();
                   // Brigades that eat nothing still add their supplies and capacity above. For an
                   // eater, 100 units at 0.02 with a bonus of 0.25 use 100 x 0.02 / 1.25 = 1.6 a
                   // day, so 16 supplies last 10 days.
                   if (brigade.GetType()->consumesupplies)
                       totals.consumption += static_cast<float>(brigade.GetUnitCount()) * perUnit /
                                             (brigade.GetSkillBonus(SkillLogistics) + 1.0f);
                   return false;
               });
    totals.days = totals.consumption > 0.0f ? totals.supplies / totals.consumption : UnlimitedDays;
    return totals;
}
