// RMEntityBuildingPrototype: builds the types of the class "building".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "building" by the game's application; builds RMEntityBuildingType.
class RMEntityBuildingPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "building";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
