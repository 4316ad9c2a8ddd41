// RMAISubPlan: one step of an AI plan: which agent carries out which command on which target.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"

#include <list>
#include <memory>

class RMAIPointOfInterest;
class RMEntityCommand;

/*
 A step names its agent and its target as points of interest of the goal that made the plan and
 owns the command entity that the agent's brigades are to carry out. The brigades are given the
 command without taking it (an adopting brigade keeps a clone of its own), so the step deletes
 its command with itself, also while a brigade still runs that order.

 While the step lives, its agent and target points each count it once in their step counts, so
 that a goal restarting its search keeps the points that some plan still names.
*/
class RMAISubPlan
{
public:
    using POILink = VX5PtrListIterTypes::tracked_iterator<RMAIPointOfInterest>;

    // A force as agent: its point and the points of the brigades that make it up.
    RMAISubPlan(const POILink& agent, const std::list<POILink>& agentMembers, const POILink& target,
                RMEntityCommand* command, bool flag, float range);
    // A single brigade as agent.
    RMAISubPlan(const POILink& agent, const POILink& target, RMEntityCommand* command, bool flag, float range);
    RMAISubPlan(const RMAISubPlan&) = delete;
    RMAISubPlan& operator=(const RMAISubPlan&) = delete;
    // Gives the live agent and target points their counts back and deletes the command.
    ~RMAISubPlan();

    // Equal targets (both dead, or live with the same point id), then, when both have a command,
    // the same command type, then equal agents in the same sense.
    bool operator==(const RMAISubPlan& other) const;
    bool operator!=(const RMAISubPlan& other) const { return !(*this == other); }

    const POILink& GetAgent() const { return agent; }
    // Moves the step to another agent point, moving its count along.
    void SetAgent(const POILink& newAgent);
    const std::list<POILink>& GetAgentMembers() const { return agentMembers; }
    float GetRange() const { return range; }
    const POILink& GetTarget() const { return target; }
    RMEntityCommand* GetCommand() const { return command.get(); }
    bool GetFlag() const { return flag; }

private:
    POILink agent;
    std::list<POILink> agentMembers;
    float range;
    POILink target;
    std::unique_ptr<RMEntityCommand> command;
    bool flag;
};
