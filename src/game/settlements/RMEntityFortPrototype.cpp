// RMEntityFortPrototype: makes a RMEntityFortType from a definition.
#include "game/settlements/RMEntityFortPrototype.h"

#include "game/settlements/RMEntityFortType.h"

#include <new>

VX5EntityBaseType* RMEntityFortPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityFortType(application, node);
}
