// RMEntityWaveParticlesPrototype: builds the types of the class "waveparticles".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "waveparticles" by the game's application; builds RMEntityWaveParticlesType.
class RMEntityWaveParticlesPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "waveparticles";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
