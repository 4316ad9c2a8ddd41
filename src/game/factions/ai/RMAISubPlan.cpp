// RMAISubPlan: construction and deletion with the step counts of its points, and equality of steps.
#include "game/factions/ai/RMAISubPlan.h"

#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/objects/RMEntityCommand.h"

namespace
{
void CountStep(const RMAISubPlan::POILink& point, int32_t change)
{
    // A link whose point has gone gives null and nothing is counted, so a step may outlive its
    // points.
    if (RMAIPointOfInterest* poi = point.Get())
        poi->ChangeStepCount(change);
}

// Both dead, or both live with the same point id.
bool SamePoint(const RMAISubPlan::POILink& a, const RMAISubPlan::POILink& b)
{
    if (a.IsValid() != b.IsValid())
        return false;
    return !a.IsValid() || a->GetId() == b->GetId();
}
} // namespace

RMAISubPlan::RMAISubPlan(const POILink& agent, const std::list<POILink>& agentMembers, const POILink& target,
                         RMEntityCommand* command, bool flag, float range)
    : agent(agent), agentMembers(agentMembers), range(range), target(target), command(command), flag(flag)
{
    CountStep(this->target, 1);
    // When agent and target are the same point, it is counted twice here, and the destructor takes
    // both counts back.
    CountStep(this->agent, 1);
}

RMAISubPlan::RMAISubPlan(const POILink& agent, const POILink& target, RMEntityCommand* command, bool flag, float range)
    : RMAISubPlan(agent, {}, target, command, flag, range)
{
}

RMAISubPlan::~RMAISubPlan()
{
    // The body runs before the members are destroyed, so both links can still be followed here.
    CountStep(target, -1);
    CountStep(agent, -1);
}

void RMAISubPlan::SetAgent(const POILink& newAgent)
{
    // The old point gives its count back before the link is overwritten, since the step keeps no
    // other way to reach it.
    CountStep(agent, -1);
    agent = newAgent;
    CountStep(agent, 1);
}

bool RMAISubPlan::operator==(const RMAISubPlan& other) const
{
    if (!SamePoint(target, other.target))
        return false;
    // A step without a command passes this test against any command type, so two steps that differ
    // from each other can both equal it.
    if (command != nullptr && other.command != nullptr && command->GetType() != other.command->GetType())
        return false;
    return SamePoint(agent, other.agent);
}
