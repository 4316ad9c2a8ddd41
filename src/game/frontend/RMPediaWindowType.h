// RMPediaWindowType: the encyclopedia's type: the windows it makes.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// The type of the class "RMPediaWindow", read like every scene type; it makes RMPediaWindow.
class RMPediaWindowType : public VX5EntityGUISceneType
{
public:
    RMPediaWindowType(VX5App* application, VX5ConfigNode* node);

    // A new RMPediaWindow of this type.
    VX5EntityBase* CreateEntity() override;
};
