// RMEntityOutpostType: construction.
#include "RMEntityOutpostType.h"

RMEntityOutpostType::RMEntityOutpostType(VX5App* application, VX5ConfigNode* node)
    : RMEntityBuildingType(application, node)
{
}
