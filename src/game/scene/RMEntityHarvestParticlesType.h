// RMEntityHarvestParticlesType: the harvest kind: chaff tossed up from a farm that falls back to the
// ground.
#pragma once

#include "game/scene/RMEntityParticleBaseType.h"

/*
 Reads no keys of its own. A piece of chaff starts within 0.3 of the emitter along x and z,
 thrown along (w3, 2, w4) normalised at 0.75 to 1.0, size 0.015, alpha 1; it slows by 0.4 a second
 while rising and falls faster by 0.2 a second, and is gone once it is below height 0 and
 falling. Its emitters are RMEntityHarvestParticles.
*/
class RMEntityHarvestParticlesType : public RMEntityParticleBaseType
{
public:
    static constexpr float Scatter = 0.3f;
    static constexpr float Size = 0.015f;

    RMEntityHarvestParticlesType(VX5App* application, VX5ConfigNode* node);

    // A new RMEntityHarvestParticles of this type; null when memory runs out.
    VX5EntityBase* CreateEntity() override;
    // One piece of chaff from the emitter at position (draws w1 to w4 and u5).
    void EmitChaff(const VX5Vector3D& position);
    bool UpdateParticle(VX5Particle& particle, float dt) override;
};
