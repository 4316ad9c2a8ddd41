// RMEntityVillaPrototype: makes a RMEntityVillaType from a definition.
#include "game/settlements/RMEntityVillaPrototype.h"

#include "game/settlements/RMEntityVillaType.h"

#include <new>

VX5EntityBaseType* RMEntityVillaPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityVillaType(application, node);
}
