// RMOptionsSceneType: construction.
#include "RMOptionsSceneType.h"

RMOptionsSceneType::RMOptionsSceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}
