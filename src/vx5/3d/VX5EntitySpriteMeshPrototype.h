// VX5EntitySpriteMeshPrototype: builds the types of the class "spritemesh".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "spritemesh" by the application; builds VX5EntitySpriteMeshType.
class VX5EntitySpriteMeshPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "spritemesh";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
