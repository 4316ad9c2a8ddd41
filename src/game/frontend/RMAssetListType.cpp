// RMAssetListType: construction and the windows it makes.
#include "game/frontend/RMAssetListType.h"

#include "game/frontend/RMAssetList.h"

#include <new>

RMAssetListType::RMAssetListType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* RMAssetListType::CreateEntity()
{
    return new (std::nothrow) RMAssetList(this);
}
