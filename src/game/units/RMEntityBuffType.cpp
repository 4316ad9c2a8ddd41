// RMEntityBuffType: construction and its plain entities.
#include "game/units/RMEntityBuffType.h"

#include "vx5/Entities/VX5EntityBase.h"

RMEntityBuffType::RMEntityBuffType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* RMEntityBuffType::CreateEntity()
{
    return new VX5EntityBase(this);
}
