// VX5EntityTerrainPatchType: construction, its plain entities and its class id test.
#include "vx5/3d/VX5EntityTerrainPatchType.h"

#include "vx5/Entities/VX5EntityBase.h"

VX5EntityTerrainPatchType::VX5EntityTerrainPatchType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* VX5EntityTerrainPatchType::CreateEntity()
{
    return new VX5EntityBase(this);
}

bool VX5EntityTerrainPatchType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}
