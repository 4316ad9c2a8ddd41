// RMAIGoal: carrying a plan out: each step's group placed and commanded, the join of another goal's task force, and stopping a plan's commands.
#include "game/factions/ai/RMAIGoal.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <list>

namespace
{
// The facing a step's group takes: along its command's direction when that is one, else towards
// its target, else as its first agent stands.
float StepFacing(const RMAISubPlan& step)
{
    const RMEntityCommand* command = step.GetCommand();
    if (command != nullptr && command->GetTargetDir().LengthSquared() > 0.0f)
        return RMAIGoal::FacingOf(command->GetTargetDir());
    const RMAIPointOfInterest* agent = step.GetAgent().Get();
    const RMAIPointOfInterest* target = step.GetTarget().Get();
    if (agent != nullptr && target != nullptr)
    {
        const VX5Vector toward = target->GetPos() - agent->GetPos();
        if (toward.LengthSquared() > 0.0f)
            return RMAIGoal::FacingOf(toward);
    }
    for (const RMAIGoal::POILink& member : step.GetAgentMembers())
        if (const RMAIPointOfInterest* poi = member.Get())
            if (const RMBrigade* brigade = poi->GetBrigade())
                return RMAIGoal::FacingOf(brigade->GetDirection());
    return 0.0f;
}

// The path that the agent's route to the target found goes to the command as the brigade's own,
// in place of any the command held for it.
void HandOverFoundPath(const RMAIPointOfInterest& agent, const RMAIGoal::POILink& target, const RMBrigade& brigade,
                       RMEntityCommand& command)
{
    RMPOIRoute* route = agent.FindRoute(target, brigade.IsWaterborne());
    RMPathRequest* found = route != nullptr ? route->TakeFoundPath() : nullptr;
    if (found == nullptr)
        return;
    const auto key = static_cast<int32_t>(brigade.GetID());
    command.ReleasePathRequests(key);
    command.AddPathRequest(key, found);
}
} // namespace

bool RMAIGoal::ImplementPlan(const PlanLink& plan)
{
    RMAIPlan* chosen = plan.Get();
    if (chosen == nullptr)
        return false;
    for (const auto& step : chosen->GetSteps())
    {
        std::list<POILink> agents = step->GetAgentMembers();
        if (agents.empty())
            agents.push_back(step->GetAgent());
        step->SetAgent(ImplementGroup(step->GetAgent(), agents, StepFacing(*step)));
        const RMAIPointOfInterest* agent = step->GetAgent().Get();
        RMBrigade* brigade = agent != nullptr ? agent->GetBrigade() : nullptr;
        if (step->GetTarget().Get() == nullptr || brigade == nullptr)
            return false;
        RMEntityCommand* command = step->GetCommand();
        if (command == nullptr)
            continue;
        if (command->GetCommand() == RMEntityCommandType::CommandJoinGoal)
            return JoinTargetTaskForce(*step);
        // A brigade that is finding a way of its own keeps it; else it follows the way the
        // step's route found already instead of asking for it again.
        if (brigade->pendingRequests.empty())
            HandOverFoundPath(*agent, step->GetTarget(), *brigade, *command);
        brigade->ClearCommands();
        brigade->ExecuteCommand(command);
    }
    activePlans.push_back(plan);
    return true;
}

bool RMAIGoal::JoinTargetTaskForce(const RMAISubPlan& step)
{
    const RMAIPointOfInterest* targetPOI = step.GetTarget().Get();
    const RMBrigade* target = targetPOI != nullptr ? targetPOI->GetBrigade() : nullptr;
    RMFactionTaskForce* force = target != nullptr ? target->taskForce.Get() : nullptr;
    RMAIGoal* owner = force != nullptr ? force->GetGoal().Get() : nullptr;
    if (owner == nullptr || !owner->AcceptsJoin(this))
        return false;
    std::list<POILink> agents = step.GetAgentMembers();
    if (agents.empty())
        agents.push_back(step.GetAgent());
    for (const POILink& agent : agents)
    {
        const RMAIPointOfInterest* poi = agent.Get();
        RMBrigade* brigade = poi != nullptr ? poi->GetBrigade() : nullptr;
        if (brigade == nullptr)
            continue;
        // Out of its group it keeps the group's formation as its own.
        if (!brigade->IsDummy())
            brigade->DetachFromAnyGroup();
        brigade->LeaveTaskForce();
        if (const RMFactionTaskForce* still = brigade->taskForce.Get())
        {
            const RMAIGoal* stillGoal = still->GetGoal().Get();
            VX5_THROW(VX5Exception, VX5FormatString("Error joining goal. Brigade (%d) is still in taskforce (%d, %d)",
                                                    static_cast<int32_t>(brigade->GetID()),
                                                    static_cast<int32_t>(still->GetId()),
                                                    stillGoal != nullptr ? stillGoal->GetId() : 0));
        }
        force->AddBrigade(RMFactionTaskForce::BrigadeLink(brigade->gameListLink));
    }
    return true;
}

void RMAIGoal::ClearPlanCommands(RMAIPlan* plan)
{
    if (plan == nullptr)
        return;
    for (const auto& step : plan->GetSteps())
    {
        if (step->GetCommand() == nullptr || step->GetTarget().Get() == nullptr)
            continue;
        const RMAIPointOfInterest* agent = step->GetAgent().Get();
        RMBrigade* brigade = agent != nullptr ? agent->GetBrigade() : nullptr;
        // A dummy that leads the step's group belongs to no task force: its members tell whose
        // group it leads.
        const RMBrigade* member = brigade != nullptr && brigade->IsDummy() ? brigade->GetNextGroupMember(0, 0) : brigade;
        const RMFactionTaskForce* force = member != nullptr ? member->taskForce.Get() : nullptr;
        const RMAIGoal* owner = force != nullptr ? force->GetGoal().Get() : nullptr;
        if (owner != nullptr && owner->GetId() == id)
            brigade->ClearCommands();
    }
}
