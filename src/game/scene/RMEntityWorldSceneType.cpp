// RMEntityWorldSceneType: construction.
#include "game/scene/RMEntityWorldSceneType.h"

RMEntityWorldSceneType::RMEntityWorldSceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}
