// RMEntityFireParticlesType: the fire kind: flames that rise from a ring round the flame's axis,
// lean towards it and burn out.
#pragma once

#include "game/scene/RMEntityParticleBaseType.h"

/*
 Keys after the base keys: "radius" (0.12, the ring round the emitter), "sizerange" (0.05, 0.01),
 "vertspeed" (0.2, 0.03), "horzspeed" (0.03, the speed towards the axis) and "faderate" (2.0, the
 burn rate). A flame's progress is its burn: it gains s x max((1 - progress) x faderate, 0.05)
 and the flame is gone at 0.9. Its emitters are RMEntityFireParticles.
*/
class RMEntityFireParticlesType : public RMEntityParticleBaseType
{
public:
    // The slowest burn a second, and the burn at which a flame is gone.
    static constexpr float MinBurnRate = 0.05f;
    static constexpr float BurntOut = 0.9f;

    RMEntityFireParticlesType(VX5App* application, VX5ConfigNode* node);

    // A new RMEntityFireParticles of this type; null when memory runs out.
    VX5EntityBase* CreateEntity() override;
    // One flame from the emitter at position with its drift: offsets w1, w2 x "radius"; the
    // horizontal speed towards the axis plus the drift; vy within "vertspeed" (w3) plus the
    // drift; size within "sizerange" (w4); alpha 1. Offsets of 0 and 0 give no pull to the axis.
    void EmitFlame(const VX5Vector3D& position, const VX5Vector3D& drift);
    bool UpdateParticle(VX5Particle& particle, float dt) override;

    float GetRadius() const { return m_radius; }
    const Range& GetSizeRange() const { return m_sizeRange; }
    const Range& GetVertSpeed() const { return m_vertSpeed; }
    float GetHorzSpeed() const { return m_horzSpeed; }
    float GetFadeRate() const { return m_fadeRate; }

private:
    float m_radius = 0.12f;
    Range m_sizeRange{0.05f, 0.01f};
    Range m_vertSpeed{0.2f, 0.03f};
    float m_horzSpeed = 0.03f;
    float m_fadeRate = 2.0f;
};
