// RMEntityDustParticlesType: the dust particle type, as far as the entity manager needs it.
#pragma once

#include "game/scene/RMEntityParticleBaseType.h"

// Stands in for the dust particle type until the game's particle emitters are built: it reads
// nothing of its definition beyond the variables.
class RMEntityDustParticlesType : public RMEntityParticleBaseType
{
public:
    RMEntityDustParticlesType(VX5App* application, VX5ConfigNode* node);
};
