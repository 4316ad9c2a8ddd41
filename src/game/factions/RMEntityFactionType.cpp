// RMEntityFactionType: construction, its plain entities and its class id test.
#include "game/factions/RMEntityFactionType.h"

#include "vx5/Entities/VX5EntityBase.h"

RMEntityFactionType::RMEntityFactionType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* RMEntityFactionType::CreateEntity()
{
    return new VX5EntityBase(this);
}

bool RMEntityFactionType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}
