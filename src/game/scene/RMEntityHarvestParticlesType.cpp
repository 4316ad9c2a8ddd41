// RMEntityHarvestParticlesType: construction.
#include "game/scene/RMEntityHarvestParticlesType.h"

RMEntityHarvestParticlesType::RMEntityHarvestParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
}
