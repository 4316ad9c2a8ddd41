// RMAssetListPrototype: makes a RMAssetListType from a definition.
#include "game/frontend/RMAssetListPrototype.h"

#include "game/frontend/RMAssetListType.h"

#include <new>

VX5EntityBaseType* RMAssetListPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMAssetListType(application, node);
}
