// RMEntityTerrainPropPrototype: builds the types of the class "terrainprop".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "terrainprop" by the game's application; builds RMEntityTerrainPropType.
class RMEntityTerrainPropPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "terrainprop";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
