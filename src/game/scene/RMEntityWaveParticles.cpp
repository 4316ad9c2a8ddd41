// RMEntityWaveParticles: the wave pool: its keys, its refusal, the wave and its rule.
#include "game/scene/RMEntityWaveParticlesType.h"

#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Vector.h"

#include <algorithm>

// Reads the wave keys over their defaults, spawns single waves and ages them frame by frame until
// UpdateParticle answers false.
RMEntityWaveParticlesType::RMEntityWaveParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
    ReadKey(node, "initalpha", &m_initAlpha, 1);
    ReadKey(node, "initsize", &m_initSize, 1);
    ReadKey(node, "faderate", &m_fadeRate, 1);
    ReadKey(node, "sizerate", &m_sizeRate, 1);
}

VX5EntityBase* RMEntityWaveParticlesType::CreateEntity()
{
    VX5_THROW(VX5Exception, "Error instantiating wave particle emitter.");
}

void RMEntityWaveParticlesType::SpawnWave(const VX5Vector& mapPoint, const VX5Vector3D& direction)
{
    Spawn(VX5Vector3D(mapPoint.y, Height, mapPoint.x), direction, m_initSize + DrawU() * 0.02f, 0.0f);
}

bool RMEntityWaveParticlesType::UpdateParticle(VX5Particle& particle, float dt)
{
    // The frame time comes in milliseconds, while the rates are per second.
    const float s = dt / 1000.0f;
    particle.frame += m_fadeRate * s;
    // The position moves by the speed held before this step's loss: at speed 1 and 100 ms,
    // direction 1 moves 0.1, then the speed falls to 0.95.
    const float speed = particle.vy;
    particle.x += particle.vx * s * speed;
    particle.z += particle.vz * s * speed;
    particle.vy = std::max(speed - SpeedLoss * s, 0.0f);
    const float age = particle.frame;
    if (age >= 1.0f)
    {
        particle.a = 0.0f;
        return false;
    }
    // With age 0.05 alpha is 0.5, and with age 0.75 it is 0.5 again.
    if (age < 0.1f)
        particle.a = age / 0.1f;
    else if (age <= 0.5f)
        particle.a = 1.0f;
    else
        particle.a = 1.0f - 2.0f * (age - 0.5f);
    // Growth slows with age, from the full rate at age 0 towards half of it near 1.
    particle.size += s * m_sizeRate / (1.0f + age);
    return true;
}
