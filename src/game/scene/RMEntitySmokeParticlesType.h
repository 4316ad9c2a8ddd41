// RMEntitySmokeParticlesType: the smoke kind: puffs that rise, spread, drift along x and thin out.
#pragma once

#include "game/scene/RMEntityParticleBaseType.h"

/*
 Keys after the base keys: "initsmokealpha" (1.0), "initsmokesize" (0.1), "vertspeedrange" (0.1,
 0.15), "horzspeed" (0.02, the largest sideways speed), "faderate" (0.05, alpha lost a second) and
 "sizerate" (0.1, size gained a second). Every puff drifts along the world's x axis, gaining
 0.02 a second. Its emitters are RMEntitySmokeParticles.
*/
class RMEntitySmokeParticlesType : public RMEntityParticleBaseType
{
public:
    static constexpr float Drift = 0.02f;

    RMEntitySmokeParticlesType(VX5App* application, VX5ConfigNode* node);

    // A new RMEntitySmokeParticles of this type; null when memory runs out.
    VX5EntityBase* CreateEntity() override;
    // One puff at position: vy within "vertspeedrange" (u1), vx and vz w2 and w3 x "horzspeed".
    void EmitPuff(const VX5Vector3D& position);
    bool UpdateParticle(VX5Particle& particle, float dt) override;

    float GetInitAlpha() const { return m_initAlpha; }
    float GetInitSize() const { return m_initSize; }
    const Range& GetVertSpeedRange() const { return m_vertSpeedRange; }
    float GetHorzSpeed() const { return m_horzSpeed; }
    float GetFadeRate() const { return m_fadeRate; }
    float GetSizeRate() const { return m_sizeRate; }

private:
    float m_initAlpha = 1.0f;
    float m_initSize = 0.1f;
    Range m_vertSpeedRange{0.1f, 0.15f};
    float m_horzSpeed = 0.02f;
    float m_fadeRate = 0.05f;
    float m_sizeRate = 0.1f;
};
