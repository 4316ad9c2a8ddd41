// VX5EntityMorphMeshPrototype: builds the types of the class "morphmesh".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "morphmesh" by the application; builds VX5EntityMorphMeshType.
class VX5EntityMorphMeshPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "morphmesh";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
