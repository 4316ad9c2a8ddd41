// RMEntityFortPrototype: makes a RMEntityFortType from a definition.
#include "RMEntityFortPrototype.h"

#include "RMEntityFortType.h"

#include <new>

VX5EntityBaseType* RMEntityFortPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityFortType(application, node);
}
