// RMPediaWindowPrototype: builds the types of the class "RMPediaWindow".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "RMPediaWindow" by the game's application; builds RMPediaWindowType.
class RMPediaWindowPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "RMPediaWindow";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
