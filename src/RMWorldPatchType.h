// RMWorldPatchType: the world patch type, as far as the entity manager needs it.
#pragma once

#include "vx5/3d/VX5EntityTerrainPatchType.h"

// Stands in for the world patch type until the world patches are built: it reads nothing of its
// definition beyond the variables.
class RMWorldPatchType : public VX5EntityTerrainPatchType
{
public:
    RMWorldPatchType(VX5App* application, VX5ConfigNode* node);
};
