// RMEntityFormationCirclePrototype: makes a RMEntityFormationCircleType from a definition.
#include "game/units/RMEntityFormationCirclePrototype.h"

#include "game/units/RMEntityFormationCircleType.h"

#include <new>

// Allocates without throwing, so running out of memory gives a null type instead of an exception
// from operator new.
VX5EntityBaseType* RMEntityFormationCirclePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityFormationCircleType(application, node);
}
