// RMEntityBuffType: construction and its buff entities.
#include "game/units/RMEntityBuffType.h"

#include "game/units/RMEntityBuff.h"

RMEntityBuffType::RMEntityBuffType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
}

VX5EntityBase* RMEntityBuffType::CreateEntity()
{
    return new RMEntityBuff(this);
}
