// RMEntityGameSceneType: construction and the scenes it makes.
#include "game/hud/RMEntityGameSceneType.h"

#include "game/hud/RMEntityGameScene.h"

#include <new>

RMEntityGameSceneType::RMEntityGameSceneType(VX5App* application, VX5ConfigNode* node)
    : RMEntityWorldSceneType(application, node)
{
}

VX5EntityBase* RMEntityGameSceneType::CreateEntity()
{
    return new (std::nothrow) RMEntityGameScene(this);
}
