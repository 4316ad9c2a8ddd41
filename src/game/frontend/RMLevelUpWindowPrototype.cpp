// RMLevelUpWindowPrototype: makes a RMLevelUpWindowType from a definition.
#include "RMLevelUpWindowPrototype.h"

#include "RMLevelUpWindowType.h"

#include <new>

VX5EntityBaseType* RMLevelUpWindowPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMLevelUpWindowType(application, node);
}
