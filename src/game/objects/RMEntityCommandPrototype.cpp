// RMEntityCommandPrototype: makes a RMEntityCommandType from a definition.
#include "game/objects/RMEntityCommandPrototype.h"

#include "game/objects/RMEntityCommandType.h"

#include <new>

VX5EntityBaseType* RMEntityCommandPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityCommandType(application, node);
}
