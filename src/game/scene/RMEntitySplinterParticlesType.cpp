// RMEntitySplinterParticlesType: construction.
#include "RMEntitySplinterParticlesType.h"

RMEntitySplinterParticlesType::RMEntitySplinterParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
}
