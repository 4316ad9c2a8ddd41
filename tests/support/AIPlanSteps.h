// AIPlanSteps: what the AI tests read of a plan step: its command's type name and the object ids of its agent members.
#pragma once

#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/objects/RMEntityCommand.h"

#include <cstdint>
#include <string>
#include <vector>

// The type name of the step's command, "" without one.
inline std::string AIStepCommandName(const RMAISubPlan& step)
{
    return step.GetCommand() != nullptr ? step.GetCommand()->GetType()->GetSpec().typeName : "";
}

// The ids of the objects of the step's agent members, in order; dead ones left out.
inline std::vector<uint32_t> AIStepMemberIds(const RMAISubPlan& step)
{
    std::vector<uint32_t> ids;
    for (const auto& member : step.GetAgentMembers())
        if (member.Get() != nullptr && member->GetObject().Get() != nullptr)
            ids.push_back(member->GetObject()->GetID());
    return ids;
}
