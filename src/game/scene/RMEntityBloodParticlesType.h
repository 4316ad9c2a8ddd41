// RMEntityBloodParticlesType: the blood kind: a pool whose drops move and fade out fast.
#pragma once

#include "game/scene/RMEntityParticleBaseType.h"

// Reads no keys of its own and makes no emitters. A drop moves by its velocity, loses 3 alpha a
// second and is gone once its alpha is below 0.
class RMEntityBloodParticlesType : public RMEntityParticleBaseType
{
public:
    static constexpr float FadeRate = 3.0f;

    RMEntityBloodParticlesType(VX5App* application, VX5ConfigNode* node);

    // Refuses: "Cannot instantiate blood particle emitter.".
    VX5EntityBase* CreateEntity() override;
    bool UpdateParticle(VX5Particle& particle, float dt) override;
};
