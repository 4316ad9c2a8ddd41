// RMEntityMinePrototype: makes a RMEntityMineType from a definition.
#include "game/settlements/RMEntityMinePrototype.h"

#include "game/settlements/RMEntityMineType.h"

#include <new>

VX5EntityBaseType* RMEntityMinePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityMineType(application, node);
}
