// RMEntityMissileType: the missile type, as far as the entity manager needs it.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the missile type until the missiles are built: it reads nothing of its definition
// beyond the variables, and its entities are plain entities.
class RMEntityMissileType : public VX5EntityBaseType
{
public:
    RMEntityMissileType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
};
