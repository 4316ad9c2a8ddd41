// RMSaveGameSceneType: construction and the scenes it makes.
#include "game/frontend/RMSaveGameSceneType.h"

#include "game/frontend/RMSaveGameScene.h"

#include <new>

// Hands the definition to the scene type unchanged; each scene made is given this type, and a
// failed allocation gives null.
RMSaveGameSceneType::RMSaveGameSceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* RMSaveGameSceneType::CreateEntity()
{
    return new (std::nothrow) RMSaveGameScene(this);
}
