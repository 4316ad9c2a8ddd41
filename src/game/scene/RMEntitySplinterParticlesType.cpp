// RMEntitySplinterParticlesType: construction.
#include "game/scene/RMEntitySplinterParticlesType.h"

// Hands the application and the definition node on to the particle base.
RMEntitySplinterParticlesType::RMEntitySplinterParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
}
