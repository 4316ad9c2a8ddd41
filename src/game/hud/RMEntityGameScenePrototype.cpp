// RMEntityGameScenePrototype: makes a RMEntityGameSceneType from a definition.
#include "game/hud/RMEntityGameScenePrototype.h"

#include "game/hud/RMEntityGameSceneType.h"

#include <new>

VX5EntityBaseType* RMEntityGameScenePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityGameSceneType(application, node);
}
