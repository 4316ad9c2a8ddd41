// RMEntityFormationBoxType: the box formation type, as far as the entity manager needs it.
#pragma once

#include "game/units/RMEntityFormationType.h"

// Stands in for the box formation type until the formations are built: it reads nothing of its
// definition beyond the variables.
class RMEntityFormationBoxType : public RMEntityFormationType
{
public:
    RMEntityFormationBoxType(VX5App* application, VX5ConfigNode* node);
};
