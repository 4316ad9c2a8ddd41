// RMEntitySplashParticlesType: the splash kind: a pool of droplets that show, hang and fade.
#pragma once

#include "game/scene/RMEntityParticleBaseType.h"

/*
 Keys after the base keys: "speedrange" (0.1, 0.2), "size" (0.01), "fadetime" (1.0, the seconds a
 droplet shows in full) and "gravity" (-0.1). A droplet's progress is its age in seconds: its
 alpha ramps up over the first 0.1 s, stays 1 up to "fadetime" and ramps down over the next 0.1 s;
 it is gone after "fadetime" + 0.11 s. Makes no emitters.
*/
class RMEntitySplashParticlesType : public RMEntityParticleBaseType
{
public:
    // The seconds of the alpha ramps, and the droplet's life beyond "fadetime".
    static constexpr float Ramp = 0.1f;
    static constexpr float Linger = 0.11f;

    RMEntitySplashParticlesType(VX5App* application, VX5ConfigNode* node);

    // Refuses: "Cannot instantiate splash particle emitter.".
    VX5EntityBase* CreateEntity() override;
    bool UpdateParticle(VX5Particle& particle, float dt) override;

    const Range& GetSpeedRange() const { return m_speedRange; }
    float GetSize() const { return m_size; }
    float GetFadeTime() const { return m_fadeTime; }
    float GetGravity() const { return m_gravity; }

private:
    Range m_speedRange{0.1f, 0.2f};
    float m_size = 0.01f;
    float m_fadeTime = 1.0f;
    float m_gravity = -0.1f;
};
