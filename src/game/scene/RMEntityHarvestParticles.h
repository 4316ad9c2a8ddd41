// RMEntityHarvestParticles: the harvest emitter: chaff round its position.
#pragma once

#include "vx5/3d/VX5EntityParticleSystem.h"

class RMEntityHarvestParticlesType;

// Emits at the translation of its world matrix; owned by whoever made it.
class RMEntityHarvestParticles : public VX5EntityParticleSystem
{
public:
    explicit RMEntityHarvestParticles(RMEntityHarvestParticlesType* type);

    void EmitParticle() override;
};
