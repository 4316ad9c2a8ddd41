// RMEntitySplashParticlesType: construction.
#include "game/scene/RMEntitySplashParticlesType.h"

// Hands the application and the definition node on to the particle base.
RMEntitySplashParticlesType::RMEntitySplashParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
}
