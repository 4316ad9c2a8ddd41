// RMEntityBuildingType: construction, its plain entities and its class id test.
#include "game/settlements/RMEntityBuildingType.h"

#include "vx5/Entities/VX5EntityBase.h"

RMEntityBuildingType::RMEntityBuildingType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* RMEntityBuildingType::CreateEntity()
{
    return new VX5EntityBase(this);
}

bool RMEntityBuildingType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}
