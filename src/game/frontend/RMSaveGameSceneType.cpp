// RMSaveGameSceneType: construction.
#include "game/frontend/RMSaveGameSceneType.h"

RMSaveGameSceneType::RMSaveGameSceneType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}
