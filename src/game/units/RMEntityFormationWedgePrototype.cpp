// RMEntityFormationWedgePrototype: makes a RMEntityFormationWedgeType from a definition.
#include "game/units/RMEntityFormationWedgePrototype.h"

#include "game/units/RMEntityFormationWedgeType.h"

#include <new>

// Hands back a newly allocated wedge type, or null when the allocation fails, because the nothrow
// form of new is used.
VX5EntityBaseType* RMEntityFormationWedgePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityFormationWedgeType(application, node);
}
