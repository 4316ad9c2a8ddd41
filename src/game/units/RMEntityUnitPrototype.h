// RMEntityUnitPrototype: builds the types of the class "unit".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "unit" by the game's application; builds RMEntityUnitType.
class RMEntityUnitPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "unit";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
