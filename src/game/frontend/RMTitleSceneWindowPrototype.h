// RMTitleSceneWindowPrototype: builds the types of the class "RMTitleSceneWindow".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "RMTitleSceneWindow" by the game's application; builds RMTitleSceneWindowType.
class RMTitleSceneWindowPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "RMTitleSceneWindow";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
