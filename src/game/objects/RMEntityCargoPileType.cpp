// RMEntityCargoPileType: construction and its plain entities.
#include "game/objects/RMEntityCargoPileType.h"

#include "vx5/Entities/VX5EntityBase.h"

RMEntityCargoPileType::RMEntityCargoPileType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* RMEntityCargoPileType::CreateEntity()
{
    return new VX5EntityBase(this);
}
