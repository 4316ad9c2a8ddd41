// RMOptionsSceneType: construction and the scenes it makes.
#include "game/frontend/RMOptionsSceneType.h"

#include "game/frontend/RMOptionsScene.h"

#include <new>

// Hands the definition to the scene type's constructor and makes scenes bound to this type, null
// when the allocation fails.
RMOptionsSceneType::RMOptionsSceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* RMOptionsSceneType::CreateEntity()
{
    return new (std::nothrow) RMOptionsScene(this);
}
