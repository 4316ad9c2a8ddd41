// VX5ConsoleWindowPrototype: builds the types of the class "console".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "console" by the application; builds VX5ConsoleWindowType.
class VX5ConsoleWindowPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "console";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
