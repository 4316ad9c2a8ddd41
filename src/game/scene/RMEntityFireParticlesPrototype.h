// RMEntityFireParticlesPrototype: builds the types of the class "fireparticles".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "fireparticles" by the game's application; builds RMEntityFireParticlesType.
class RMEntityFireParticlesPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "fireparticles";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
