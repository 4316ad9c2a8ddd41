// VX5EntityGUISpritePrototype: builds the types of the class "guisprite".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "guisprite" by the application; builds VX5EntityGUISpriteType.
class VX5EntityGUISpritePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "guisprite";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
