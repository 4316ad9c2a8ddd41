// RMGeneralPoolPrototype: makes a RMGeneralPoolType from a definition.
#include "RMGeneralPoolPrototype.h"

#include "RMGeneralPoolType.h"

#include <new>

VX5EntityBaseType* RMGeneralPoolPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMGeneralPoolType(application, node);
}
