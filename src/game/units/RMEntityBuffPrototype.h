// RMEntityBuffPrototype: builds the types of the class "buff".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "buff" by the game's application; builds RMEntityBuffType.
class RMEntityBuffPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "buff";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
