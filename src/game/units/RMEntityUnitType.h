// RMEntityUnitType: the unit type, as far as the entity manager needs it.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the unit type until the units are built: it reads nothing of its definition beyond
// the variables, and its entities are plain entities.
class RMEntityUnitType : public VX5EntityBaseType
{
public:
    RMEntityUnitType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
};
