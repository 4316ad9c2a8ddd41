// RMLoadGameSceneType: construction.
#include "game/frontend/RMLoadGameSceneType.h"

RMLoadGameSceneType::RMLoadGameSceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}
