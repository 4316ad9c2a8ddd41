// RMEntityFireParticlesType: the keys, the flame and its burn.
#include "game/scene/RMEntityFireParticlesType.h"

#include "game/scene/RMEntityFireParticles.h"

#include <algorithm>
#include <new>

// Reads the flame settings, launches flames from round the emitter's axis and burns them down. A
// flame's age is kept in its frame value, which starts at 0 and grows until the flame is dropped;
// alpha plays no part in that.
RMEntityFireParticlesType::RMEntityFireParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
    ReadKey(node, "radius", &m_radius, 1);
    ReadKey(node, "sizerange", m_sizeRange);
    ReadKey(node, "vertspeed", m_vertSpeed);
    ReadKey(node, "horzspeed", &m_horzSpeed, 1);
    ReadKey(node, "faderate", &m_fadeRate, 1);
}

VX5EntityBase* RMEntityFireParticlesType::CreateEntity()
{
    return new (std::nothrow) RMEntityFireParticles(this);
}

void RMEntityFireParticlesType::EmitFlame(const VX5Vector3D& position, const VX5Vector3D& drift)
{
    const float ox = DrawW() * m_radius;
    const float oz = DrawW() * m_radius;
    // The negated offset points back at the axis. Offsets (0.06, -0.08) normalise to (-0.6, 0.8),
    // so the pull has the same strength at any distance.
    float hx = -ox;
    float hz = -oz;
    Normalize2D(hx, hz);
    const float w3 = DrawW();
    // w3 starts at -1, so At also reaches beyond the first bound: the default pair gives 0.37 down
    // to about 0.03 before the drift.
    const VX5Vector3D velocity(m_horzSpeed * hx + drift.x, m_vertSpeed.At(w3) + drift.y, m_horzSpeed * hz + drift.z);
    const float w4 = DrawW();
    Spawn(VX5Vector3D(position.x + ox, position.y, position.z + oz), velocity, m_sizeRange.At(w4), 1.0f);
}

bool RMEntityFireParticlesType::UpdateParticle(VX5Particle& particle, float dt)
{
    const float s = dt / 1000.0f;
    VX5EntityParticleSystemType::UpdateParticle(particle, dt);
    // The burn slows as it nears 1, and the floor keeps it moving even with a "faderate" of 0. At
    // the default rate a flame lasts roughly 1.15 seconds; the floor matters before 0.9 only for
    // rates below 0.5.
    particle.frame += s * std::max((1.0f - particle.frame) * m_fadeRate, MinBurnRate);
    return particle.frame < BurntOut;
}
