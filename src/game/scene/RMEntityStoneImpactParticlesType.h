// RMEntityStoneImpactParticlesType: the stone impact kind: grey chips knocked off a wall by a missile.
#pragma once

#include "game/scene/RMEntityParticleBaseType.h"

/*
 Keys after the base keys: "gravity" (-2.0), "speedrange" (0.05, 1.0, the factors of the hit
 direction), "sizerange" (0.001, 0.003) and "clrrange" (0.1, 0.4, the grey level). A chip is gone
 once it is at height 0 or below. Makes no emitters; the missiles spawn ImpactSize chips a hit.
*/
class RMEntityStoneImpactParticlesType : public RMEntityParticleBaseType
{
public:
    static constexpr uint32_t ImpactSize = 30;

    RMEntityStoneImpactParticlesType(VX5App* application, VX5ConfigNode* node);

    // Refuses: "Error instantiating stone impact particles.".
    VX5EntityBase* CreateEntity() override;
    // One chip at position: grey within "clrrange" (u1), velocity (d.x f2, d.y f3, d.z f4) with
    // each factor within "speedrange" (u2 to u4), size within "sizerange" (u5), alpha 1.
    void SpawnImpact(const VX5Vector3D& position, const VX5Vector3D& direction);
    bool UpdateParticle(VX5Particle& particle, float dt) override;

    float GetGravity() const { return m_gravity; }
    const Range& GetSpeedRange() const { return m_speedRange; }
    const Range& GetSizeRange() const { return m_sizeRange; }
    const Range& GetColourRange() const { return m_colourRange; }

private:
    float m_gravity = -2.0f;
    Range m_speedRange{0.05f, 1.0f};
    Range m_sizeRange{0.001f, 0.003f};
    Range m_colourRange{0.1f, 0.4f};
};
