// RMEntityStoneImpactParticlesType: construction.
#include "RMEntityStoneImpactParticlesType.h"

RMEntityStoneImpactParticlesType::RMEntityStoneImpactParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
}
