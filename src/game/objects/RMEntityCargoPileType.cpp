// RMEntityCargoPileType: construction and its plain entities.
#include "game/objects/RMEntityCargoPileType.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityBase.h"

RMEntityCargoPileType::RMEntityCargoPileType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    if (node != nullptr && node->FirstChild("autodestruct"))
        node->ReadChildBool(m_autoDestruct);
}

VX5EntityBase* RMEntityCargoPileType::CreateEntity()
{
    return new VX5EntityBase(this);
}
