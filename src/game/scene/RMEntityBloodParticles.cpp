// RMEntityBloodParticles: the blood pool: its refusal and its rule.
#include "game/scene/RMEntityBloodParticlesType.h"

#include "vx5/VX5Exception.h"

// Runs a pool of drops that has no emitter: asking it for an entity throws. Each update moves a
// drop through the engine's rule, then lowers its alpha, which alone decides whether it lives on.
RMEntityBloodParticlesType::RMEntityBloodParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
}

VX5EntityBase* RMEntityBloodParticlesType::CreateEntity()
{
    VX5_THROW(VX5Exception, "Cannot instantiate blood particle emitter.");
}

bool RMEntityBloodParticlesType::UpdateParticle(VX5Particle& particle, float dt)
{
    VX5EntityParticleSystemType::UpdateParticle(particle, dt);
    // dt is in milliseconds: a 16 ms frame takes 0.048, so a drop starting at alpha 1 lasts about
    // a third of a second.
    particle.a -= FadeRate * dt / 1000.0f;
    return particle.a >= 0.0f;
}
