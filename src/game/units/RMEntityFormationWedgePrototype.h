// RMEntityFormationWedgePrototype: builds the types of the class "formationwedge".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "formationwedge" by the game's application; builds RMEntityFormationWedgeType.
class RMEntityFormationWedgePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "formationwedge";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
