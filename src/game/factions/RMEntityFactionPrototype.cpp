// RMEntityFactionPrototype: makes a RMEntityFactionType from a definition.
#include "game/factions/RMEntityFactionPrototype.h"

#include "game/factions/RMEntityFactionType.h"

#include <new>

VX5EntityBaseType* RMEntityFactionPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityFactionType(application, node);
}
