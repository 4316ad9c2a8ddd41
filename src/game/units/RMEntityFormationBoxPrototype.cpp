// RMEntityFormationBoxPrototype: makes a RMEntityFormationBoxType from a definition.
#include "game/units/RMEntityFormationBoxPrototype.h"

#include "game/units/RMEntityFormationBoxType.h"

#include <new>

VX5EntityBaseType* RMEntityFormationBoxPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityFormationBoxType(application, node);
}
