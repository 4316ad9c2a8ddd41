// RMEntityOutpostType: construction.
#include "game/settlements/RMEntityOutpostType.h"

// Passes application and node on to RMEntityBuildingType; the body adds nothing.
RMEntityOutpostType::RMEntityOutpostType(VX5App* application, VX5ConfigNode* node)
    : RMEntityBuildingType(application, node)
{
}
