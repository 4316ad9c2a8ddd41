// RMEntityParticleBaseType: construction.
#include "game/scene/RMEntityParticleBaseType.h"

RMEntityParticleBaseType::RMEntityParticleBaseType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityParticleSystemType(application, node)
{
}
