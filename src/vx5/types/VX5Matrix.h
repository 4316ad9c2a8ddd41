// VX5Matrix: the engine's 4 by 4 float matrix and the matrix and vector operations the
// renderer's CPU side uses.
#pragma once

#include "vx5/types/VX5Vector3D.h"
#include "vx5/types/VX5Vector4.h"

#include <cstddef>

// Sixteen floats in row-major order, for row vectors multiplied on the left (v × M): the
// translation sits in the fourth row, and spaces are left-handed. m[r][c] is row r + 1,
// column c + 1 of the usual one-based element names.
struct VX5Matrix
{
    float m[4][4] = {{1.0f, 0.0f, 0.0f, 0.0f},
                     {0.0f, 1.0f, 0.0f, 0.0f},
                     {0.0f, 0.0f, 1.0f, 0.0f},
                     {0.0f, 0.0f, 0.0f, 1.0f}};

    static VX5Matrix Identity() { return VX5Matrix(); }

    // The rows of a as columns.
    static VX5Matrix Transpose(const VX5Matrix& a);
    // a × b: first a's transform, then b's.
    static VX5Matrix Multiply(const VX5Matrix& a, const VX5Matrix& b);
    // The left-handed perspective projection with depth 0 at near and 1 at far; the field of
    // view is vertical, in radians, and the aspect ratio is width / height.
    static VX5Matrix PerspectiveFovLH(float fieldOfView, float aspectRatio, float nearZ, float farZ);
    // The left-handed orthographic projection of the box from (left, bottom, nearZ) to (right,
    // top, farZ) onto x and y from -1 to 1 and depth 0 to 1.
    static VX5Matrix OrthoOffCenterLH(float left, float right, float bottom, float top, float nearZ, float farZ);
    // The mirror in the plane (a, b, c, d) (points with a x + b y + c z + d = 0), normalised here.
    static VX5Matrix Reflect(const VX5Vector4& plane);
    // The left-handed view of an eye at eye looking at target with the given up vector.
    static VX5Matrix LookAtLH(const VX5Vector3D& eye, const VX5Vector3D& target, const VX5Vector3D& up);
    // Rotation by angle radians about axis (normalised here), clockwise looking along the axis
    // towards the origin in a left-handed space.
    static VX5Matrix RotationAxis(const VX5Vector3D& axis, float angle);
    // Rotation by angle radians about the y axis, the same as RotationAxis((0, 1, 0), angle).
    static VX5Matrix RotationY(float angle);
    // Roll about z, then pitch about x, then yaw about y (row vectors: Rz x Rx x Ry).
    static VX5Matrix RotationYawPitchRoll(float yaw, float pitch, float roll);
    // Scaling by x, y and z along the axes.
    static VX5Matrix Scaling(float x, float y, float z);
    // Translation by (x, y, z): the identity with the offset in the fourth row.
    static VX5Matrix Translation(float x, float y, float z);
    // The inverse into result; false, with result untouched, when the matrix is singular.
    static bool Inverse(VX5Matrix& result, const VX5Matrix& a);

    // (v, 1) × a, divided by the resulting w.
    static VX5Vector3D TransformCoord(const VX5Vector3D& v, const VX5Matrix& a);
    // v divided by its length; a zero vector stays zero.
    static VX5Vector3D Normalize(const VX5Vector3D& v);

    // The plane (a, b, c, d) through point with the normal: (normal, -point . normal).
    static VX5Vector4 PlaneFromPointNormal(const VX5Vector3D& point, const VX5Vector3D& normal);
    // The plane as a row vector times a: to move a plane by a transform M, pass (M^-1)^T.
    static VX5Vector4 TransformPlane(const VX5Vector4& plane, const VX5Matrix& a);

    // The pixel rectangle and depth range points are projected into.
    struct Viewport
    {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        float minZ = 0.0f;
        float maxZ = 1.0f;
    };
    // Projects count points through world x view x projection into the viewport in one pass: x
    // and y in pixels (y downward from the viewport's top), z within its depth range.
    static void ProjectArray(VX5Vector3D* out, const VX5Vector3D* in, size_t count, const Viewport& viewport,
                             const VX5Matrix& projection, const VX5Matrix& view, const VX5Matrix& world);
};
