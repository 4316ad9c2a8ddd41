// VX5EntityGUISpriteGroupPrototype: builds the types of the class "guispritegroup".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "guispritegroup" by the application; builds VX5EntityGUISpriteGroupType.
class VX5EntityGUISpriteGroupPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "guispritegroup";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
