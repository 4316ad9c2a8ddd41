// VX5EntityGUIVScrollBarPrototype: builds the types of the class "guivscrollbar".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "guivscrollbar" by the application; builds VX5EntityGUIVScrollBarType.
class VX5EntityGUIVScrollBarPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "guivscrollbar";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
