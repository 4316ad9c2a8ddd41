// RMGeneralPoolType: construction.
#include "game/frontend/RMGeneralPoolType.h"

RMGeneralPoolType::RMGeneralPoolType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}
