// VX5EntityGUIScenePrototype: builds the types of the class "guiscene".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "guiscene" by the application; builds VX5EntityGUISceneType.
class VX5EntityGUIScenePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "guiscene";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
