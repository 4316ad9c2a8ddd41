// RMEntityVillaType: the villa type, as far as the entity manager needs it.
#pragma once

#include "game/settlements/RMEntityBuildingType.h"

// Stands in for the villa type until the buildings are built: it reads nothing of its definition
// beyond the variables.
class RMEntityVillaType : public RMEntityBuildingType
{
public:
    RMEntityVillaType(VX5App* application, VX5ConfigNode* node);
};
