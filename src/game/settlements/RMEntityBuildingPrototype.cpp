// RMEntityBuildingPrototype: makes a RMEntityBuildingType from a definition.
#include "RMEntityBuildingPrototype.h"

#include "RMEntityBuildingType.h"

#include <new>

VX5EntityBaseType* RMEntityBuildingPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityBuildingType(application, node);
}
