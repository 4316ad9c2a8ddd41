// RMEntitySplinterParticlesType: the splinter kind: the burst of a missile's hit, flying back against
// the hit and out sideways, growing and falling to the ground.
#pragma once

#include "game/scene/RMEntityParticleBaseType.h"

/*
 Keys after the base keys: "gravity" (-0.8). The missiles find the type by its own class id "SPLN"
 (it answers "SPLN", "PSYS", "MESH" and "UNKN", not "PRTB") and spawn one burst of BurstSize
 splinters per hit. A splinter's progress is its growth, 0 to 1 over 0.3 s; it is gone once it is
 at height 0 or below. Makes no emitters.
*/
class RMEntitySplinterParticlesType : public RMEntityParticleBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("SPLN");
    static constexpr uint32_t BurstSize = 100;
    static constexpr float LaunchOffset = 0.25f;
    static constexpr float SidewaysSpeed = 0.2f;
    static constexpr float ForwardSpeed = -0.3f;
    static constexpr float Size = 0.06f;
    static constexpr float GrowthSeconds = 0.3f;

    RMEntitySplinterParticlesType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
    // Refuses: "Splinter particle entity not defined.".
    VX5EntityBase* CreateEntity() override;
    // One burst at the hit: V1 = (-d.z, 0, d.x), V2 = d x V1 (neither normalised), then BurstSize
    // splinters.
    void SpawnSplinters(const VX5Vector3D& position, const VX5Vector3D& direction);
    // One splinter from position + d x 0.25 x 0.75: forward -0.3 (1 + 0.5 w1) along d, sideways
    // 0.2 (1 + 0.5 w2) along V1 a + V2 b with (a, b) = (w3, w4) normalised; size 0.06, alpha 1.
    void SpawnSplinter(const VX5Vector3D& position, const VX5Vector3D& direction, const VX5Vector3D& v2,
                       const VX5Vector3D& v1);
    bool UpdateParticle(VX5Particle& particle, float dt) override;

    float GetGravity() const { return m_gravity; }

private:
    float m_gravity = -0.8f;
};
