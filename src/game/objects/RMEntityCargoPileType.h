// RMEntityCargoPileType: the cargo pile type, as far as the entity manager needs it.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the cargo pile type until the cargo piles are built: it reads nothing of its
// definition beyond the variables, and its entities are plain entities.
class RMEntityCargoPileType : public VX5EntityBaseType
{
public:
    RMEntityCargoPileType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
};
