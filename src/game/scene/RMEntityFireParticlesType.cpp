// RMEntityFireParticlesType: construction.
#include "game/scene/RMEntityFireParticlesType.h"

RMEntityFireParticlesType::RMEntityFireParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
}
