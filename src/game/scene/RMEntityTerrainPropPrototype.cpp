// RMEntityTerrainPropPrototype: makes a RMEntityTerrainPropType from a definition.
#include "game/scene/RMEntityTerrainPropPrototype.h"

#include "game/scene/RMEntityTerrainPropType.h"

#include <new>

VX5EntityBaseType* RMEntityTerrainPropPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityTerrainPropType(application, node);
}
