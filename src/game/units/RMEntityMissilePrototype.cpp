// RMEntityMissilePrototype: makes a RMEntityMissileType from a definition.
#include "game/units/RMEntityMissilePrototype.h"

#include "game/units/RMEntityMissileType.h"

#include <new>

VX5EntityBaseType* RMEntityMissilePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityMissileType(application, node);
}
