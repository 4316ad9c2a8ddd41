// RMEntityUnitPrototype: makes a RMEntityUnitType from a definition.
#include "game/units/RMEntityUnitPrototype.h"

#include "game/units/RMEntityUnitType.h"

#include <new>

VX5EntityBaseType* RMEntityUnitPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityUnitType(application, node);
}
