// RMEntitySplashParticlesPrototype: builds the types of the class "splashparticles".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "splashparticles" by the game's application; builds RMEntitySplashParticlesType.
class RMEntitySplashParticlesPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "splashparticles";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
