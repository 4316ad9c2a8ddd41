// RMEntityCargoPilePrototype: makes a RMEntityCargoPileType from a definition.
#include "game/objects/RMEntityCargoPilePrototype.h"

#include "game/objects/RMEntityCargoPileType.h"

#include <new>

VX5EntityBaseType* RMEntityCargoPilePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityCargoPileType(application, node);
}
