// RMEntitySmokeParticles: the smoke emitter: puffs at its position.
#pragma once

#include "vx5/3d/VX5EntityParticleSystem.h"

class RMEntitySmokeParticlesType;

// Emits at the translation of its world matrix; owned by whoever made it.
class RMEntitySmokeParticles : public VX5EntityParticleSystem
{
public:
    explicit RMEntitySmokeParticles(RMEntitySmokeParticlesType* type);

    void EmitParticle() override;
};
