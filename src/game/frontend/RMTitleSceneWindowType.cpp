// RMTitleSceneWindowType: construction.
#include "game/frontend/RMTitleSceneWindowType.h"

RMTitleSceneWindowType::RMTitleSceneWindowType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}
