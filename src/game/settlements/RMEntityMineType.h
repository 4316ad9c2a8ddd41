// RMEntityMineType: the mine type, as far as the entity manager needs it.
#pragma once

#include "game/settlements/RMEntityBuildingType.h"

// Stands in for the mine type until the buildings are built: it reads nothing of its definition
// beyond the variables.
class RMEntityMineType : public RMEntityBuildingType
{
public:
    RMEntityMineType(VX5App* application, VX5ConfigNode* node);
};
