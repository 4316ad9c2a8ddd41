// RMBrigadeType: construction, its plain entities and its class id test.
#include "RMBrigadeType.h"

#include "vx5/Entities/VX5EntityBase.h"

RMBrigadeType::RMBrigadeType(VX5App* application, VX5ConfigNode* node) : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* RMBrigadeType::CreateEntity()
{
    return new VX5EntityBase(this);
}

bool RMBrigadeType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}
