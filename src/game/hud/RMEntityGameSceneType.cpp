// RMEntityGameSceneType: construction.
#include "game/hud/RMEntityGameSceneType.h"

RMEntityGameSceneType::RMEntityGameSceneType(VX5App* application, VX5ConfigNode* node)
    : RMEntityWorldSceneType(application, node)
{
}
