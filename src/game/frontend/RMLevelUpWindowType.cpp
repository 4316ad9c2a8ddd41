// RMLevelUpWindowType: construction.
#include "RMLevelUpWindowType.h"

RMLevelUpWindowType::RMLevelUpWindowType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}
