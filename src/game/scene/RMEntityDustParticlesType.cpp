// RMEntityDustParticlesType: construction.
#include "game/scene/RMEntityDustParticlesType.h"

RMEntityDustParticlesType::RMEntityDustParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
}
