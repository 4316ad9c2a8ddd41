// RMSaveGameSceneType: the save-game scene type: a scene type that makes save-game scenes.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// The type of the class "RMSaveGameScene", read like every scene type (its layout's elements); a
// kind of "SCNE", "WIND" and "UNKN".
class RMSaveGameSceneType : public VX5EntityGUISceneType
{
public:
    RMSaveGameSceneType(VX5App* application, VX5ConfigNode* node);

    // A new RMSaveGameScene of this type.
    VX5EntityBase* CreateEntity() override;
};
