// RMWorldPatchType: construction.
#include "RMWorldPatchType.h"

// Leaves all construction to the base class, which receives both pointers unchanged.
RMWorldPatchType::RMWorldPatchType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityTerrainPatchType(application, node)
{
}
