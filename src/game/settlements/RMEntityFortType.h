// RMEntityFortType: the fort type, as far as the entity manager needs it.
#pragma once

#include "game/settlements/RMEntityBuildingType.h"

// Stands in for the fort type until the buildings are built: it reads nothing of its definition
// beyond the variables.
class RMEntityFortType : public RMEntityBuildingType
{
public:
    RMEntityFortType(VX5App* application, VX5ConfigNode* node);
};
