// RMEntityTerrainPropType: construction, its props and its class id test.
#include "game/scene/RMEntityTerrainPropType.h"

#include "game/scene/RMEntityTerrainProp.h"

RMEntityTerrainPropType::RMEntityTerrainPropType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* RMEntityTerrainPropType::CreateEntity()
{
    return new RMEntityTerrainProp(this);
}

bool RMEntityTerrainPropType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}
