// RMEntityFortPrototype: builds the types of the class "fort".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "fort" by the game's application; builds RMEntityFortType.
class RMEntityFortPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "fort";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
