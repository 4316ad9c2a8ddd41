// RMEntityBuffType: the buff type, as far as the entity manager needs it.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the buff type until the units are built: it reads nothing of its definition beyond
// the variables, and its entities are plain entities.
class RMEntityBuffType : public VX5EntityBaseType
{
public:
    RMEntityBuffType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
};
