// RMWorldPatchPrototype: builds the types of the class "worldpatch".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "worldpatch" by the game's application; builds RMWorldPatchType.
class RMWorldPatchPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "worldpatch";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
