// RMEntityFormationType: construction and its plain entities.
#include "game/units/RMEntityFormationType.h"

#include "vx5/Entities/VX5EntityBase.h"

RMEntityFormationType::RMEntityFormationType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* RMEntityFormationType::CreateEntity()
{
    return new VX5EntityBase(this);
}
