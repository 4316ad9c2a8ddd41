// RMEntityMinePrototype: builds the types of the class "mine".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "mine" by the game's application; builds RMEntityMineType.
class RMEntityMinePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "mine";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
