// RMEntityTurretPrototype: makes a RMEntityTurretType from a definition.
#include "game/settlements/RMEntityTurretPrototype.h"

#include "game/settlements/RMEntityTurretType.h"

#include <new>

VX5EntityBaseType* RMEntityTurretPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityTurretType(application, node);
}
