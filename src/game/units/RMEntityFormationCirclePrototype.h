// RMEntityFormationCirclePrototype: builds the types of the class "formationcircle".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "formationcircle" by the game's application; builds RMEntityFormationCircleType.
class RMEntityFormationCirclePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "formationcircle";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
