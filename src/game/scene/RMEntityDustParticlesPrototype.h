// RMEntityDustParticlesPrototype: builds the types of the class "dustparticles".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "dustparticles" by the game's application; builds RMEntityDustParticlesType.
class RMEntityDustParticlesPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "dustparticles";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
