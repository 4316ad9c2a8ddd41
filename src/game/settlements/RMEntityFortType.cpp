// RMEntityFortType: construction.
#include "RMEntityFortType.h"

RMEntityFortType::RMEntityFortType(VX5App* application, VX5ConfigNode* node)
    : RMEntityBuildingType(application, node)
{
}
