// RMAssetListType: the asset list window type, as far as the entity manager needs it.
#pragma once

#include "game/frontend/RMDialogBaseType.h"

// Stands in for the asset list window type until its window is built: it reads nothing of
// its definition beyond the variables and makes a plain in-game dialog.
class RMAssetListType : public RMDialogBaseType
{
public:
    RMAssetListType(VX5App* application, VX5ConfigNode* node);
};
