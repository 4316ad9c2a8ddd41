// RMEntityCargoPilePrototype: makes a RMEntityCargoPileType from a definition.
#include "RMEntityCargoPilePrototype.h"

#include "RMEntityCargoPileType.h"

#include <new>

VX5EntityBaseType* RMEntityCargoPilePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityCargoPileType(application, node);
}
