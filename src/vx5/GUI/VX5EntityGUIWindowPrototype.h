// VX5EntityGUIWindowPrototype: builds the types of the class "guiwindow".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "guiwindow" by the application; builds VX5EntityGUIWindowType.
class VX5EntityGUIWindowPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "guiwindow";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
