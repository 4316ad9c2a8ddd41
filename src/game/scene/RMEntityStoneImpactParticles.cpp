// RMEntityStoneImpactParticles: the stone impact pool: its keys, its refusal, the chip and its rule.
#include "game/scene/RMEntityStoneImpactParticlesType.h"

#include "vx5/VX5Exception.h"

#include <memory>

// Reads the ranges for the chips, spawns them one at a time with random grey, speed and size, and
// lets them fall until they reach height 0.
RMEntityStoneImpactParticlesType::RMEntityStoneImpactParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
    ReadKey(node, "gravity", &m_gravity, 1);
    ReadKey(node, "speedrange", m_speedRange);
    ReadKey(node, "sizerange", m_sizeRange);
    ReadKey(node, "clrrange", m_colourRange);
}

VX5EntityBase* RMEntityStoneImpactParticlesType::CreateEntity()
{
    VX5_THROW(VX5Exception, "Error instantiating stone impact particles.");
}

void RMEntityStoneImpactParticlesType::SpawnImpact(const VX5Vector3D& position, const VX5Vector3D& direction)
{
    // The five draws are separate statements so that their order, and with it the random sequence,
    // stays fixed.
    const float grey = m_colourRange.At(DrawU());
    const float fx = m_speedRange.At(DrawU());
    const float fy = m_speedRange.At(DrawU());
    const float fz = m_speedRange.At(DrawU());
    const float size = m_sizeRange.At(DrawU());
    // Each axis has its own factor, which bends the path away from the hit direction; an axis
    // where the direction is 0 stays 0.
    AppendParticle(std::make_unique<VX5Particle>(position,
                                                 VX5Vector3D(direction.x * fx, direction.y * fy, direction.z * fz),
                                                 size, VX5Colour{grey, grey, grey, 1.0f}, 0.0f));
}

bool RMEntityStoneImpactParticlesType::UpdateParticle(VX5Particle& particle, float dt)
{
    VX5EntityParticleSystemType::UpdateParticle(particle, dt);
    // dt is in milliseconds: at gravity -2.0 a step of 50 takes 0.1 off vy. The base step above
    // still saw the old speed.
    particle.vy += m_gravity * dt / 1000.0f;
    return particle.y > 0.0f;
}
