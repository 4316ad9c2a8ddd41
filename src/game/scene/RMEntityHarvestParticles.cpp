// RMEntityHarvestParticles: the chaff's start.
#include "game/scene/RMEntityHarvestParticles.h"

#include "game/scene/RMEntityHarvestParticlesType.h"

// Passes the emitter's world position to the harvest type at each emission; the type makes all the
// random draws and stores the particle.
RMEntityHarvestParticles::RMEntityHarvestParticles(RMEntityHarvestParticlesType* type)
    : VX5EntityParticleSystem(type)
{
}

void RMEntityHarvestParticles::EmitParticle()
{
    static_cast<RMEntityHarvestParticlesType*>(GetParticleType())
        ->EmitChaff(RMEntityParticleBaseType::EmitterPosition(*this));
}
