// RMEntityFarmPrototype: makes a RMEntityFarmType from a definition.
#include "game/settlements/RMEntityFarmPrototype.h"

#include "game/settlements/RMEntityFarmType.h"

#include <new>

VX5EntityBaseType* RMEntityFarmPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityFarmType(application, node);
}
