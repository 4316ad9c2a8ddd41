// VX5EntityMorphMeshType: construction and its class id test.
#include "vx5/3d/VX5EntityMorphMeshType.h"

VX5EntityMorphMeshType::VX5EntityMorphMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
}

bool VX5EntityMorphMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}
