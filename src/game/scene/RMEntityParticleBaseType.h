// RMEntityParticleBaseType: the base of the game's particle types: the particles handed to a type by the game's effects.
#pragma once

#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstddef>
#include <deque>

/*
 Adds to the engine's particle system type, which reads the particle keys of its definition, the
 particles that the game's effects (ripples and wakes of units) hand to the type itself rather
 than to an emitter: each is kept with its position and velocity in the particle layer's order
 (map y, height, map x) until the world scene takes them. At most MaxEmissions wait; the oldest
 go first. Main thread only.
*/
class RMEntityParticleBaseType : public VX5EntityParticleSystemType
{
public:
    // Particles stand this far above the ground.
    static constexpr float GroundOffset = 0.12f;
    static constexpr size_t MaxEmissions = 1024;

    struct Emission
    {
        VX5Vector3D position;
        VX5Vector3D velocity;
    };

    RMEntityParticleBaseType(VX5App* application, VX5ConfigNode* node);

    // One particle at the map point, GroundOffset above the height, with the velocity given in
    // the particle layer's order.
    void EmitAt(const VX5Vector& point, float height, const VX5Vector3D& velocity);
    const std::deque<Emission>& GetEmissions() const { return m_emissions; }
    void ClearEmissions() { m_emissions.clear(); }

private:
    std::deque<Emission> m_emissions;
};
