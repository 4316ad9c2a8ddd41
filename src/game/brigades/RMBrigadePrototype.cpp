// RMBrigadePrototype: makes a RMBrigadeType from a definition.
#include "game/brigades/RMBrigadePrototype.h"

#include "game/brigades/RMBrigadeType.h"

#include <new>

VX5EntityBaseType* RMBrigadePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMBrigadeType(application, node);
}
