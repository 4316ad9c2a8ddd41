// RMEntityWaveParticlesType: the wave kind: ripples and wakes of units in the water, which spread,
// slow down and fade with their age.
#pragma once

#include "game/scene/RMEntityParticleBaseType.h"

struct VX5Vector;

/*
 Keys after the base keys: "initalpha" (0.7, kept; a wave's alpha follows its age), "initsize"
 (0.1, the smallest start size), "faderate" (0.5, age gained a second: a wave lives 1 / faderate
 seconds) and "sizerate" (0.1). A wave's velocity is its travel direction in x and z and its
 speed in y, which falls by 0.5 a second down to 0; its progress is its age. Its alpha ramps up
 to age 0.1, stays 1 to 0.5 and falls to 0 at age 1, when it is gone. Makes no emitters; units
 spawn waves.
*/
class RMEntityWaveParticlesType : public RMEntityParticleBaseType
{
public:
    // The water level 0.11 and a little more.
    static constexpr float Height = 0.12f;
    static constexpr float SpeedLoss = 0.5f;

    RMEntityWaveParticlesType(VX5App* application, VX5ConfigNode* node);

    // Refuses: "Error instantiating wave particle emitter.".
    VX5EntityBase* CreateEntity() override;
    // One wave at the map point (u, v), that is at x = v, z = u, at Height; velocity the
    // direction (x, z travel, y speed); size "initsize" + u1 x 0.02; white, alpha 0.
    void SpawnWave(const VX5Vector& mapPoint, const VX5Vector3D& direction);
    bool UpdateParticle(VX5Particle& particle, float dt) override;

    float GetInitAlpha() const { return m_initAlpha; }
    float GetInitSize() const { return m_initSize; }
    float GetFadeRate() const { return m_fadeRate; }
    float GetSizeRate() const { return m_sizeRate; }

private:
    float m_initAlpha = 0.7f;
    float m_initSize = 0.1f;
    float m_fadeRate = 0.5f;
    float m_sizeRate = 0.1f;
};
