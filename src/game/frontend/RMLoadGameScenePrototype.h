// RMLoadGameScenePrototype: builds the types of the class "RMLoadGameScene".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "RMLoadGameScene" by the game's application; builds RMLoadGameSceneType.
class RMLoadGameScenePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "RMLoadGameScene";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
