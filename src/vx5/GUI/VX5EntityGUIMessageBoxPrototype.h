// VX5EntityGUIMessageBoxPrototype: builds the types of the class "guimessagebox".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "guimessagebox" by the application; builds VX5EntityGUIMessageBoxType.
class VX5EntityGUIMessageBoxPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "guimessagebox";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
