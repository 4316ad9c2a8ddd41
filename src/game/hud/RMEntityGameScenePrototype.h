// RMEntityGameScenePrototype: builds the types of the class "RMGameScene".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "RMGameScene" by the game's application; builds RMEntityGameSceneType.
class RMEntityGameScenePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "RMGameScene";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
