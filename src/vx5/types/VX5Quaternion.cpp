// VX5Quaternion: the spherical blend and the rotation matrix.
#include "vx5/types/VX5Quaternion.h"

#include <cmath>

VX5Quaternion VX5Quaternion::Slerp(const VX5Quaternion& a, const VX5Quaternion& b, float t)
{
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation: blend towards whichever of them is nearer.
    float sign = 1.0f;
    if (dot < 0.0f)
    {
        sign = -1.0f;
        // With the sign flipped the dot is never negative, so the angle taken below is at most 90
        // degrees.
        dot = -dot;
    }
    float fromA = 1.0f - t;
    float toB = t;
    // Near-equal inputs keep the linear weights, because the sine would approach zero as a
    // divisor. A dot that rounds above 1 also stays here, out of acos's domain.
    if (1.0f - dot > 0.001f)
    {
        const float theta = std::acos(dot);
        const float sine = std::sin(theta);
        // At 90 degrees and t = 0.5 both weights are about 0.707, which keeps unit inputs at unit
        // length.
        fromA = std::sin(theta * (1.0f - t)) / sine;
        toB = std::sin(theta * t) / sine;
    }
    toB *= sign;
    return VX5Quaternion{fromA * a.x + toB * b.x, fromA * a.y + toB * b.y, fromA * a.z + toB * b.z,
                         fromA * a.w + toB * b.w};
}

VX5Matrix VX5Quaternion::RotationMatrix(const VX5Quaternion& q)
{
    VX5Matrix m;
    m.m[0][0] = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    // For z = w = 0.7071 this is 1 and m[0][0] is 0, so the x axis turns onto +y.
    m.m[0][1] = 2.0f * (q.x * q.y + q.z * q.w);
    m.m[0][2] = 2.0f * (q.x * q.z - q.y * q.w);
    m.m[1][0] = 2.0f * (q.x * q.y - q.z * q.w);
    m.m[1][1] = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    m.m[1][2] = 2.0f * (q.y * q.z + q.x * q.w);
    m.m[2][0] = 2.0f * (q.x * q.z + q.y * q.w);
    m.m[2][1] = 2.0f * (q.y * q.z - q.x * q.w);
    m.m[2][2] = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    return m;
}
