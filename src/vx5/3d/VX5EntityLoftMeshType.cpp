// VX5EntityLoftMeshType: construction and its class id test.
#include "vx5/3d/VX5EntityLoftMeshType.h"

VX5EntityLoftMeshType::VX5EntityLoftMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
}

bool VX5EntityLoftMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}
