// RMEntityMineType: construction.
#include "game/settlements/RMEntityMineType.h"

RMEntityMineType::RMEntityMineType(VX5App* application, VX5ConfigNode* node)
    : RMEntityBuildingType(application, node)
{
}
