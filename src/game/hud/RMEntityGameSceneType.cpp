// RMEntityGameSceneType: construction.
#include "RMEntityGameSceneType.h"

RMEntityGameSceneType::RMEntityGameSceneType(VX5App* application, VX5ConfigNode* node)
    : RMEntityWorldSceneType(application, node)
{
}
