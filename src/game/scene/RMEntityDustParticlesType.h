// RMEntityDustParticlesType: the dust kind: puffs thrown up by a marching column that grow, slow down,
// fall back and fade.
#pragma once

#include "game/scene/RMEntityParticleBaseType.h"

/*
 Keys after the base keys: "gravity" (-0.4, vertical acceleration), "fadespeed" (0.6, alpha lost a
 second while falling), "growspeed" (0.3, size gained a second) and "initspeed" (0.3). Its
 emitters are RMEntityDustParticles.
*/
class RMEntityDustParticlesType : public RMEntityParticleBaseType
{
public:
    // The puff's start alpha, and how fast its sideways speed dies away (a second).
    static constexpr float StartAlpha = 0.6f;
    static constexpr float Drag = 0.2f;

    RMEntityDustParticlesType(VX5App* application, VX5ConfigNode* node);

    // A new RMEntityDustParticles of this type; null when memory runs out.
    VX5EntityBase* CreateEntity() override;
    // One puff: moving along direction x "initspeed", placed within scatter of the position
    // along x and z (two draws w), size 0, alpha StartAlpha.
    void SpawnDust(const VX5Vector3D& position, const VX5Vector3D& direction, float scatter);
    // Moves; fades only while falling; grows; drag on vx and vz down to 0; then gravity. Alive
    // while alpha is above 0.
    bool UpdateParticle(VX5Particle& particle, float dt) override;

    float GetGravity() const { return m_gravity; }
    float GetFadeSpeed() const { return m_fadeSpeed; }
    float GetGrowSpeed() const { return m_growSpeed; }
    float GetInitSpeed() const { return m_initSpeed; }

private:
    float m_gravity = -0.4f;
    float m_fadeSpeed = 0.6f;
    float m_growSpeed = 0.3f;
    float m_initSpeed = 0.3f;
};
