// RMMessageWindowPrototype: makes a RMMessageWindowType from a definition.
#include "game/frontend/RMMessageWindowPrototype.h"

#include "game/frontend/RMMessageWindowType.h"

#include <new>

VX5EntityBaseType* RMMessageWindowPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMMessageWindowType(application, node);
}
