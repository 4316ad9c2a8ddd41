// VX5EntityParticleSystemType: construction and its class id test.
#include "vx5/3d/VX5EntityParticleSystemType.h"

VX5EntityParticleSystemType::VX5EntityParticleSystemType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
}

bool VX5EntityParticleSystemType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}
