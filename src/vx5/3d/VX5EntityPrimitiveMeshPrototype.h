// VX5EntityPrimitiveMeshPrototype: builds the types of the class "primitivemesh".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "primitivemesh" by the application; builds VX5EntityPrimitiveMeshType.
class VX5EntityPrimitiveMeshPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "primitivemesh";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
