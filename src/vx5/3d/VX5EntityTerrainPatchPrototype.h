// VX5EntityTerrainPatchPrototype: builds the types of the class "terrainpatch".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "terrainpatch" by the application; builds VX5EntityTerrainPatchType.
class VX5EntityTerrainPatchPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "terrainpatch";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
