// RMEntityBloodParticlesPrototype: builds the types of the class "bloodparticles".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "bloodparticles" by the game's application; builds RMEntityBloodParticlesType.
class RMEntityBloodParticlesPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "bloodparticles";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
