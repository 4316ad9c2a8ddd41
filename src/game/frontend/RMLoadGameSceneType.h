// RMLoadGameSceneType: the load-game scene type: a scene type that makes load-game scenes.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// The type of the class "RMLoadGameScene", read like every scene type (its layout's elements); a
// kind of "SCNE", "WIND" and "UNKN".
class RMLoadGameSceneType : public VX5EntityGUISceneType
{
public:
    RMLoadGameSceneType(VX5App* application, VX5ConfigNode* node);

    // A new RMLoadGameScene of this type.
    VX5EntityBase* CreateEntity() override;
};
