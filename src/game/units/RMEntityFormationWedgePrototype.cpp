// RMEntityFormationWedgePrototype: makes a RMEntityFormationWedgeType from a definition.
#include "RMEntityFormationWedgePrototype.h"

#include "RMEntityFormationWedgeType.h"

#include <new>

VX5EntityBaseType* RMEntityFormationWedgePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityFormationWedgeType(application, node);
}
