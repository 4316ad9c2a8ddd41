// RMEntityWaveParticlesType: the wave particle type, as far as the entity manager needs it.
#pragma once

#include "game/scene/RMEntityParticleBaseType.h"

// Stands in for the wave particle type until the game's particle emitters are built: it reads
// nothing of its definition beyond the variables.
class RMEntityWaveParticlesType : public RMEntityParticleBaseType
{
public:
    RMEntityWaveParticlesType(VX5App* application, VX5ConfigNode* node);
};
