// RMEntityTurretType: construction and its plain entities.
#include "game/settlements/RMEntityTurretType.h"

#include "vx5/Entities/VX5EntityBase.h"

RMEntityTurretType::RMEntityTurretType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* RMEntityTurretType::CreateEntity()
{
    return new VX5EntityBase(this);
}
