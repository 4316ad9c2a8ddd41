// RMBrigadePrototype: makes a RMBrigadeType from a definition.
#include "RMBrigadePrototype.h"

#include "RMBrigadeType.h"

#include <new>

VX5EntityBaseType* RMBrigadePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMBrigadeType(application, node);
}
