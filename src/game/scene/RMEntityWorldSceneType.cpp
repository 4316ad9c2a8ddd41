// RMEntityWorldSceneType: construction and its scenes.
#include "game/scene/RMEntityWorldSceneType.h"

#include "game/scene/RMEntityWorldScene.h"

RMEntityWorldSceneType::RMEntityWorldSceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* RMEntityWorldSceneType::CreateEntity()
{
    return new RMEntityWorldScene(this);
}
