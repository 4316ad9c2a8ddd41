// RMEntitySmokeParticlesType: the keys, the puff and its rule.
#include "game/scene/RMEntitySmokeParticlesType.h"

#include "game/scene/RMEntitySmokeParticles.h"

#include <new>

// Reads the smoke keys after the base's own, launches puffs with a random velocity and ages them
// until their alpha is used up.
RMEntitySmokeParticlesType::RMEntitySmokeParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
    ReadKey(node, "initsmokealpha", &m_initAlpha, 1);
    ReadKey(node, "initsmokesize", &m_initSize, 1);
    ReadKey(node, "vertspeedrange", m_vertSpeedRange);
    ReadKey(node, "horzspeed", &m_horzSpeed, 1);
    ReadKey(node, "faderate", &m_fadeRate, 1);
    ReadKey(node, "sizerate", &m_sizeRate, 1);
}

VX5EntityBase* RMEntitySmokeParticlesType::CreateEntity()
{
    return new (std::nothrow) RMEntitySmokeParticles(this);
}

void RMEntitySmokeParticlesType::EmitPuff(const VX5Vector3D& position)
{
    // Each draw has its own statement, which fixes the order of the random sequence; as arguments
    // of one call they could be taken in any order.
    const float vy = m_vertSpeedRange.At(DrawU());
    const float vx = DrawW() * m_horzSpeed;
    const float vz = DrawW() * m_horzSpeed;
    Spawn(position, VX5Vector3D(vx, vy, vz), m_initSize, m_initAlpha);
}

bool RMEntitySmokeParticlesType::UpdateParticle(VX5Particle& particle, float dt)
{
    // dt is in milliseconds, the rates are per second.
    const float s = dt / 1000.0f;
    VX5EntityParticleSystemType::UpdateParticle(particle, dt);
    particle.a -= m_fadeRate * s;
    particle.size += m_sizeRate * s;
    particle.vx += Drift * s;
    // With the defaults a puff lasts 1.0 / 0.05 = 20 seconds and grows from 0.1 to 2.1.
    return particle.a > 0.0f;
}
