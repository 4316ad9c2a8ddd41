// RMOptionsScenePrototype: builds the types of the class "RMOptionsScene".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "RMOptionsScene" by the game's application; builds RMOptionsSceneType.
class RMOptionsScenePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "RMOptionsScene";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
