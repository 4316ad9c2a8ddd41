// RMEntityWaveParticlesType: construction.
#include "game/scene/RMEntityWaveParticlesType.h"

// Passes both arguments to the particle base; members keep their defaults.
RMEntityWaveParticlesType::RMEntityWaveParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
}
