// VX5EntityCompoundMeshType: construction and its class id test.
#include "vx5/3d/VX5EntityCompoundMeshType.h"

VX5EntityCompoundMeshType::VX5EntityCompoundMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
}

bool VX5EntityCompoundMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}
