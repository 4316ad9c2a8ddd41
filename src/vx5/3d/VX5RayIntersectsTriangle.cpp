// VX5RayIntersectsTriangle: the barycentric line/triangle test.
#include "vx5/3d/VX5RayIntersectsTriangle.h"

// Finds the crossing's barycentric weights still multiplied by the determinant, so that misses are
// rejected without a division; only a caller that wants the hit point pays for one, and hit stays
// untouched on a miss.
bool VX5RayIntersectsTriangle(const VX5Vector3D& origin, const VX5Vector3D& direction, const VX5Vector3D& p0,
                              const VX5Vector3D& p1, const VX5Vector3D& p2, VX5Vector3D* hit)
{
    const VX5Vector3D e1 = p1 - p0;
    const VX5Vector3D e2 = p2 - p0;
    VX5Vector3D q;
    VX5Vector3D::Cross(q, direction, e2);
    float det = e1.Dot(q);
    VX5Vector3D t;
    if (det > 0.0f)
        t = origin - p0;
    else
    {
        // Turning t round together with det flips u and v as well, so the same range tests serve
        // both faces.
        t = p0 - origin;
        det = -det;
    }
    if (det < 0.0001f)
        return false;
    float u = t.Dot(q);
    if (u < 0.0f || u > det)
        return false;
    VX5Vector3D r;
    VX5Vector3D::Cross(r, t, e1);
    float v = direction.Dot(r);
    if (v < 0.0f || u + v > det)
        return false;
    if (hit != nullptr)
    {
        const float inverse = 1.0f / det;
        u *= inverse;
        v *= inverse;
        *hit = p1 * u + p2 * v + p0 * (1.0f - u - v);
    }
    return true;
}
