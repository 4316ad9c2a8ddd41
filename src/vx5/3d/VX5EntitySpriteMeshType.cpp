// VX5EntitySpriteMeshType: construction and its class id test.
#include "vx5/3d/VX5EntitySpriteMeshType.h"

VX5EntitySpriteMeshType::VX5EntitySpriteMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
}

bool VX5EntitySpriteMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}
