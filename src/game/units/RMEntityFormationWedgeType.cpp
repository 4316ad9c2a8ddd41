// RMEntityFormationWedgeType: construction.
#include "game/units/RMEntityFormationWedgeType.h"

RMEntityFormationWedgeType::RMEntityFormationWedgeType(VX5App* application, VX5ConfigNode* node)
    : RMEntityFormationType(application, node)
{
}
