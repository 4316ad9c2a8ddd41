// RMOptionsSceneType: the options scene type: a scene type that makes options scenes.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// The type of the class "RMOptionsScene", read like every scene type (its layout's elements); a
// kind of "SCNE", "WIND" and "UNKN".
class RMOptionsSceneType : public VX5EntityGUISceneType
{
public:
    RMOptionsSceneType(VX5App* application, VX5ConfigNode* node);

    // A new RMOptionsScene of this type.
    VX5EntityBase* CreateEntity() override;
};
