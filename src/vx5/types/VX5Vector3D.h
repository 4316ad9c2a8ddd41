// VX5Vector3D: the engine's 3-D float vector (heights, camera and sound positions).
#pragma once

// Three single-precision floats. Every sum of squares is added in the order y, x, z, and each
// step rounds to float. Normalize does not test for zero: a zero vector gives non-finite values.
struct VX5Vector3D
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    VX5Vector3D() = default;
    VX5Vector3D(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    void Set(float x_, float y_, float z_);
    // Adds to the components in place.
    void Add(float dx, float dy, float dz);
    // This vector plus (dx, dy, dz).
    VX5Vector3D Offset(float dx, float dy, float dz) const;
    // This vector minus (dx, dy, dz).
    VX5Vector3D Minus(float dx, float dy, float dz) const;
    VX5Vector3D operator*(float s) const;
    VX5Vector3D& operator+=(const VX5Vector3D& b);
    VX5Vector3D& operator-=(const VX5Vector3D& b);

    // sqrt(y·y + x·x + z·z).
    float Length() const;
    // Divides by the length, with no test for zero.
    void Normalize();
    // y·b.y + x·b.x + z·b.z.
    float Dot(const VX5Vector3D& b) const;

    // result = a × b; result may be a or b.
    static void Cross(VX5Vector3D& result, const VX5Vector3D& a, const VX5Vector3D& b);
    // sqrt((a.y − b.y)² + (a.x − b.x)² + (a.z − b.z)²).
    static float Distance(const VX5Vector3D& a, const VX5Vector3D& b);
    // The same sum without the square root.
    static float DistanceSquared(const VX5Vector3D& a, const VX5Vector3D& b);
};

VX5Vector3D operator+(const VX5Vector3D& a, const VX5Vector3D& b);
VX5Vector3D operator-(const VX5Vector3D& a, const VX5Vector3D& b);
// All three components equal; a NaN component makes two vectors unequal.
bool operator==(const VX5Vector3D& a, const VX5Vector3D& b);
bool operator!=(const VX5Vector3D& a, const VX5Vector3D& b);
