// RMEntitySplinterParticles: the splinter pool: its class id, its refusal, the burst and its rule.
#include "game/scene/RMEntitySplinterParticlesType.h"

#include "vx5/VX5Exception.h"

#include <algorithm>

// Reads the splinters' gravity, throws a burst of them off a hit and then grows and drops each one
// until it reaches the ground.
RMEntitySplinterParticlesType::RMEntitySplinterParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
    ReadKey(node, "gravity", &m_gravity, 1);
}

// Asks the class above the immediate base, so an id that only RMEntityParticleBaseType answers is
// refused here.
bool RMEntitySplinterParticlesType::IsKindOf(uint32_t classId) const
{
    // Not "PRTB": the splinters are the missiles' own, found by their own id.
    return classId == ClassId || VX5EntityParticleSystemType::IsKindOf(classId);
}

VX5EntityBase* RMEntitySplinterParticlesType::CreateEntity()
{
    VX5_THROW(VX5Exception, "Splinter particle entity not defined.");
}

void RMEntitySplinterParticlesType::SpawnSplinters(const VX5Vector3D& position, const VX5Vector3D& direction)
{
    // v1 is level and at right angles to the direction, v2 at right angles to both. Direction (1,
    // 0, 0) gives v1 (0, 0, 1) and v2 (0, -1, 0).
    const VX5Vector3D v1(-direction.z, 0.0f, direction.x);
    VX5Vector3D v2;
    VX5Vector3D::Cross(v2, direction, v1);
    for (uint32_t k = 0; k < BurstSize; ++k)
        SpawnSplinter(position, direction, v2, v1);
}

void RMEntitySplinterParticlesType::SpawnSplinter(const VX5Vector3D& position, const VX5Vector3D& direction,
                                                  const VX5Vector3D& v2, const VX5Vector3D& v1)
{
    const VX5Vector3D start = position + direction * (LaunchOffset * 0.75f);
    // A draw of 0.5 gives -0.3 x 1.25 = -0.375, the minus sending the splinter back against the
    // direction.
    const float forward = ForwardSpeed * (1.0f + 0.5f * DrawW());
    const float sideways = SidewaysSpeed * (1.0f + 0.5f * DrawW());
    float a = DrawW();
    float b = DrawW();
    // Only the angle of (a, b) is wanted; unnormalised, its length would change the sideways speed
    // too.
    Normalize2D(a, b);
    Spawn(start, (v1 * a + v2 * b) * sideways + direction * forward, Size, 1.0f);
}

bool RMEntitySplinterParticlesType::UpdateParticle(VX5Particle& particle, float dt)
{
    const float s = dt / 1000.0f;
    VX5EntityParticleSystemType::UpdateParticle(particle, dt);
    particle.vy += m_gravity * s;
    // Growth stops at exactly 1; a step of 0.15 s adds 0.5.
    if (particle.frame < 1.0f)
        particle.frame = std::min(particle.frame + s / GrowthSeconds, 1.0f);
    particle.size += Size * s;
    return particle.y > 0.0f;
}
