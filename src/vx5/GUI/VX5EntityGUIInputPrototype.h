// VX5EntityGUIInputPrototype: builds the types of the class "guiinput".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "guiinput" by the application; builds VX5EntityGUIInputType.
class VX5EntityGUIInputPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "guiinput";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
