// RMWorldPatchPrototype: makes a RMWorldPatchType from a definition.
#include "game/world/RMWorldPatchPrototype.h"

#include "game/world/RMWorldPatchType.h"

#include <new>

VX5EntityBaseType* RMWorldPatchPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMWorldPatchType(application, node);
}
