// RMEntityVillaType: construction.
#include "game/settlements/RMEntityVillaType.h"

// Passes the application and definition node on to the base constructor.
RMEntityVillaType::RMEntityVillaType(VX5App* application, VX5ConfigNode* node)
    : RMEntityBuildingType(application, node)
{
}
