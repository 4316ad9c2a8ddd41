// VX5EntitySkeletonType: construction, its plain entities and its class id test.
#include "vx5/3d/VX5EntitySkeletonType.h"

#include "vx5/Entities/VX5EntityBase.h"

VX5EntitySkeletonType::VX5EntitySkeletonType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* VX5EntitySkeletonType::CreateEntity()
{
    return new VX5EntityBase(this);
}

bool VX5EntitySkeletonType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}
