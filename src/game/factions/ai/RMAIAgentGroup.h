// RMAIAgentGroup: a group of a goal's agents (a leader point and its member points) and the small judgements the goals make of it: threat, recent combat, morale and food.
#pragma once

#include "game/factions/ai/RMAIGoal.h"

#include <list>

class RMBrigade;

/*
 The leader and the members are points of one goal's brigades; each query looks only at the live
 brigades behind them. A member that is the leader's own point (same point id) is counted once.
 Nothing is changed and nothing is kept beyond the references.
*/
class RMAIAgentGroup
{
public:
    using POILink = RMAIGoal::POILink;

    // Food days answered for a group that eats nothing.
    static constexpr float UnlimitedDays = 1000.0f;

    struct Totals
    {
        float supplies = 0.0f;
        float capacity = 0.0f;
        float consumption = 0.0f;
        float days = UnlimitedDays;
    };

    RMAIAgentGroup() = default;
    RMAIAgentGroup(const POILink& leader, const std::list<POILink>& members) : leader(leader), members(members) {}

    // The threat of each live brigade by the goal's own threat table, without their groups.
    float SumThreat(const RMAIGoal& goal) const;
    // A brigade fought in melee less than that many days ago (its first combat timer).
    bool AnyWithinRange(float days) const;
    // A brigade's second combat timer is below the threshold.
    bool AnyTimerBelow(float threshold) const;
    // The leader (unless a dummy), then each member: all false answers true at the first brigade
    // at or above the threshold (false for none); all true answers false at the first below it
    // (true for none).
    bool TestMorale(float threshold, bool all) const;
    // The food carried and held, the daily use of the eaters (units x "constunitsupplyconsumption"
    // over one plus the logistics bonus) and the days it lasts (UnlimitedDays without use).
    Totals GetTotals() const;

    const POILink& GetLeader() const { return leader; }
    const std::list<POILink>& GetMembers() const { return members; }

private:
    // The live brigades: the leader's first, then the members', the leader's point not again.
    template <class Visit> bool AnyBrigade(bool withDummyLeader, Visit visit) const;

    POILink leader;
    std::list<POILink> members;
};
