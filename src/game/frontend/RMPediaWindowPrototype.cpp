// RMPediaWindowPrototype: makes a RMPediaWindowType from a definition.
#include "game/frontend/RMPediaWindowPrototype.h"

#include "game/frontend/RMPediaWindowType.h"

#include <new>

VX5EntityBaseType* RMPediaWindowPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMPediaWindowType(application, node);
}
