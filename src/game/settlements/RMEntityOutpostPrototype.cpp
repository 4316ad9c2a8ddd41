// RMEntityOutpostPrototype: makes a RMEntityOutpostType from a definition.
#include "game/settlements/RMEntityOutpostPrototype.h"

#include "game/settlements/RMEntityOutpostType.h"

#include <new>

VX5EntityBaseType* RMEntityOutpostPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityOutpostType(application, node);
}
