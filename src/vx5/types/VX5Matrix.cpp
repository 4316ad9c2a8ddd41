// VX5Matrix: the matrix and vector operations.
#include "vx5/types/VX5Matrix.h"

#include <cmath>

// Builds, combines and applies 4 by 4 float matrices for left-handed 3-D views. Points and planes
// are row vectors multiplied from the left, so a translation sits in the fourth row and in
// Multiply(a, b) the effect of a comes first. Most builders set only some entries and rely on the
// default-constructed matrix for the others. ProjectArray joins the parts: it multiplies world,
// view and projection into one matrix, sends each point through TransformCoord and maps the result
// to the viewport.
VX5Matrix VX5Matrix::Transpose(const VX5Matrix& a)
{
    VX5Matrix result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.m[r][c] = a.m[c][r];
    return result;
}

VX5Matrix VX5Matrix::Multiply(const VX5Matrix& a, const VX5Matrix& b)
{
    // The product is built in a separate matrix, so a and b may be the same object.
    VX5Matrix result;
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[r][k] * b.m[k][c];
            result.m[r][c] = sum;
        }
    }
    return result;
}

// fieldOfView is the full vertical angle in radians. Depth runs from 0 at nearZ to 1 at farZ after
// the division by w: with nearZ 1 and farZ 101 the factors are 1.01 and -1.01, so z = 101 gives
// 101 / 101 = 1. The two distances must differ.
VX5Matrix VX5Matrix::PerspectiveFovLH(float fieldOfView, float aspectRatio, float nearZ, float farZ)
{
    const float yScale = 1.0f / std::tan(fieldOfView / 2.0f);
    VX5Matrix result;
    result.m[0][0] = yScale / aspectRatio;
    result.m[1][1] = yScale;
    result.m[2][2] = farZ / (farZ - nearZ);
    // Copies the view depth into w, which makes TransformCoord's division shrink distant points;
    // the zero in m[3][3] keeps w equal to that depth.
    result.m[2][3] = 1.0f;
    result.m[3][2] = -nearZ * farZ / (farZ - nearZ);
    result.m[3][3] = 0.0f;
    return result;
}

// Maps the box to -1..1 in x and y and to 0..1 in depth. With left 0 and right 800, x is scaled by
// 0.0025 and shifted by -1, so 800 lands on 1. Opposite bounds must differ, as their differences
// are divisors.
VX5Matrix VX5Matrix::OrthoOffCenterLH(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    VX5Matrix result;
    result.m[0][0] = 2.0f / (right - left);
    result.m[1][1] = 2.0f / (top - bottom);
    result.m[2][2] = 1.0f / (farZ - nearZ);
    result.m[3][0] = (left + right) / (left - right);
    result.m[3][1] = (top + bottom) / (bottom - top);
    result.m[3][2] = nearZ / (nearZ - farZ);
    return result;
}

VX5Matrix VX5Matrix::Reflect(const VX5Vector4& plane)
{
    const float length = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
    // The offset w is scaled along with the normal, so the plane itself stays the same. A zero
    // normal gives scale 0, and the loop then writes no reflection.
    const float scale = length > 0.0f ? 1.0f / length : 0.0f;
    const float p[4] = {plane.x * scale, plane.y * scale, plane.z * scale, plane.w * scale};
    VX5Matrix result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            result.m[r][c] = (r == c ? 1.0f : 0.0f) - 2.0f * p[r] * p[c];
    return result;
}

VX5Matrix VX5Matrix::LookAtLH(const VX5Vector3D& eye, const VX5Vector3D& target, const VX5Vector3D& up)
{
    const VX5Vector3D f = Normalize(target - eye);
    VX5Vector3D r;
    // up must not be parallel to the viewing direction, or this cross product has no direction to
    // normalize.
    VX5Vector3D::Cross(r, up, f);
    r = Normalize(r);
    VX5Vector3D u;
    // f and r are perpendicular unit vectors, so u already has length 1.
    VX5Vector3D::Cross(u, f, r);
    VX5Matrix result;
    const VX5Vector3D* axes[3] = {&r, &u, &f};
    for (int c = 0; c < 3; ++c)
    {
        // The camera axes form the columns, so a row vector times this matrix yields its dot
        // product with each axis; the fourth row moves eye to the origin.
        result.m[0][c] = axes[c]->x;
        result.m[1][c] = axes[c]->y;
        result.m[2][c] = axes[c]->z;
        result.m[3][c] = -axes[c]->Dot(eye);
    }
    return result;
}

// Takes the angle in radians and an axis of any non-zero length. For the axis (0, 1, 0) the
// entries reduce to those of RotationY.
VX5Matrix VX5Matrix::RotationAxis(const VX5Vector3D& axis, float angle)
{
    const VX5Vector3D v = Normalize(axis);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    VX5Matrix result;
    result.m[0][0] = t * v.x * v.x + c;
    result.m[0][1] = t * v.x * v.y + s * v.z;
    result.m[0][2] = t * v.x * v.z - s * v.y;
    result.m[1][0] = t * v.x * v.y - s * v.z;
    result.m[1][1] = t * v.y * v.y + c;
    result.m[1][2] = t * v.y * v.z + s * v.x;
    result.m[2][0] = t * v.x * v.z + s * v.y;
    result.m[2][1] = t * v.y * v.z - s * v.x;
    result.m[2][2] = t * v.z * v.z + c;
    return result;
}

// A positive angle turns the third axis towards the first: at a quarter turn (0, 0, 1) becomes (1,
// 0, 0).
VX5Matrix VX5Matrix::RotationY(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    VX5Matrix result;
    result.m[0][0] = c;
    result.m[0][2] = -s;
    result.m[2][0] = s;
    result.m[2][2] = c;
    return result;
}

VX5Matrix VX5Matrix::RotationYawPitchRoll(float yaw, float pitch, float roll)
{
    const float cp = std::cos(pitch);
    const float sp = std::sin(pitch);
    const float cr = std::cos(roll);
    const float sr = std::sin(roll);
    VX5Matrix aboutX;
    aboutX.m[1][1] = cp;
    aboutX.m[1][2] = sp;
    aboutX.m[2][1] = -sp;
    aboutX.m[2][2] = cp;
    VX5Matrix aboutZ;
    aboutZ.m[0][0] = cr;
    aboutZ.m[0][1] = sr;
    aboutZ.m[1][0] = -sr;
    aboutZ.m[1][1] = cr;
    // Row vectors meet the leftmost factor first, so roll is applied, then pitch, then yaw;
    // another order gives another orientation.
    return Multiply(Multiply(aboutZ, aboutX), RotationY(yaw));
}

VX5Matrix VX5Matrix::Scaling(float x, float y, float z)
{
    VX5Matrix result;
    result.m[0][0] = x;
    result.m[1][1] = y;
    result.m[2][2] = z;
    return result;
}

VX5Matrix VX5Matrix::Translation(float x, float y, float z)
{
    VX5Matrix result;
    result.m[3][0] = x;
    result.m[3][1] = y;
    result.m[3][2] = z;
    return result;
}

namespace
{
// The determinant of the 3 by 3 minor that leaves out row skipRow and column skipColumn.
float Minor(const VX5Matrix& a, int skipRow, int skipColumn)
{
    int rows[3];
    int columns[3];
    // Collects the three indices that remain on each side; skipRow 1, for example, gives rows 0, 2
    // and 3.
    for (int i = 0, r = 0, c = 0; i < 4; ++i)
    {
        if (i != skipRow)
            rows[r++] = i;
        if (i != skipColumn)
            columns[c++] = i;
    }
    const auto e = [&](int r, int c) { return a.m[rows[r]][columns[c]]; };
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
           e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}
} // namespace

// Divides the transposed cofactors by the determinant. On false, result is left untouched.
// Everything is computed from a before result is written, so both may be the same matrix.
bool VX5Matrix::Inverse(VX5Matrix& result, const VX5Matrix& a)
{
    float cofactors[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            cofactors[r][c] = ((r + c) % 2 == 0 ? 1.0f : -1.0f) * Minor(a, r, c);
    // Expands along the first row, reusing its cofactors.
    float determinant = 0.0f;
    for (int c = 0; c < 4; ++c)
        determinant += a.m[0][c] * cofactors[0][c];
    // Only an exact zero or a non-finite determinant is rejected; a tiny one still goes through.
    if (determinant == 0.0f || !std::isfinite(determinant))
        return false;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.m[r][c] = cofactors[c][r] / determinant;
    return true;
}

VX5Vector3D VX5Matrix::TransformCoord(const VX5Vector3D& v, const VX5Matrix& a)
{
    float out[4];
    for (int c = 0; c < 4; ++c)
        out[c] = v.x * a.m[0][c] + v.y * a.m[1][c] + v.z * a.m[2][c] + a.m[3][c];
    // Dividing by w completes a perspective projection and changes nothing when w is 1. w must not
    // be zero, as it would be for a point at view depth 0 under PerspectiveFovLH.
    return VX5Vector3D(out[0] / out[3], out[1] / out[3], out[2] / out[3]);
}

VX5Vector3D VX5Matrix::Normalize(const VX5Vector3D& v)
{
    const float length = v.Length();
    // Avoids dividing zero by zero.
    if (length == 0.0f)
        return VX5Vector3D();
    return VX5Vector3D(v.x / length, v.y / length, v.z / length);
}

VX5Vector4 VX5Matrix::PlaneFromPointNormal(const VX5Vector3D& point, const VX5Vector3D& normal)
{
    // The fourth component makes the plane equation zero at point: (0, 2, 0) with normal (0, 1, 0)
    // gives -2. The normal keeps its length.
    return VX5Vector4{normal.x, normal.y, normal.z, -point.Dot(normal)};
}

// For a plane to follow points moved by a matrix, a has to be the transpose of that matrix's
// inverse.
VX5Vector4 VX5Matrix::TransformPlane(const VX5Vector4& plane, const VX5Matrix& a)
{
    const float p[4] = {plane.x, plane.y, plane.z, plane.w};
    float out[4] = {};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out[c] += p[r] * a.m[r][c];
    return VX5Vector4{out[0], out[1], out[2], out[3]};
}

void VX5Matrix::ProjectArray(VX5Vector3D* out, const VX5Vector3D* in, size_t count, const Viewport& viewport,
                             const VX5Matrix& projection, const VX5Matrix& view, const VX5Matrix& world)
{
    const VX5Matrix transform = Multiply(Multiply(world, view), projection);
    for (size_t i = 0; i < count; ++i)
    {
        const VX5Vector3D clip = TransformCoord(in[i], transform);
        // y is flipped because clip space points up and viewport rows run down: with height 600
        // and offset 0, clip.y 0.5 gives 150. Each point is read before its slot is written, so
        // out may be the same array as in.
        out[i] = VX5Vector3D(viewport.x + (1.0f + clip.x) * viewport.width * 0.5f,
                             viewport.y + (1.0f - clip.y) * viewport.height * 0.5f,
                             viewport.minZ + clip.z * (viewport.maxZ - viewport.minZ));
    }
}
