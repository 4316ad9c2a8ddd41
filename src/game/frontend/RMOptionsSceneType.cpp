// RMOptionsSceneType: construction.
#include "game/frontend/RMOptionsSceneType.h"

RMOptionsSceneType::RMOptionsSceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}
