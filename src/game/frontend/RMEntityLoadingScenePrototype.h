// RMEntityLoadingScenePrototype: builds the types of the class "RMLoadingScene".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "RMLoadingScene" by the game's application; builds RMEntityLoadingSceneType.
class RMEntityLoadingScenePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "RMLoadingScene";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
