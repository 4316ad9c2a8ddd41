// RMEntityWorldScenePrototype: builds the types of the class "RMWorldScene".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "RMWorldScene" by the game's application; builds RMEntityWorldSceneType.
class RMEntityWorldScenePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "RMWorldScene";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
