// RMEntityCommandType: construction and its plain entities.
#include "game/objects/RMEntityCommandType.h"

#include "vx5/Entities/VX5EntityBase.h"

RMEntityCommandType::RMEntityCommandType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* RMEntityCommandType::CreateEntity()
{
    return new VX5EntityBase(this);
}
