// RMEntityStoneImpactParticlesType: construction.
#include "game/scene/RMEntityStoneImpactParticlesType.h"

// Hands the application and the definition node on to the particle base.
RMEntityStoneImpactParticlesType::RMEntityStoneImpactParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
}
