// RMBrigadePrototype: builds the types of the class "brigade".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "brigade" by the game's application; builds RMBrigadeType.
class RMBrigadePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "brigade";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
