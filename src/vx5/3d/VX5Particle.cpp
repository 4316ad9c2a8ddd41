// VX5Particle: a record from its values.
#include "vx5/3d/VX5Particle.h"

// Flattens the position, velocity and colour into the record's separate floats, taking each value
// as given, without clamping or scaling.
VX5Particle::VX5Particle(const VX5Vector3D& position, const VX5Vector3D& velocity, float size_,
                         const VX5Colour& colour, float frame_)
    : x(position.x), y(position.y), z(position.z), vx(velocity.x), vy(velocity.y), vz(velocity.z), size(size_),
      frame(frame_), r(colour.r), g(colour.g), b(colour.b), a(colour.a)
{
}
