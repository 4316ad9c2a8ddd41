// RMEntityFarmType: construction.
#include "game/settlements/RMEntityFarmType.h"

// Passes the application and the definition's node on to RMEntityBuildingType.
RMEntityFarmType::RMEntityFarmType(VX5App* application, VX5ConfigNode* node)
    : RMEntityBuildingType(application, node)
{
}
