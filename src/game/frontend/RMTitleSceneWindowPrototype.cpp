// RMTitleSceneWindowPrototype: makes a RMTitleSceneWindowType from a definition.
#include "game/frontend/RMTitleSceneWindowPrototype.h"

#include "game/frontend/RMTitleSceneWindowType.h"

#include <new>

VX5EntityBaseType* RMTitleSceneWindowPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMTitleSceneWindowType(application, node);
}
