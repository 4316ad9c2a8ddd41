// RMLevelUpWindowPrototype: makes a RMLevelUpWindowType from a definition.
#include "game/frontend/RMLevelUpWindowPrototype.h"

#include "game/frontend/RMLevelUpWindowType.h"

#include <new>

VX5EntityBaseType* RMLevelUpWindowPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMLevelUpWindowType(application, node);
}
