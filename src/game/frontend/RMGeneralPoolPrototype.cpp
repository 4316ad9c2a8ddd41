// RMGeneralPoolPrototype: makes a RMGeneralPoolType from a definition.
#include "game/frontend/RMGeneralPoolPrototype.h"

#include "game/frontend/RMGeneralPoolType.h"

#include <new>

VX5EntityBaseType* RMGeneralPoolPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMGeneralPoolType(application, node);
}
