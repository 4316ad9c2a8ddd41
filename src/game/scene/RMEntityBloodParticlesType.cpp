// RMEntityBloodParticlesType: construction.
#include "game/scene/RMEntityBloodParticlesType.h"

// Hands the definition to the base constructor, adding no settings here.
RMEntityBloodParticlesType::RMEntityBloodParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
}
