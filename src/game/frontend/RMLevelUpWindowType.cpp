// RMLevelUpWindowType: construction.
#include "game/frontend/RMLevelUpWindowType.h"

RMLevelUpWindowType::RMLevelUpWindowType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}
