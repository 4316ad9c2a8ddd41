// RMEntityBuffPrototype: makes a RMEntityBuffType from a definition.
#include "game/units/RMEntityBuffPrototype.h"

#include "game/units/RMEntityBuffType.h"

#include <new>

VX5EntityBaseType* RMEntityBuffPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityBuffType(application, node);
}
