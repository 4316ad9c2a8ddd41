// VX5Vector: 2-D float vector arithmetic and its text form.
#include "vx5/types/VX5Vector.h"

#include "vx5/types/VX5LexicalCast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

bool VX5Vector::IsUnitLength() const
{
    const float squared = LengthSquared();
    return squared >= 0.98f && squared <= 1.02f;
}

float VX5Vector::CosAngle(const VX5Vector& b) const
{
    const float squared = b.LengthSquared();
    if (squared == 0.0f)
        return 0.0f;
    return Dot(b) / std::sqrt(squared);
}

void VX5Vector::Rotate(const VX5Vector& target, float maxAngle)
{
    // The path code's own single-precision 2π.
    constexpr float FullTurn = 6.283180236816406f;
    const float a = std::atan2(y, x);
    float b = std::atan2(target.y, target.x);
    const float cross = x * target.y - target.x * y;
    float angle = 0.0f;
    if (cross < 0.0f)
    {
        if (a < b)
            b -= FullTurn;
        angle = std::max(a - maxAngle, b);
    }
    else
    {
        if (a > b)
            b += FullTurn;
        angle = std::min(a + maxAngle, b);
    }
    x = std::cos(angle);
    y = std::sin(angle);
}

void VX5Vector::Normalize()
{
    const float length = Length();
    if (length == 0.0f)
        return;
    x /= length;
    y /= length;
}

VX5Vector VX5Vector::Normalized() const
{
    const float length = Length();
    return VX5Vector(x / length, y / length);
}

VX5Vector VX5Vector::DirectionTo(const VX5Vector& from, const VX5Vector& to, float* distance)
{
    const float d = Distance(from, to);
    if (distance != nullptr)
        *distance = d;
    if (d > 0.0f)
        return VX5Vector((to.x - from.x) / d, (to.y - from.y) / d);
    return VX5Vector();
}

VX5Vector operator/(const VX5Vector& a, const VX5Vector& b)
{
    return VX5Vector(a.x / b.x, a.y / b.y);
}

bool operator==(const VX5Vector& a, const VX5Vector& b)
{
    return a.x == b.x && a.y == b.y;
}

bool operator!=(const VX5Vector& a, const VX5Vector& b)
{
    return a.x != b.x || a.y != b.y;
}

VX5Vector VX5VectorFromString(const std::string& text)
{
    VX5Vector v;
    if (std::sscanf(text.c_str(), "%f, %f", &v.x, &v.y) != 2)
        throw VX5BadLexicalCast();
    return v;
}
