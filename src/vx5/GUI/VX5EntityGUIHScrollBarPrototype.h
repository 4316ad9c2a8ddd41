// VX5EntityGUIHScrollBarPrototype: builds the types of the class "guihscrollbar".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "guihscrollbar" by the application; builds VX5EntityGUIHScrollBarType.
class VX5EntityGUIHScrollBarPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "guihscrollbar";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
