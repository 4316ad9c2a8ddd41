// RMMessageWindowType: construction.
#include "game/frontend/RMMessageWindowType.h"

RMMessageWindowType::RMMessageWindowType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}
