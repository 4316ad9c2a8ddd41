// RMEntityMissilePrototype: builds the types of the class "missile".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "missile" by the game's application; builds RMEntityMissileType.
class RMEntityMissilePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "missile";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
