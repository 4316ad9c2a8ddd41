// VX5EntityObjectMeshType: construction and its class id test.
#include "vx5/3d/VX5EntityObjectMeshType.h"

VX5EntityObjectMeshType::VX5EntityObjectMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
}

bool VX5EntityObjectMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}
