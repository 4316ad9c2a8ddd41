// TestParticleEmitter: a particle emitter and type of the tests' own: particles of a fixed size, colour
// and velocity from the emitter's position, which live for a fixed time.
#pragma once

#include "vx5/3d/VX5EntityParticleSystem.h"
#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/Entities/VX5EntityTypePrototype.h"
#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5Vector3D.h"

/*
 The type ages particles as the base does and ends a particle once its frame (counted up in
 milliseconds by UpdateParticle) reaches lifetime; a lifetime of 0 keeps them for ever. The
 emitter appends particles at the translation of its world matrix with the test's velocity, size
 and colour.
*/
class TestParticleType : public VX5EntityParticleSystemType
{
public:
    TestParticleType(VX5App* application, VX5ConfigNode* node) : VX5EntityParticleSystemType(application, node) {}

    bool UpdateParticle(VX5Particle& particle, float dt) override;

    float lifetime = 0.0f;
};

class TestParticleEmitter : public VX5EntityParticleSystem
{
public:
    explicit TestParticleEmitter(VX5EntityParticleSystemType* type) : VX5EntityParticleSystem(type) {}

    void EmitParticle() override;

    VX5Vector3D velocity{0.0f, 1.0f, 0.0f};
    float size = 0.5f;
    VX5Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
};

// A test particle type whose emitters are TestParticleEmitter, and the prototype that makes it, for
// tests that give particle classes ("fireparticles", "smokeparticles") emitters of their own.
class TestEmittingType : public TestParticleType
{
public:
    using TestParticleType::TestParticleType;
    VX5EntityBase* CreateEntity() override { return new TestParticleEmitter(this); }
};

class TestEmittingPrototype : public VX5EntityTypePrototype
{
public:
    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override
    {
        return new TestEmittingType(application, node);
    }
};
