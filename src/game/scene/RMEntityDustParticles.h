// RMEntityDustParticles: the dust emitter: puffs around its position, thrown upwards.
#pragma once

#include "vx5/3d/VX5EntityParticleSystem.h"

class RMEntityDustParticlesType;

// Emits at the translation of its world matrix; each puff starts within the scatter of it along x
// and z and again within the scatter when the type spawns it. Owned by whoever made it.
class RMEntityDustParticles : public VX5EntityParticleSystem
{
public:
    static constexpr float DefaultScatter = 0.3f;

    explicit RMEntityDustParticles(RMEntityDustParticlesType* type);

    // Position (E.x + w1 x scatter, E.y, E.z + w2 x scatter), direction (w3, u4 + 1, w5), then the
    // type's SpawnDust.
    void EmitParticle() override;

    float GetScatter() const { return m_scatter; }

private:
    float m_scatter = DefaultScatter;
};
