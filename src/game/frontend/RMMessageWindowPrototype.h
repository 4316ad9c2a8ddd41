// RMMessageWindowPrototype: builds the types of the class "RMMessageWindow".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "RMMessageWindow" by the game's application; builds RMMessageWindowType.
class RMMessageWindowPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "RMMessageWindow";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
