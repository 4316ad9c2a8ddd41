// VX5EntityPrimitiveMeshType: construction and its class id test.
#include "vx5/3d/VX5EntityPrimitiveMeshType.h"

VX5EntityPrimitiveMeshType::VX5EntityPrimitiveMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
}

bool VX5EntityPrimitiveMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}
