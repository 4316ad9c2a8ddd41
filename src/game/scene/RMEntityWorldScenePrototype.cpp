// RMEntityWorldScenePrototype: makes a RMEntityWorldSceneType from a definition.
#include "game/scene/RMEntityWorldScenePrototype.h"

#include "game/scene/RMEntityWorldSceneType.h"

#include <new>

VX5EntityBaseType* RMEntityWorldScenePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityWorldSceneType(application, node);
}
