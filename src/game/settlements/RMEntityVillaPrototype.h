// RMEntityVillaPrototype: builds the types of the class "villa".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "villa" by the game's application; builds RMEntityVillaType.
class RMEntityVillaPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "villa";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
