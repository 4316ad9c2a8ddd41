// RMEntityTurretType: the turret type, as far as the entity manager needs it.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the turret type until the buildings are built: it reads nothing of its definition
// beyond the variables, and its entities are plain entities.
class RMEntityTurretType : public VX5EntityBaseType
{
public:
    RMEntityTurretType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
};
