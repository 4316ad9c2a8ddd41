// RMEntityFactionPrototype: builds the types of the class "faction".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "faction" by the game's application; builds RMEntityFactionType.
class RMEntityFactionPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "faction";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
