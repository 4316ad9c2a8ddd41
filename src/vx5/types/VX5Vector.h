// VX5Vector: the engine's 2-D float vector (map positions, directions, GUI sizes), and its text form.
#pragma once

#include <cmath>
#include <string>

// A point or direction of two single-precision floats. All arithmetic stays in float and rounds
// at every step, so results are the same on every machine. Normalize leaves a zero vector
// alone; Normalized and the divisions do not test for zero.
// The sprite and GUI code call it VX5Vector2; that name is the same type.
struct VX5Vector
{
    float x = 0.0f;
    float y = 0.0f;

    VX5Vector() = default;
    VX5Vector(float x_, float y_) : x(x_), y(y_) {}

    // Identity: the vector itself.
    VX5Vector operator+() const { return *this; }
    VX5Vector& operator+=(const VX5Vector& b)
    {
        x += b.x;
        y += b.y;
        return *this;
    }
    VX5Vector& operator-=(const VX5Vector& b)
    {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    // Both components multiplied by s.
    VX5Vector& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }

    float Length() const { return std::sqrt(LengthSquared()); }
    // x·x + y·y.
    float LengthSquared() const { return x * x + y * y; }
    // True when the squared length lies in [0.98, 1.02], both ends included.
    bool IsUnitLength() const
    {
        const float squared = LengthSquared();
        return squared >= 0.98f && squared <= 1.02f;
    }
    // x·b.x + y·b.y.
    float Dot(const VX5Vector& b) const { return x * b.x + y * b.y; }
    // Dot(b) ÷ |b|, or 0 when |b|² is exactly 0; this vector is taken to be of unit length.
    float CosAngle(const VX5Vector& b) const
    {
        const float squared = b.LengthSquared();
        if (squared == 0.0f)
            return 0.0f;
        return Dot(b) / std::sqrt(squared);
    }

    // Turns the vector towards the target by at most maxAngle (radians), the shorter way (a target
    // exactly opposite: counter-clockwise); the result is of unit length.
    void Rotate(const VX5Vector& target, float maxAngle);

    // Divides both components by the length; a vector of length exactly 0 is left unchanged.
    void Normalize()
    {
        const float length = Length();
        if (length == 0.0f)
            return;
        x /= length;
        y /= length;
    }
    // A copy divided by the length, without a test for zero.
    VX5Vector Normalized() const
    {
        const float length = Length();
        return VX5Vector(x / length, y / length);
    }

    static VX5Vector Subtract(const VX5Vector& a, const VX5Vector& b) { return VX5Vector(a.x - b.x, a.y - b.y); }
    // Squaring a float in double precision and rounding back gives the same float as one
    // single-precision multiplication, so these are also the "power of 2.0" forms.
    // sqrt((a.y − b.y)² + (a.x − b.x)²).
    static float Distance(const VX5Vector& a, const VX5Vector& b)
    {
        const float dy = a.y - b.y;
        const float dx = a.x - b.x;
        return std::sqrt(dy * dy + dx * dx);
    }
    // (a.x − b.x)² + (a.y − b.y)².
    static float DistanceSquared(const VX5Vector& a, const VX5Vector& b)
    {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return dx * dx + dy * dy;
    }
    // The unit direction from one point to another, or (0, 0) when the distance is not above 0
    // (equal points, or a NaN distance). The distance is stored in *distance when one is given.
    static VX5Vector DirectionTo(const VX5Vector& from, const VX5Vector& to, float* distance = nullptr)
    {
        const float d = Distance(from, to);
        if (distance != nullptr)
            *distance = d;
        if (d > 0.0f)
            return VX5Vector((to.x - from.x) / d, (to.y - from.y) / d);
        return VX5Vector();
    }
};

using VX5Vector2 = VX5Vector;

inline VX5Vector operator+(const VX5Vector& a, const VX5Vector& b)
{
    return VX5Vector(a.x + b.x, a.y + b.y);
}
inline VX5Vector operator-(const VX5Vector& a, const VX5Vector& b)
{
    return VX5Vector(a.x - b.x, a.y - b.y);
}
inline VX5Vector operator*(const VX5Vector& v, float s)
{
    return VX5Vector(v.x * s, v.y * s);
}
inline VX5Vector operator*(float s, const VX5Vector& v)
{
    return VX5Vector(v.x * s, v.y * s);
}
// Component-wise division.
inline VX5Vector operator/(const VX5Vector& a, const VX5Vector& b)
{
    return VX5Vector(a.x / b.x, a.y / b.y);
}
// Both components equal; a NaN component makes two vectors unequal.
inline bool operator==(const VX5Vector& a, const VX5Vector& b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const VX5Vector& a, const VX5Vector& b)
{
    return a.x != b.x || a.y != b.y;
}

// Reads "x, y" as scanf reads "%f, %f": the comma right after the first number, any blanks after
// it, text after the second number ignored. Anything else raises VX5BadLexicalCast.
VX5Vector VX5VectorFromString(const std::string& text);
