// VX5TerrainEngine: picking the ground under a world ray, by the patches' triangles and by a cell walk.
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
// The height every pick comes down to: rays end there, and no hit lies below it.
constexpr float GroundFloor = 0.2f;

// Where the ray reaches height 0.2: origin + direction·|(origin.y - 0.2) / direction.y|.
VX5Vector3D FloorPoint(const VX5Vector3D& origin, const VX5Vector3D& direction)
{
    return origin + direction * std::fabs((origin.y - GroundFloor) / direction.y);
}
} // namespace

float VX5TerrainEngine::WalkLimit(const VX5Vector3D& start, const VX5Vector3D& unit) const
{
    if (m_patches.empty())
        return 0.0f;
    // Past the farthest corner of the patches' extent (plus one step) the walk is beside the
    // map for good: a ray that comes down far away would otherwise take that many steps.
    const float u0 = static_cast<float>(m_minPatchX) * GetPatchSizeU();
    const float u1 = static_cast<float>(m_maxPatchX + 1) * GetPatchSizeU();
    const float v0 = static_cast<float>(m_minPatchY) * GetPatchSizeV();
    const float v1 = static_cast<float>(m_maxPatchY + 1) * GetPatchSizeV();
    const float du = std::max(std::fabs(start.x - u0), std::fabs(start.x - u1));
    const float dv = std::max(std::fabs(start.z - v0), std::fabs(start.z - v1));
    const float reach = std::sqrt(du * du + dv * dv) + m_grid.spacing;
    const float across = std::sqrt(unit.x * unit.x + unit.z * unit.z);
    return across > 0.0f ? reach / across : std::numeric_limits<float>::infinity();
}

bool VX5TerrainEngine::IntersectRay(const VX5Vector3D& origin, const VX5Vector3D& direction, VX5Vector3D& hit) const
{
    // A horizontal ray never reaches the floor height, and the walk below would never end.
    if (direction.y == 0.0f)
        return false;
    const VX5Vector3D end = FloorPoint(origin, direction);
    // Walked in (u, height, v) = (z, y, x).
    VX5Vector3D p(origin.z, origin.y, origin.x);
    const VX5Vector3D q(end.z, end.y, end.x);
    // In double: a ray that comes down very far away would overflow the squares in float.
    const double dx = static_cast<double>(q.x) - p.x;
    const double dy = static_cast<double>(q.y) - p.y;
    const double dz = static_cast<double>(q.z) - p.z;
    const double whole = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!std::isfinite(whole))
        return false;
    const VX5Vector3D d = whole > 0.0 ? VX5Vector3D(static_cast<float>(dx / whole), static_cast<float>(dy / whole),
                                                    static_cast<float>(dz / whole))
                                      : VX5Vector3D();
    const float length = static_cast<float>(whole);
    const VX5Vector3D floorHit(end.z, end.x, end.y);
    const float walked = std::min(length, WalkLimit(p, d));
    const VX5Vector3D step = d * m_grid.spacing;
    bool looked = false;
    uint32_t lastX = 0;
    uint32_t lastY = 0;
    for (float distance = 0.0f; distance < walked; distance += m_grid.spacing)
    {
        const uint32_t i = static_cast<uint32_t>(static_cast<int32_t>(p.x / m_grid.spacing));
        const uint32_t j = static_cast<uint32_t>(static_cast<int32_t>(p.z / m_grid.spacing));
        const uint32_t px = i / (m_grid.width - 1);
        const uint32_t py = j / (m_grid.height - 1);
        if (!looked || px != lastX || py != lastY)
        {
            looked = true;
            lastX = px;
            lastY = py;
            const VX5EntityTerrainPatch* patch = GetPatch(px, py);
            VX5Vector3D patchHit;
            if (patch != nullptr && patch->IntersectRay(origin, direction, patchHit))
            {
                hit = patchHit.z < end.y ? floorHit : patchHit;
                return true;
            }
        }
        p += step;
    }
    hit = floorHit;
    return true;
}

void VX5TerrainEngine::IntersectRayCoarse(const VX5Vector3D& origin, const VX5Vector3D& direction, float& u,
                                          float& v) const
{
    if (direction.y == 0.0f)
    {
        u = 0.0f;
        v = 0.0f;
        return;
    }
    const VX5Vector3D end = FloorPoint(origin, direction);
    const int32_t au = static_cast<int32_t>(origin.z / m_grid.spacing);
    const int32_t av = static_cast<int32_t>(origin.x / m_grid.spacing);
    const int32_t bu = static_cast<int32_t>(end.z / m_grid.spacing);
    const int32_t bv = static_cast<int32_t>(end.x / m_grid.spacing);
    const float ru = std::fmod(end.z, m_grid.spacing);
    const float rv = std::fmod(end.x, m_grid.spacing);
    const int32_t n = std::max(std::abs(bu - au), std::abs(bv - av));
    const int32_t stepU = (bu - au) * 256 / std::max(1, n);
    const int32_t stepV = (bv - av) * 256 / std::max(1, n);
    // 8.8 fixed point cell positions.
    int32_t cellU = au * 256;
    int32_t cellV = av * 256;
    float height = origin.y;
    const float drop = origin.y / static_cast<float>(std::max(1, n));
    for (int32_t k = 0; k < n; ++k)
    {
        cellU += stepU;
        cellV += stepV;
        height -= drop;
        const uint32_t i = static_cast<uint32_t>(cellU >> 8);
        const uint32_t j = static_cast<uint32_t>(cellV >> 8);
        const uint32_t px = i / (m_grid.width - 1);
        const uint32_t py = j / (m_grid.height - 1);
        const uint32_t cx = i % (m_grid.width - 1);
        const uint32_t cy = j % (m_grid.height - 1);
        const VX5EntityTerrainPatch* patch = GetPatch(px, py);
        if (patch == nullptr)
            break;
        const int32_t sample = std::max(patch->GetType()->GetHeightSample(cx, cy), 6);
        if (static_cast<float>(static_cast<int32_t>(height)) < static_cast<float>(sample) * m_grid.heightScale)
        {
            u = static_cast<float>((m_grid.width - 1) * px + cx) * m_grid.spacing + ru;
            v = static_cast<float>((m_grid.height - 1) * py + cy) * m_grid.spacing + rv;
            return;
        }
    }
    u = end.z;
    v = end.x;
}
