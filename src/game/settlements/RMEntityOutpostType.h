// RMEntityOutpostType: the outpost type, as far as the entity manager needs it.
#pragma once

#include "game/settlements/RMEntityBuildingType.h"

// Stands in for the outpost type until the buildings are built: it reads nothing of its definition
// beyond the variables.
class RMEntityOutpostType : public RMEntityBuildingType
{
public:
    RMEntityOutpostType(VX5App* application, VX5ConfigNode* node);
};
