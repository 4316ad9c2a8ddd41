// RMEntityShrinePrototype: makes a RMEntityShrineType from a definition.
#include "RMEntityShrinePrototype.h"

#include "RMEntityShrineType.h"

#include <new>

VX5EntityBaseType* RMEntityShrinePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityShrineType(application, node);
}
