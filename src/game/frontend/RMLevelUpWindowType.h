// RMLevelUpWindowType: the level-up window type, as far as the entity manager needs it.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// Stands in for the level-up window type until the in-game dialogs are built: it reads nothing of
// its definition beyond the variables.
class RMLevelUpWindowType : public VX5EntityGUISceneType
{
public:
    RMLevelUpWindowType(VX5App* application, VX5ConfigNode* node);
};
