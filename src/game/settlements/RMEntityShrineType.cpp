// RMEntityShrineType: construction.
#include "game/settlements/RMEntityShrineType.h"

// Leaves all reading to RMEntityBuildingType; no shrine state is set here.
RMEntityShrineType::RMEntityShrineType(VX5App* application, VX5ConfigNode* node)
    : RMEntityBuildingType(application, node)
{
}
