// RMEntityShrineType: the shrine type, as far as the entity manager needs it.
#pragma once

#include "game/settlements/RMEntityBuildingType.h"

// Stands in for the shrine type until the buildings are built: it reads nothing of its definition
// beyond the variables.
class RMEntityShrineType : public RMEntityBuildingType
{
public:
    RMEntityShrineType(VX5App* application, VX5ConfigNode* node);
};
