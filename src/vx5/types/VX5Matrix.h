// VX5Matrix: the engine's 4 by 4 float matrix and the matrix and vector operations the
// renderer's CPU side uses.
#pragma once

#include "vx5/types/VX5Vector3D.h"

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
    // The left-handed view of an eye at eye looking at target with the given up vector.
    static VX5Matrix LookAtLH(const VX5Vector3D& eye, const VX5Vector3D& target, const VX5Vector3D& up);
    // Rotation by angle radians about axis (normalised here), clockwise looking along the axis
    // towards the origin in a left-handed space.
    static VX5Matrix RotationAxis(const VX5Vector3D& axis, float angle);
    // Rotation by angle radians about the y axis, the same as RotationAxis((0, 1, 0), angle).
    static VX5Matrix RotationY(float angle);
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
};
