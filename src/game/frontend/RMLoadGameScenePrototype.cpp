// RMLoadGameScenePrototype: makes a RMLoadGameSceneType from a definition.
#include "game/frontend/RMLoadGameScenePrototype.h"

#include "game/frontend/RMLoadGameSceneType.h"

#include <new>

VX5EntityBaseType* RMLoadGameScenePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMLoadGameSceneType(application, node);
}
