// VX5Vector3D: 3-D float vector arithmetic.
#include "vx5/types/VX5Vector3D.h"

#include <cmath>

namespace
{
// Squaring in float gives the same value as a power of 2.0 in double rounded back to float.
float Square(float d)
{
    return d * d;
}
} // namespace

void VX5Vector3D::Set(float x_, float y_, float z_)
{
    x = x_;
    y = y_;
    z = z_;
}

void VX5Vector3D::Add(float dx, float dy, float dz)
{
    x += dx;
    y += dy;
    z += dz;
}

VX5Vector3D VX5Vector3D::Offset(float dx, float dy, float dz) const
{
    return VX5Vector3D(x + dx, y + dy, z + dz);
}

VX5Vector3D VX5Vector3D::Minus(float dx, float dy, float dz) const
{
    return VX5Vector3D(x - dx, y - dy, z - dz);
}

VX5Vector3D VX5Vector3D::operator*(float s) const
{
    return VX5Vector3D(x * s, y * s, z * s);
}

VX5Vector3D& VX5Vector3D::operator+=(const VX5Vector3D& b)
{
    // Add takes its amounts by value, so v += v doubles each component.
    Add(b.x, b.y, b.z);
    return *this;
}

VX5Vector3D& VX5Vector3D::operator-=(const VX5Vector3D& b)
{
    // Each line reads only the component it is about to change, so v -= v gives zeros even though
    // b is then this same vector.
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
}

float VX5Vector3D::Length() const
{
    // Float addition is not associative, so another order of the terms could change the last bit
    // of the result; Dot and DistanceSquared add in the same order.
    return std::sqrt(y * y + x * x + z * z);
}

void VX5Vector3D::Normalize()
{
    // The length is taken once, before x changes; (0, 3, 4) has length 5 and becomes (0, 0.6,
    // 0.8).
    const float length = Length();
    x /= length;
    y /= length;
    z /= length;
}

float VX5Vector3D::Dot(const VX5Vector3D& b) const
{
    return y * b.y + x * b.x + z * b.z;
}

void VX5Vector3D::Cross(VX5Vector3D& result, const VX5Vector3D& a, const VX5Vector3D& b)
{
    // All three components are worked out before Set writes any, because result may be the same
    // object as a or b. (1, 0, 0) × (0, 1, 0) gives (0, 0, 1).
    const float cx = a.y * b.z - a.z * b.y;
    const float cy = a.z * b.x - a.x * b.z;
    const float cz = a.x * b.y - b.x * a.y;
    result.Set(cx, cy, cz);
}

float VX5Vector3D::Distance(const VX5Vector3D& a, const VX5Vector3D& b)
{
    return std::sqrt(DistanceSquared(a, b));
}

float VX5Vector3D::DistanceSquared(const VX5Vector3D& a, const VX5Vector3D& b)
{
    // For (1, 2, 3) and (4, 6, 3) this is 16 + 9 + 0 = 25, from which Distance gets 5.
    return Square(a.y - b.y) + Square(a.x - b.x) + Square(a.z - b.z);
}

VX5Vector3D operator+(const VX5Vector3D& a, const VX5Vector3D& b)
{
    return VX5Vector3D(a.x + b.x, a.y + b.y, a.z + b.z);
}

VX5Vector3D operator-(const VX5Vector3D& a, const VX5Vector3D& b)
{
    return VX5Vector3D(a.x - b.x, a.y - b.y, a.z - b.z);
}

bool operator==(const VX5Vector3D& a, const VX5Vector3D& b)
{
    // The comparison is exact, without a tolerance, though 0 and -0 count as equal.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool operator!=(const VX5Vector3D& a, const VX5Vector3D& b)
{
    return a.x != b.x || a.y != b.y || a.z != b.z;
}
