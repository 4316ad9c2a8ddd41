// VX5EntityGUIInputBoxPrototype: builds the types of the class "guiinputbox".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "guiinputbox" by the application; builds VX5EntityGUIInputBoxType.
class VX5EntityGUIInputBoxPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "guiinputbox";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
