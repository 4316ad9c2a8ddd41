// RMOptionsScenePrototype: makes a RMOptionsSceneType from a definition.
#include "game/frontend/RMOptionsScenePrototype.h"

#include "game/frontend/RMOptionsSceneType.h"

#include <new>

VX5EntityBaseType* RMOptionsScenePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMOptionsSceneType(application, node);
}
