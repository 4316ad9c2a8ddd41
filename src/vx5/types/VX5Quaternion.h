// VX5Quaternion: a rotation as a quaternion (x, y, z, w), its spherical blend and its rotation matrix.
#pragma once

#include "vx5/types/VX5Matrix.h"

// Four floats, the vector part first. Nothing here normalises: a quaternion that is not of unit
// length gives a matrix that scales as well as rotates, as the skeleton data expects.
struct VX5Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // From a to b by t (0 gives a, 1 gives b) along the shorter arc; quaternions closer than a
    // thousandth of the unit dot product are blended linearly.
    static VX5Quaternion Slerp(const VX5Quaternion& a, const VX5Quaternion& b, float t);
    // The row-vector rotation matrix of q (no translation).
    static VX5Matrix RotationMatrix(const VX5Quaternion& q);
};
