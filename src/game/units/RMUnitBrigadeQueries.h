// RMUnitBrigadeQueries: what the unit's placement, update and movement behaviour ask of a brigade's orders.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"

// The brigade's current command, -1 for none or no brigade.
inline RMEntityCommandType::RMCommand RMCurrentCommandOf(const RMBrigade* brigade)
{
    return brigade != nullptr && brigade->currentCommand != nullptr ? brigade->currentCommand->GetCommand()
                                                                   : RMEntityCommandType::RMCommand(-1);
}

// The world-object id of what the brigade's current command aims at; 0 without a brigade, a
// command, a target link or a live target.
inline uint32_t RMCommandTargetIdOf(const RMBrigade* brigade)
{
    const RMEntityCommand* command = brigade != nullptr ? brigade->currentCommand : nullptr;
    const RMCmdObject* target = command != nullptr && command->GetTarget().IsValid() ? command->GetTarget().Get() : nullptr;
    return target != nullptr ? target->GetID() : 0;
}

// The brigade camps: its type allows it, its leader's command is "camp" and the leader's camp is made.
inline bool RMIsBrigadeCamping(const RMBrigade& brigade, const RMBrigade* leader)
{
    return brigade.GetType()->allowscamping && leader != nullptr &&
           RMCurrentCommandOf(leader) == RMEntityCommandType::CommandCamp && leader->followGroupCurrent;
}
