// VX5EntityLoftMeshPrototype: builds the types of the class "loftmesh".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "loftmesh" by the application; builds VX5EntityLoftMeshType.
class VX5EntityLoftMeshPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "loftmesh";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
