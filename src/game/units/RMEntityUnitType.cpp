// RMEntityUnitType: construction and its plain entities.
#include "game/units/RMEntityUnitType.h"

#include "vx5/Entities/VX5EntityBase.h"

RMEntityUnitType::RMEntityUnitType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* RMEntityUnitType::CreateEntity()
{
    return new VX5EntityBase(this);
}
