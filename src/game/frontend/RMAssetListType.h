// RMAssetListType: the asset list window type, as far as the entity manager needs it.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// Stands in for the asset list window type until the in-game dialogs are built: it reads nothing of
// its definition beyond the variables.
class RMAssetListType : public VX5EntityGUISceneType
{
public:
    RMAssetListType(VX5App* application, VX5ConfigNode* node);
};
