// RMEntityFormationWedgeType: the wedge formation type, as far as the entity manager needs it.
#pragma once

#include "game/units/RMEntityFormationType.h"

// Stands in for the wedge formation type until the formations are built: it reads nothing of its
// definition beyond the variables.
class RMEntityFormationWedgeType : public RMEntityFormationType
{
public:
    RMEntityFormationWedgeType(VX5App* application, VX5ConfigNode* node);
};
