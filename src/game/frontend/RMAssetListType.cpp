// RMAssetListType: construction.
#include "game/frontend/RMAssetListType.h"

RMAssetListType::RMAssetListType(VX5App* application, VX5ConfigNode* node)
    : RMDialogBaseType(application, node)
{
}
