// RMEntityTurretPrototype: makes a RMEntityTurretType from a definition.
#include "RMEntityTurretPrototype.h"

#include "RMEntityTurretType.h"

#include <new>

VX5EntityBaseType* RMEntityTurretPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityTurretType(application, node);
}
