// RMSaveGameScenePrototype: builds the types of the class "RMSaveGameScene".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "RMSaveGameScene" by the game's application; builds RMSaveGameSceneType.
class RMSaveGameScenePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "RMSaveGameScene";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
