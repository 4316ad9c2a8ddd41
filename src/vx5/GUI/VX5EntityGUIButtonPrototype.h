// VX5EntityGUIButtonPrototype: builds the types of the class "guibutton".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "guibutton" by the application; builds VX5EntityGUIButtonType.
class VX5EntityGUIButtonPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "guibutton";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
