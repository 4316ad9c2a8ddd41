// RMEntityFormationCircleType: construction.
#include "game/units/RMEntityFormationCircleType.h"

RMEntityFormationCircleType::RMEntityFormationCircleType(VX5App* application, VX5ConfigNode* node)
    : RMEntityFormationType(application, node)
{
}
