// RMEntityCommandPrototype: makes a RMEntityCommandType from a definition.
#include "RMEntityCommandPrototype.h"

#include "RMEntityCommandType.h"

#include <new>

VX5EntityBaseType* RMEntityCommandPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityCommandType(application, node);
}
