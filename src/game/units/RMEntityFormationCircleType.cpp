// RMEntityFormationCircleType: construction.
#include "RMEntityFormationCircleType.h"

RMEntityFormationCircleType::RMEntityFormationCircleType(VX5App* application, VX5ConfigNode* node)
    : RMEntityFormationType(application, node)
{
}
