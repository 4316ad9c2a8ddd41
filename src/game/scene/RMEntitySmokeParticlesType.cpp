// RMEntitySmokeParticlesType: construction.
#include "game/scene/RMEntitySmokeParticlesType.h"

RMEntitySmokeParticlesType::RMEntitySmokeParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
}
