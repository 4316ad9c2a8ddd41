// RMEntityTerrainPropType: construction, its plain entities and its class id test.
#include "game/scene/RMEntityTerrainPropType.h"

#include "vx5/Entities/VX5EntityBase.h"

RMEntityTerrainPropType::RMEntityTerrainPropType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* RMEntityTerrainPropType::CreateEntity()
{
    return new VX5EntityBase(this);
}

bool RMEntityTerrainPropType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}
