// RMEntityFactionPrototype: makes a RMEntityFactionType from a definition.
#include "RMEntityFactionPrototype.h"

#include "RMEntityFactionType.h"

#include <new>

VX5EntityBaseType* RMEntityFactionPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityFactionType(application, node);
}
