// VX5EntityMeshType: construction, its plain entities and its class id test.
#include "vx5/3d/VX5EntityMeshType.h"

#include "vx5/Entities/VX5EntityBase.h"

VX5EntityMeshType::VX5EntityMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* VX5EntityMeshType::CreateEntity()
{
    return new VX5EntityBase(this);
}

bool VX5EntityMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}
