// VX5EntityParticleSystem: the base of the particle emitters: when to emit, at a rate drawn from the
// type's range.
#pragma once

#include "vx5/3d/VX5EntityMesh.h"

class VX5EntityParticleSystemType;

/*
 An emitter entity. Think (once a frame, dt in milliseconds) turns the time since the last
 particle into whole particles at the current rate, keeping the remainder, and calls EmitParticle
 once for each; a new rate is drawn from the type's range (with VX5Rand) after every emission and
 at construction. Nothing is emitted while the type holds maxParticles or more particles; a burst
 may take it above. Derived emitters say what to emit (EmitParticle, which appends one particle to
 the type) and read their position from the translation of the world matrix.

 The particles are drawn by the type, not by the emitter: Draw of the mesh base draws nothing here.
 Main thread only.
*/
class VX5EntityParticleSystem : public VX5EntityMesh
{
public:
    explicit VX5EntityParticleSystem(VX5EntityParticleSystemType* type);

    VX5EntityParticleSystemType* GetParticleType() const;

    void Think(float dt) override;
    // Makes one particle and appends it to the type's list.
    virtual void EmitParticle() = 0;

    float GetEmitTime() const { return m_emitTime; }
    float GetRate() const { return m_rate; }

private:
    void DrawRate();

    float m_emitTime = 0.0f;
    float m_rate = 0.0f;
};
