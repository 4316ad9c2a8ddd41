// RMEntitySplashParticles: the splash pool: its keys, its refusal and its rule.
#include "game/scene/RMEntitySplashParticlesType.h"

#include "vx5/VX5Exception.h"

// Reads the splash keys, refuses to make emitters and ages the droplets, using a particle's frame
// as its age in seconds.
RMEntitySplashParticlesType::RMEntitySplashParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
    ReadKey(node, "speedrange", m_speedRange);
    ReadKey(node, "size", &m_size, 1);
    ReadKey(node, "fadetime", &m_fadeTime, 1);
    ReadKey(node, "gravity", &m_gravity, 1);
}

VX5EntityBase* RMEntitySplashParticlesType::CreateEntity()
{
    VX5_THROW(VX5Exception, "Cannot instantiate splash particle emitter.");
}

bool RMEntitySplashParticlesType::UpdateParticle(VX5Particle& particle, float dt)
{
    const float s = dt / 1000.0f;
    particle.frame += s;
    // Gravity goes in ahead of the base step, so that step already sees the new vertical speed.
    particle.vy += m_gravity * s;
    VX5EntityParticleSystemType::UpdateParticle(particle, dt);
    const float age = particle.frame;
    // With "fadetime" 1.0 the alpha is 0.5 at age 0.05, 1 from 0.1 to 1.0, and 0.5 again at 1.05.
    if (age < Ramp)
        particle.a = age / Ramp;
    else if (age <= m_fadeTime)
        particle.a = 1.0f;
    else
        particle.a = 1.0f - (age - m_fadeTime) / Ramp;
    return age <= m_fadeTime + Linger;
}
