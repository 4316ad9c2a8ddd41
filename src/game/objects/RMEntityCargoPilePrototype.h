// RMEntityCargoPilePrototype: builds the types of the class "cargopile".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "cargopile" by the game's application; builds RMEntityCargoPileType.
class RMEntityCargoPilePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "cargopile";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
