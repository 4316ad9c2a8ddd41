// RMEntityDustParticles: the puff's start.
#include "game/scene/RMEntityDustParticles.h"

#include "game/scene/RMEntityDustParticlesType.h"

// Turns each emission into one dust puff: it scatters a start point round the emitter, draws an
// upward direction and passes both to the type, which scales the speed and stores the particle.
RMEntityDustParticles::RMEntityDustParticles(RMEntityDustParticlesType* type) : VX5EntityParticleSystem(type)
{
}

void RMEntityDustParticles::EmitParticle()
{
    const VX5Vector3D at = RMEntityParticleBaseType::EmitterPosition(*this);
    // Each draw has its own statement because C++ leaves the evaluation order of function
    // arguments open, and a seeded run must repeat.
    const float w1 = RMEntityParticleBaseType::DrawW();
    const float w2 = RMEntityParticleBaseType::DrawW();
    const VX5Vector3D position(at.x + w1 * m_scatter, at.y, at.z + w2 * m_scatter);
    const float w3 = RMEntityParticleBaseType::DrawW();
    const float u4 = RMEntityParticleBaseType::DrawU();
    const float w5 = RMEntityParticleBaseType::DrawW();
    static_cast<RMEntityDustParticlesType*>(GetParticleType())
        ->SpawnDust(position, VX5Vector3D(w3, u4 + 1.0f, w5), m_scatter);
}
