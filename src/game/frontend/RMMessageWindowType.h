// RMMessageWindowType: the message window type: the windows it makes.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// The type of the class "RMMessageWindow", read like every scene type; it makes RMMessageWindow.
class RMMessageWindowType : public VX5EntityGUISceneType
{
public:
    RMMessageWindowType(VX5App* application, VX5ConfigNode* node);

    // A new RMMessageWindow of this type.
    VX5EntityBase* CreateEntity() override;
};
