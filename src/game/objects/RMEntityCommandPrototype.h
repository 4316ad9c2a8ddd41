// RMEntityCommandPrototype: builds the types of the class "command".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "command" by the game's application; builds RMEntityCommandType.
class RMEntityCommandPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "command";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
