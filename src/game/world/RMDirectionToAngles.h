// DirectionToAngles: the upward light direction the world's shaders use, from the day's light direction.
#pragma once

#include "vx5/types/VX5Vector3D.h"

// Takes the direction apart into a heading and a pitch in degrees, triples the pitch and holds it
// to 35 .. 85 degrees, and answers the unit vector (cos heading, sin pitch, sin heading)
// normalised, all in single precision. A direction steeper than 45 degrees counts as straight up
// or down (pitch held to 85 or 35), and a direction without length gives heading 0 and pitch 35.
VX5Vector3D DirectionToAngles(const VX5Vector3D& direction);
