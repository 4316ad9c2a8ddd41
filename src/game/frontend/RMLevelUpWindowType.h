// RMLevelUpWindowType: the level-up window's type: the windows it makes.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// The type of the class "RMLevelUpWindow" (the dialog manager's "levelup"), read like every scene
// type; it makes RMLevelUpWindow.
class RMLevelUpWindowType : public VX5EntityGUISceneType
{
public:
    RMLevelUpWindowType(VX5App* application, VX5ConfigNode* node);

    // A new RMLevelUpWindow of this type.
    VX5EntityBase* CreateEntity() override;
};
