// RMEntityFormationBoxPrototype: builds the types of the class "formationbox".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "formationbox" by the game's application; builds RMEntityFormationBoxType.
class RMEntityFormationBoxPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "formationbox";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
