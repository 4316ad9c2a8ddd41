// RMAssetListType: the asset list's type: the windows it makes.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// The type of the class "RMAssetList", read like every scene type; it makes RMAssetList.
class RMAssetListType : public VX5EntityGUISceneType
{
public:
    RMAssetListType(VX5App* application, VX5ConfigNode* node);

    // A new RMAssetList of this type.
    VX5EntityBase* CreateEntity() override;
};
