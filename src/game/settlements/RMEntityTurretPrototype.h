// RMEntityTurretPrototype: builds the types of the class "turret".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "turret" by the game's application; builds RMEntityTurretType.
class RMEntityTurretPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "turret";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
