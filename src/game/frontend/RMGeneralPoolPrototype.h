// RMGeneralPoolPrototype: builds the types of the class "RMGeneralPool".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "RMGeneralPool" by the game's application; builds RMGeneralPoolType.
class RMGeneralPoolPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "RMGeneralPool";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
