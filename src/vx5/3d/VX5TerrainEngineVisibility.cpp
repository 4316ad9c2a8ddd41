// VX5TerrainEngine: the choice of the visible patches from the camera's ground footprint, and the bounds
// of what was chosen.
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Matrix.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
// Where the camera ray through a corner of the view meets the ground.
struct Footprint
{
    // Corners go round the view, so consecutive points are the sides of the quadrilateral that
    // UpdateVisibility tests patches against.
    VX5Vector points[4];
    // Ground points of the two bottom corners. They widen the bounding box of the patch search but
    // are no vertices of the polygon.
    VX5Vector extraA;
    VX5Vector extraB;
};

// The ground point of the ray at t, as (u, v) = (z, x).
VX5Vector GroundPoint(const VX5Vector3D& o, const VX5Vector3D& d, float t)
{
    // Patches count their columns along world z and their rows along world x, so z comes first
    // here. Swapping the two would mirror the footprint against the patch grid.
    return VX5Vector(o.z + t * d.z, o.x + t * d.x);
}

Footprint GroundFootprint(const VX5Camera& camera)
{
    static const float corners[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    Footprint footprint;
    for (int k = 0; k < 4; ++k)
    {
        VX5Vector3D o;
        VX5Vector3D d;
        camera.ScreenToRay(corners[k][0], corners[k][1], o, d);
        // From height 100 with d.y = -0.5, a bottom ray is cut at the plane y = 8 after (100 - 8)
        // / 0.5 = 184 units, against 200 to the ground, which brings the near side of the polygon
        // closer to the camera. At height 8 or lower the distance is 0 and the point lies straight
        // below the ray's origin.
        if (k < 2)
        {
            footprint.points[k] = GroundPoint(o, d, std::fabs(o.y / d.y));
            continue;
        }
        // The bottom corners reach the plane y = 8, and add their points on the ground.
        footprint.points[k] = GroundPoint(o, d, std::fabs(std::max(0.0f, o.y - 8.0f) / d.y));
        (k == 2 ? footprint.extraA : footprint.extraB) = GroundPoint(o, d, std::fabs(o.y / d.y));
    }
    return footprint;
}
} // namespace

// Hides the old choice, picks at most MaxVisiblePatches patches near the footprint, and stores
// them in m_visible and m_visibleCount, from which GetVisibleBounds reads. With build set, chosen
// patches are also tessellated and dirty meshes rebuilt; without it the choice still changes, but
// m_triangleCount ends at 0. Returns false only when there is no camera, and then nothing has been
// touched.
bool VX5TerrainEngine::UpdateVisibility(bool build)
{
    if (m_camera == nullptr)
        return false;
    const Footprint footprint = GroundFootprint(*m_camera);
    VX5StaticPoly polygon(4);
    for (uint32_t k = 0; k < 4; ++k)
        polygon.SetPoint(k, footprint.points[k]);

    const float pu = GetPatchSizeU();
    const float pv = GetPatchSizeV();
    float minU = footprint.points[0].x;
    float maxU = minU;
    float minV = footprint.points[0].y;
    float maxV = minV;
    for (const VX5Vector& point : {footprint.points[1], footprint.points[2], footprint.points[3], footprint.extraA,
                                   footprint.extraB})
    {
        minU = std::min(minU, point.x);
        maxU = std::max(maxU, point.x);
        minV = std::min(minV, point.y);
        maxV = std::max(maxV, point.y);
    }
    // Clipped to the world extent of the grid's patch range.
    if (!m_patches.empty())
    {
        // A footprint beside the map comes out reversed: with the map ending at 1000 and a
        // footprint from 1200 to 1500, the minimum stays 1200 while the maximum becomes 1000, and
        // the minU <= maxU test below then leaves the range empty.
        minU = std::max(minU, static_cast<float>(m_minPatchX) * pu);
        maxU = std::min(maxU, static_cast<float>(m_maxPatchX + 1) * pu);
        minV = std::max(minV, static_cast<float>(m_minPatchY) * pv);
        maxV = std::min(maxV, static_cast<float>(m_maxPatchY + 1) * pv);
    }
    // A footprint that is no number (a camera looking along the horizon) or lies beside the map
    // gives an empty range.
    // Held to the 16-bit patch range before they become integers.
    const auto firstPatch = [](float value, float size) {
        return static_cast<int64_t>(std::clamp(std::floor(value / size), -1.0f, 65537.0f));
    };
    const auto endPatch = [](float value, float size) {
        return static_cast<int64_t>(std::clamp(std::ceil(value / size), -1.0f, 65537.0f));
    };
    // Half-open ranges: the end column and end row are not visited. With patches of 1920, a
    // footprint from 2000 to 3840 gives floor(1.04) = 1 and ceil(2.0) = 2, so column 1 alone. All
    // four stay 0, an empty range, unless the test below passes.
    int64_t firstColumn = 0;
    int64_t endColumn = 0;
    int64_t firstRow = 0;
    int64_t endRow = 0;
    if (std::isfinite(minU) && std::isfinite(maxU) && std::isfinite(minV) && std::isfinite(maxV) && minU <= maxU &&
        minV <= maxV)
    {
        firstColumn = std::max<int64_t>(0, firstPatch(minU, pu));
        endColumn = std::min<int64_t>(0x10000, endPatch(maxU, pu));
        firstRow = std::max<int64_t>(0, firstPatch(minV, pv));
        endRow = std::min<int64_t>(0x10000, endPatch(maxV, pv));
    }

    // Radius of a cheap first test around the polygon's centroid: the longer side of the clipped
    // box plus one patch, so that a patch whose centre lies just outside the box is still
    // considered.
    const float extent = pu + std::max(maxU - minU, maxV - minV);
    const float rangeSquared = extent * extent;
    VX5Vector centroid;
    polygon.GetCentroid(centroid);
    const VX5Vector3D& position = m_camera->GetPosition();
    const VX5Vector eye(position.z, position.x);

    // Must come before the search, which throws on any patch in range that is still marked
    // visible. After this loop such a mark can only come from a patch outside the list, or from
    // one visited twice.
    for (uint32_t slot = 0; slot < m_visibleCount; ++slot)
        m_visible[slot]->SetVisible(false);

    VX5EntityTerrainPatch* chosen[MaxVisiblePatches] = {};
    uint32_t chosenCount = 0;
    // Squared eye distance to slot in chosen, nearest first, so the last entry is the one to give
    // up when the slots run out. A multimap, because patches at equal distances must each keep an
    // entry.
    std::multimap<float, uint32_t> byDistance;
    // The patches of the range in row-major order, which is the order of their keys: walked through
    // the grid's map rather than cell by cell, since a sparse grid can span the whole 16-bit range.
    const bool anyCells = firstRow < endRow && firstColumn < endColumn;
    auto next = anyCells ? m_patches.lower_bound(PatchKey(static_cast<uint32_t>(firstColumn),
                                                          static_cast<uint32_t>(firstRow)))
                         : m_patches.end();
    for (; next != m_patches.end(); ++next)
    {
        const uint32_t px = next->first & 0xFFFFu;
        const uint32_t py = next->first >> 16;
        if (py >= endRow)
            break;
        // The keys run through whole rows, so patches left and right of the wanted columns turn up
        // between one row and the next. They are skipped, while a row past the range ends the
        // walk.
        if (px < firstColumn || px >= endColumn)
            continue;
        VX5EntityTerrainPatch* patch = next->second;
        const VX5Vector centre((static_cast<float>(px) + 0.5f) * pu, (static_cast<float>(py) + 0.5f) * pv);
        if (patch->IsVisible())
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error building terrain. Patch (%d, %d) should not be visible before "
                                      "visibilty check.",
                                      static_cast<int32_t>(px), static_cast<int32_t>(py)));
        const float cu = centre.x - centroid.x;
        const float cv = centre.y - centroid.y;
        // Written as a negated less-than so that a distance that is no number also drops the
        // patch.
        if (!(cu * cu + cv * cv < rangeSquared))
            continue;
        // The patch is grown by 0.3 of its size on each side before the exact test, so patches
        // just outside the footprint are taken too. For px = 2 and a size of 100 the tested span
        // is 170 to 330.
        const float u0 = (static_cast<float>(px) - 0.3f) * pu;
        const float u1 = (static_cast<float>(px) + 1.3f) * pu;
        const float v0 = (static_cast<float>(py) - 0.3f) * pv;
        const float v1 = (static_cast<float>(py) + 1.3f) * pv;
        const VX5Vector margin[4] = {VX5Vector(u0, v0), VX5Vector(u1, v0), VX5Vector(u1, v1), VX5Vector(u0, v1)};
        if (!polygon.IntersectsPolygon(margin, 4))
            continue;
        patch->SetVisible(true);
        const float eu = eye.x - centre.x;
        const float ev = eye.y - centre.y;
        const float e = eu * eu + ev * ev;
        uint32_t slot = chosenCount;
        if (chosenCount < MaxVisiblePatches)
            ++chosenCount;
        else
        {
            // All slots are taken: the new patch replaces the farthest one only if it is strictly
            // nearer, so on a tie the earlier patch stays. The loser's visible flag is cleared,
            // since the release loop below goes by that flag.
            const auto farthest = std::prev(byDistance.end());
            if (!(farthest->first > e))
            {
                patch->SetVisible(false);
                continue;
            }
            slot = farthest->second;
            chosen[slot]->SetVisible(false);
            byDistance.erase(farthest);
        }
        chosen[slot] = patch;
        byDistance.emplace(e, slot);
        if (build)
            patch->Tessellate();
    }

    // Patches of the previous list that were not chosen again give up their device objects. This
    // has to happen before the copy below overwrites m_visible, the list that names them.
    for (uint32_t slot = 0; slot < m_visibleCount; ++slot)
    {
        if (!m_visible[slot]->IsVisible())
            m_visible[slot]->ReleaseDeviceObjects();
    }
    // An empty choice leaves the previous list and count in place, with its patches already hidden
    // and released.
    if (chosenCount != 0)
    {
        std::copy(chosen, chosen + chosenCount, m_visible);
        m_visibleCount = chosenCount;
    }
    m_triangleCount = 0;
    if (build)
    {
        for (uint32_t slot = 0; slot < m_visibleCount; ++slot)
        {
            VX5EntityTerrainPatch* patch = m_visible[slot];
            if (patch->IsMeshDirty())
            {
                // The device objects are released after the rebuild so that none made from the
                // earlier mesh stay in use.
                patch->BuildMesh();
                patch->ReleaseDeviceObjects();
            }
            m_triangleCount += patch->GetIndexCount() / 3;
        }
    }
    return true;
}

// Bounds of the patches UpdateVisibility last stored, after transforming by matrix, which must
// point to 16 floats in row order. Only the patch corners at height 0 are measured, so the relief
// of the terrain does not count.
void VX5TerrainEngine::GetVisibleBounds(float& minX, float& maxX, float& minY, float& maxY, float& minZ, float& maxZ,
                                        const float* matrix) const
{
    // Starts reversed so that the first corner replaces both ends. With no patch in the list the
    // bounds stay reversed, minimum above maximum, which a caller can test for.
    minX = minY = minZ = 1e10f;
    maxX = maxY = maxZ = -1e10f;
    VX5Matrix transform;
    std::copy(matrix, matrix + 16, &transform.m[0][0]);
    const float pu = GetPatchSizeU();
    const float pv = GetPatchSizeV();
    for (uint32_t slot = 0; slot < m_visibleCount; ++slot)
    {
        const float u0 = static_cast<float>(m_visible[slot]->GetPatchX()) * pu;
        const float v0 = static_cast<float>(m_visible[slot]->GetPatchY()) * pv;
        for (const auto& [u, v] : {std::pair(u0, v0), std::pair(u0 + pu, v0), std::pair(u0 + pu, v0 + pv),
                                   std::pair(u0, v0 + pv)})
        {
            // World points (v, 0, u), transformed as D3DXVec3Transform does (w not divided).
            const VX5Vector3D point(v, 0.0f, u);
            // The point is a row vector: row 3 holds the translation, and row 1 drops out because
            // the height is 0.
            const float x = point.x * transform.m[0][0] + point.z * transform.m[2][0] + transform.m[3][0];
            const float y = point.x * transform.m[0][1] + point.z * transform.m[2][1] + transform.m[3][1];
            const float z = point.x * transform.m[0][2] + point.z * transform.m[2][2] + transform.m[3][2];
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            minZ = std::min(minZ, z);
            maxZ = std::max(maxZ, z);
        }
    }
}
