// RMEntityDustParticlesType: the keys, the puff and its rule.
#include "game/scene/RMEntityDustParticlesType.h"

#include "game/scene/RMEntityDustParticles.h"

#include <algorithm>
#include <new>

namespace
{
// value moved towards 0 by step, never past it.
float TowardsZero(float value, float step)
{
    // Clamping at 0 stops a large step from reversing the motion: 0.05 with step 0.2 gives 0, not
    // -0.15. The step must not be negative.
    return value > 0.0f ? std::max(value - step, 0.0f) : std::min(value + step, 0.0f);
}
} // namespace

RMEntityDustParticlesType::RMEntityDustParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
    // The members already hold their defaults, so a key absent from the definition changes
    // nothing.
    ReadKey(node, "gravity", &m_gravity, 1);
    ReadKey(node, "fadespeed", &m_fadeSpeed, 1);
    ReadKey(node, "growspeed", &m_growSpeed, 1);
    ReadKey(node, "initspeed", &m_initSpeed, 1);
}

VX5EntityBase* RMEntityDustParticlesType::CreateEntity()
{
    return new (std::nothrow) RMEntityDustParticles(this);
}

void RMEntityDustParticlesType::SpawnDust(const VX5Vector3D& position, const VX5Vector3D& direction, float scatter)
{
    const float w6 = DrawW();
    const float w7 = DrawW();
    // The emitter has already scattered this position once, so a puff can start up to twice the
    // scatter away along each axis. The height is left alone.
    Spawn(VX5Vector3D(position.x + w6 * scatter, position.y, position.z + w7 * scatter), direction * m_initSpeed,
          0.0f, StartAlpha);
}

bool RMEntityDustParticlesType::UpdateParticle(VX5Particle& particle, float dt)
{
    const float s = dt / 1000.0f;
    VX5EntityParticleSystemType::UpdateParticle(particle, dt);
    // Tests the speed before this frame's gravity is added, so fading starts the frame after the
    // puff turns downwards. With the defaults a puff rises for 0.75 to 1.5 seconds, then takes
    // about one second to lose its 0.6 alpha.
    if (particle.vy < 0.0f)
        particle.a -= m_fadeSpeed * s;
    particle.size += m_growSpeed * s;
    particle.vx = TowardsZero(particle.vx, Drag * s);
    particle.vz = TowardsZero(particle.vz, Drag * s);
    particle.vy += m_gravity * s;
    return particle.a > 0.0f;
}
