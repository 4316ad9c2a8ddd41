// RMEntityFortType: construction.
#include "game/settlements/RMEntityFortType.h"

RMEntityFortType::RMEntityFortType(VX5App* application, VX5ConfigNode* node)
    : RMEntityBuildingType(application, node)
{
}
