// RMEntityShrinePrototype: makes a RMEntityShrineType from a definition.
#include "game/settlements/RMEntityShrinePrototype.h"

#include "game/settlements/RMEntityShrineType.h"

#include <new>

VX5EntityBaseType* RMEntityShrinePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityShrineType(application, node);
}
