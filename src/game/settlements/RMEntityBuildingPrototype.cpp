// RMEntityBuildingPrototype: makes a RMEntityBuildingType from a definition.
#include "game/settlements/RMEntityBuildingPrototype.h"

#include "game/settlements/RMEntityBuildingType.h"

#include <new>

VX5EntityBaseType* RMEntityBuildingPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityBuildingType(application, node);
}
