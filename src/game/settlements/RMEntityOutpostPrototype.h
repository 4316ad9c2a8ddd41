// RMEntityOutpostPrototype: builds the types of the class "outpost".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "outpost" by the game's application; builds RMEntityOutpostType.
class RMEntityOutpostPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "outpost";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
