// RMTitleSceneWindowPrototype: makes a RMTitleSceneWindowType from a definition.
#include "RMTitleSceneWindowPrototype.h"

#include "RMTitleSceneWindowType.h"

#include <new>

VX5EntityBaseType* RMTitleSceneWindowPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMTitleSceneWindowType(application, node);
}
