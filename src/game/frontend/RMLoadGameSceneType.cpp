// RMLoadGameSceneType: construction and the scenes it makes.
#include "game/frontend/RMLoadGameSceneType.h"

#include "game/frontend/RMLoadGameScene.h"

#include <new>

// Passes the definition to the base scene type and makes load-game scenes bound to this type, null
// when memory runs out.
RMLoadGameSceneType::RMLoadGameSceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* RMLoadGameSceneType::CreateEntity()
{
    return new (std::nothrow) RMLoadGameScene(this);
}
