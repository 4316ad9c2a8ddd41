// RMSaveGameSceneType: construction.
#include "RMSaveGameSceneType.h"

RMSaveGameSceneType::RMSaveGameSceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}
