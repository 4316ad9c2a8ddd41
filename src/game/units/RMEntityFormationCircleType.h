// RMEntityFormationCircleType: the circle formation type, as far as the entity manager needs it.
#pragma once

#include "game/units/RMEntityFormationType.h"

// Stands in for the circle formation type until the formations are built: it reads nothing of its
// definition beyond the variables.
class RMEntityFormationCircleType : public RMEntityFormationType
{
public:
    RMEntityFormationCircleType(VX5App* application, VX5ConfigNode* node);
};
