// RMEntityCommandType: the command type, as far as the entity manager needs it.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"

// Stands in for the command type until the commands are built: it reads nothing of its definition
// beyond the variables, and its entities are plain entities.
class RMEntityCommandType : public VX5EntityBaseType
{
public:
    RMEntityCommandType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
};
