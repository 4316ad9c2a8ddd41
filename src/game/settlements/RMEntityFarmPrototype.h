// RMEntityFarmPrototype: builds the types of the class "farm".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "farm" by the game's application; builds RMEntityFarmType.
class RMEntityFarmPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "farm";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
