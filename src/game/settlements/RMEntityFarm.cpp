// RMEntityFarm: whether the farm's crops can be set on fire.
#include "game/settlements/RMEntityFarm.h"

#include "game/objects/RMEntityCommand.h"

bool RMEntityFarm::CanBurn() const
{
    const bool extinguishing = pendingCommand != nullptr &&
                               pendingCommand->GetCommand() == RMEntityCommandType::CommandExtinguishCrops;
    return activeburnlevel < 1.0f && !extinguishing &&
           (burnlevel < 1.0f || cargo[CargoSupplies].amount > 0.0f);
}
