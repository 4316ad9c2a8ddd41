// RMEntityHarvestParticlesType: the harvest particle type, as far as the entity manager needs it.
#pragma once

#include "game/scene/RMEntityParticleBaseType.h"

// Stands in for the harvest particle type until the game's particle emitters are built: it reads
// nothing of its definition beyond the variables.
class RMEntityHarvestParticlesType : public RMEntityParticleBaseType
{
public:
    RMEntityHarvestParticlesType(VX5App* application, VX5ConfigNode* node);
};
