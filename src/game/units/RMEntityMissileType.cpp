// RMEntityMissileType: construction and its plain entities.
#include "game/units/RMEntityMissileType.h"

#include "vx5/Entities/VX5EntityBase.h"

RMEntityMissileType::RMEntityMissileType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* RMEntityMissileType::CreateEntity()
{
    return new VX5EntityBase(this);
}
