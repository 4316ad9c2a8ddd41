// VX5Particle: one particle of a particle system: where it is, how it moves, its size, frame and colour.
#pragma once

#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5Vector3D.h"

/*
 A plain record of twelve floats: position and velocity (world units, per second), size (half
 the edge of its quad), the animation frame and the colour (each component 0 to 1). Emitters make
 them and hand them to their particle system type, which owns them from then on.
*/
struct VX5Particle
{
    VX5Particle() = default;
    VX5Particle(const VX5Vector3D& position, const VX5Vector3D& velocity, float size, const VX5Colour& colour,
                float frame);

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float vz = 0.0f;
    float size = 0.0f;
    float frame = 0.0f;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};
