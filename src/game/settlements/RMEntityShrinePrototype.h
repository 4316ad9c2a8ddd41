// RMEntityShrinePrototype: builds the types of the class "shrine".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "shrine" by the game's application; builds RMEntityShrineType.
class RMEntityShrinePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "shrine";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
