// VX5Vector: the turn towards a target and the text form (the arithmetic is inline in the header).
#include "vx5/types/VX5Vector.h"

#include "vx5/types/VX5LexicalCast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

VX5Vector VX5VectorFromString(const std::string& text)
{
    VX5Vector v;
    if (std::sscanf(text.c_str(), "%f, %f", &v.x, &v.y) != 2)
        throw VX5BadLexicalCast();
    return v;
}
