// RMEntityFireParticles: the drift and the flames.
#include "game/scene/RMEntityFireParticles.h"

#include "game/scene/RMEntityFireParticlesType.h"

// Gives the flames of one emitter a shared sideways and vertical drift that changes from time to
// time. The frame step renews the drift before the engine's own step runs, and each emission
// passes the current drift to the type, which builds the flame.
RMEntityFireParticles::RMEntityFireParticles(RMEntityFireParticlesType* type) : VX5EntityParticleSystem(type)
{
}

RMEntityFireParticlesType& RMEntityFireParticles::FireType() const
{
    return *static_cast<RMEntityFireParticlesType*>(GetParticleType());
}

void RMEntityFireParticles::Think(float dt)
{
    // The timer starts at 0, so the first frame already draws a drift.
    m_driftTimer -= dt;
    if (m_driftTimer <= 0.0f)
    {
        const RMEntityFireParticlesType& type = FireType();
        const float w1 = RMEntityParticleBaseType::DrawW();
        const float w2 = RMEntityParticleBaseType::DrawW();
        const float w3 = RMEntityParticleBaseType::DrawW();
        const float w4 = RMEntityParticleBaseType::DrawW();
        m_drift = VX5Vector3D(w1 * type.GetHorzSpeed() * 0.5f,
                              w3 * (type.GetVertSpeed().second - type.GetVertSpeed().first) * 0.5f,
                              w2 * type.GetHorzSpeed() * 0.5f);
        // w4 can make this negative: -0.5 gives -500, and the next frame then draws a new drift.
        // The longest wait is just under 4 seconds.
        m_driftTimer = 1000.0f + w4 * 3000.0f;
    }
    VX5EntityParticleSystem::Think(dt);
}

void RMEntityFireParticles::EmitParticle()
{
    FireType().EmitFlame(RMEntityParticleBaseType::EmitterPosition(*this), m_drift);
}
