// RMEntitySmokeParticles: the puff's start.
#include "game/scene/RMEntitySmokeParticles.h"

#include "game/scene/RMEntitySmokeParticlesType.h"

// Passes the emitter's world position to the smoke type at each emission and leaves the making of
// the puff to it.
RMEntitySmokeParticles::RMEntitySmokeParticles(RMEntitySmokeParticlesType* type) : VX5EntityParticleSystem(type)
{
}

void RMEntitySmokeParticles::EmitParticle()
{
    static_cast<RMEntitySmokeParticlesType*>(GetParticleType())
        ->EmitPuff(RMEntityParticleBaseType::EmitterPosition(*this));
}
