// VX5EntityCompoundMeshPrototype: builds the types of the class "compoundmesh".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "compoundmesh" by the application; builds VX5EntityCompoundMeshType.
class VX5EntityCompoundMeshPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "compoundmesh";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
