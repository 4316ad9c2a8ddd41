// RMEntityFireParticles: the fire emitter: flames at its position that drift together for a while.
#pragma once

#include "vx5/3d/VX5EntityParticleSystem.h"
#include "vx5/types/VX5Vector3D.h"

class RMEntityFireParticlesType;

/*
 Before each frame's emission the drift timer runs down by the frame time; at 0 or below a new
 drift is drawn (x: w1 x "horzspeed" x 0.5, z: w2 x "horzspeed" x 0.5, y: w3 x the "vertspeed"
 span x 0.5) and the timer set to 1000 + w4 x 3000 milliseconds. Every flame takes the drift.
 Emits at the translation of its world matrix; owned by whoever made it.
*/
class RMEntityFireParticles : public VX5EntityParticleSystem
{
public:
    explicit RMEntityFireParticles(RMEntityFireParticlesType* type);

    void Think(float dt) override;
    void EmitParticle() override;

    const VX5Vector3D& GetDrift() const { return m_drift; }
    float GetDriftTimer() const { return m_driftTimer; }

private:
    RMEntityFireParticlesType& FireType() const;

    VX5Vector3D m_drift{0.0f, 0.0f, 0.0f};
    float m_driftTimer = 0.0f;
};
