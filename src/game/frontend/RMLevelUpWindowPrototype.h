// RMLevelUpWindowPrototype: builds the types of the class "RMLevelUpWindow".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "RMLevelUpWindow" by the game's application; builds RMLevelUpWindowType.
class RMLevelUpWindowPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "RMLevelUpWindow";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
