// RMEntityParticleBaseType: the base of the game's particle types, as far as the entity manager needs it.
#pragma once

#include "vx5/3d/VX5EntityParticleSystemType.h"

// Stands in for the base of the game's particle types until the game's particle emitters are built:
// it adds nothing to the engine's particle system type, which reads the particle keys of its definition.
class RMEntityParticleBaseType : public VX5EntityParticleSystemType
{
public:
    RMEntityParticleBaseType(VX5App* application, VX5ConfigNode* node);
};
