// TestParticleEmitter: the tests' particle rule and emission.
#include "support/TestParticleEmitter.h"

#include <memory>

// Ages particles by elapsed time and appends new ones at the emitter's position. The base update
// runs first and its result is dropped, so lifetime alone decides the return value.
bool TestParticleType::UpdateParticle(VX5Particle& particle, float dt)
{
    VX5EntityParticleSystemType::UpdateParticle(particle, dt);
    particle.frame += dt;
    return lifetime == 0.0f || particle.frame < lifetime;
}

void TestParticleEmitter::EmitParticle()
{
    const VX5Matrix& world = GetWorldMatrix();
    const VX5Vector3D position(world.m[3][0], world.m[3][1], world.m[3][2]);
    GetParticleType()->AppendParticle(std::make_unique<VX5Particle>(position, velocity, size, colour, 0.0f));
}
