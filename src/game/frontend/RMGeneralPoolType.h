// RMGeneralPoolType: the general pool's type: the windows it makes.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// The type of the class "RMGeneralPool", read like every scene type; it makes RMGeneralPool.
class RMGeneralPoolType : public VX5EntityGUISceneType
{
public:
    RMGeneralPoolType(VX5App* application, VX5ConfigNode* node);

    // A new RMGeneralPool of this type.
    VX5EntityBase* CreateEntity() override;
};
