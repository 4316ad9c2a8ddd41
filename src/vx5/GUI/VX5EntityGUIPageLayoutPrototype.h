// VX5EntityGUIPageLayoutPrototype: builds the types of the class "guipage".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "guipage" by the application; builds VX5EntityGUIPageLayoutType.
class VX5EntityGUIPageLayoutPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "guipage";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
