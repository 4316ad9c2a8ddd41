// RMTitleSceneWindowType: the title scene type: a scene type that makes title scenes.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// The type of the class "RMTitleSceneWindow", read like every scene type (its layout's
// elements); a kind of "SCNE", "WIND" and "UNKN".
class RMTitleSceneWindowType : public VX5EntityGUISceneType
{
public:
    RMTitleSceneWindowType(VX5App* application, VX5ConfigNode* node);

    // A new RMTitleSceneWindow of this type.
    VX5EntityBase* CreateEntity() override;
};
