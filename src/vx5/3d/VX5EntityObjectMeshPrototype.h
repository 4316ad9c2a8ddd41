// VX5EntityObjectMeshPrototype: builds the types of the class "objectmesh".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "objectmesh" by the application; builds VX5EntityObjectMeshType.
class VX5EntityObjectMeshPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "objectmesh";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
