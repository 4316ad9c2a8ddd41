// RMEntityShrineType: construction.
#include "RMEntityShrineType.h"

RMEntityShrineType::RMEntityShrineType(VX5App* application, VX5ConfigNode* node)
    : RMEntityBuildingType(application, node)
{
}
