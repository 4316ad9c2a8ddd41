// RMAssetListPrototype: builds the types of the class "RMAssetList".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "RMAssetList" by the game's application; builds RMAssetListType.
class RMAssetListPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "RMAssetList";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
