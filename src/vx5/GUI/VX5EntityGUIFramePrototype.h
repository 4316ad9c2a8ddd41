// VX5EntityGUIFramePrototype: builds the types of the class "guiframe".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "guiframe" by the application; builds VX5EntityGUIFrameType.
class VX5EntityGUIFramePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "guiframe";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
