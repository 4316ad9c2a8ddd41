// RMEntityFarmType: the farm type, as far as the entity manager needs it.
#pragma once

#include "game/settlements/RMEntityBuildingType.h"

// Stands in for the farm type until the buildings are built: it reads nothing of its definition
// beyond the variables.
class RMEntityFarmType : public RMEntityBuildingType
{
public:
    RMEntityFarmType(VX5App* application, VX5ConfigNode* node);
};
