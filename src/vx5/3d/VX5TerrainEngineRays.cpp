// VX5TerrainEngine: picking the ground under a world ray, by the patches' triangles and by a cell walk.
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace
{
// The height every pick comes down to: rays end there, and no hit lies below it.
constexpr float GroundFloor = 0.2f;

// Where the ray reaches height 0.2: origin + direction·|(origin.y - 0.2) / direction.y|.
VX5Vector3D FloorPoint(const VX5Vector3D& origin, const VX5Vector3D& direction)
{
    return origin + direction * std::fabs((origin.y - GroundFloor) / direction.y);
}

// How far a walk at position along an axis, moving by slope a unit of distance, goes before it
// crosses the next patch border (patches of size size from 0): unbounded when it does not move
// along the axis.
double DistanceToLeave(double position, float slope, double size)
{
    if (slope == 0.0f)
        return std::numeric_limits<double>::infinity();
    if (!std::isfinite(position))
        return 0.0;
    const double low = std::floor(position / size) * size;
    return slope > 0.0f ? (low + size - position) / slope : (position - low) / -static_cast<double>(slope);
}
} // namespace

bool VX5TerrainEngine::WalkOverExtent(const VX5Vector3D& start, const VX5Vector3D& unit, float& first,
                                      float& last) const
{
    if (m_patches.empty())
        return false;
    // Slabs of the extent along u (x of the walk) and v (its z), one step wider each way.
    const float lows[2] = {static_cast<float>(m_minPatchX) * GetPatchSizeU() - m_grid.spacing,
                           static_cast<float>(m_minPatchY) * GetPatchSizeV() - m_grid.spacing};
    const float highs[2] = {static_cast<float>(m_maxPatchX + 1) * GetPatchSizeU() + m_grid.spacing,
                            static_cast<float>(m_maxPatchY + 1) * GetPatchSizeV() + m_grid.spacing};
    const float from[2] = {start.x, start.z};
    const float along[2] = {unit.x, unit.z};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (along[axis] == 0.0f)
        {
            if (!(from[axis] >= lows[axis] && from[axis] <= highs[axis]))
                return false;
            continue;
        }
        float enter = (lows[axis] - from[axis]) / along[axis];
        float leave = (highs[axis] - from[axis]) / along[axis];
        if (enter > leave)
            std::swap(enter, leave);
        first = std::max(first, enter);
        last = std::min(last, leave);
    }
    return first <= last;
}

bool VX5TerrainEngine::IntersectRay(const VX5Vector3D& origin, const VX5Vector3D& direction, VX5Vector3D& hit) const
{
    // A horizontal ray never reaches the floor height, and the walk below would never end.
    if (direction.y == 0.0f)
        return false;
    const VX5Vector3D end = FloorPoint(origin, direction);
    // Walked in (u, height, v) = (z, y, x).
    const VX5Vector3D p(origin.z, origin.y, origin.x);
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
    // Only the part of the walk over the patches can meet one: a ray that comes down far away,
    // or starts far away, would otherwise take that many steps.
    float first = 0.0f;
    float walked = length;
    if (!WalkOverExtent(p, d, first, walked))
        first = walked = 0.0f;
    // Steps of one cell, counted whole and placed from the start in double: far from the origin a
    // float distance plus a small spacing is the same float again, and the walk would never end.
    const double spacing = m_grid.spacing;
    const double span = static_cast<double>(walked) - first;
    // Held below 2^62 steps, which no walk that passes over whole patches comes near.
    const int64_t steps = span > 0.0 ? static_cast<int64_t>(std::min(std::ceil(span / spacing), 0x1p62)) : 0;
    const double patchU = static_cast<double>(m_grid.width - 1) * spacing;
    const double patchV = static_cast<double>(m_grid.height - 1) * spacing;
    bool looked = false;
    uint32_t lastX = 0;
    uint32_t lastY = 0;
    for (int64_t n = 0; n < steps; ++n)
    {
        const double along = static_cast<double>(first) + static_cast<double>(n) * spacing;
        const double u = p.x + d.x * along;
        const double v = p.z + d.z * along;
        const uint32_t i = GridIndex(static_cast<float>(u));
        const uint32_t j = GridIndex(static_cast<float>(v));
        const uint32_t px = i / (m_grid.width - 1);
        const uint32_t py = j / (m_grid.height - 1);
        // Only a step into another patch can meet anything new, and a grid can hold billions of
        // cells: the steps that surely stay in this patch (two cells of slack for rounding) are
        // passed over.
        const double leave = std::min(DistanceToLeave(u, d.x, patchU), DistanceToLeave(v, d.z, patchV));
        const double inside = std::floor(leave / spacing) - 2.0;
        if (inside > 0.0)
            n += static_cast<int64_t>(std::min(inside, static_cast<double>(steps)));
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
    // Cells far beyond any grid (or of no number) are held to a range where the fixed-point
    // arithmetic cannot overflow; the walk ends at the first cell without a patch anyway.
    const auto cellOf = [this](float position) -> int64_t {
        constexpr float Limit = 16777216.0f;
        const float cell = position / m_grid.spacing;
        if (!(cell == cell))
            return 0;
        return static_cast<int64_t>(std::clamp(cell, -Limit, Limit));
    };
    const int64_t au = cellOf(origin.z);
    const int64_t av = cellOf(origin.x);
    const int64_t bu = cellOf(end.z);
    const int64_t bv = cellOf(end.x);
    const float ru = std::fmod(end.z, m_grid.spacing);
    const float rv = std::fmod(end.x, m_grid.spacing);
    const int64_t n = std::max(std::llabs(bu - au), std::llabs(bv - av));
    const int64_t stepU = (bu - au) * 256 / std::max<int64_t>(1, n);
    const int64_t stepV = (bv - av) * 256 / std::max<int64_t>(1, n);
    // 8.8 fixed point cell positions.
    int64_t cellU = au * 256;
    int64_t cellV = av * 256;
    float height = origin.y;
    const float drop = origin.y / static_cast<float>(std::max<int64_t>(1, n));
    for (int64_t k = 0; k < n; ++k)
    {
        cellU += stepU;
        cellV += stepV;
        height -= drop;
        const auto i = static_cast<uint32_t>(cellU >> 8);
        const auto j = static_cast<uint32_t>(cellV >> 8);
        const uint32_t px = i / (m_grid.width - 1);
        const uint32_t py = j / (m_grid.height - 1);
        const uint32_t cx = i % (m_grid.width - 1);
        const uint32_t cy = j % (m_grid.height - 1);
        const VX5EntityTerrainPatch* patch = GetPatch(px, py);
        if (patch == nullptr)
            break;
        const int32_t sample = std::max(patch->GetType()->GetHeightSample(cx, cy), 6);
        if (std::trunc(height) < static_cast<float>(sample) * m_grid.heightScale)
        {
            u = static_cast<float>((m_grid.width - 1) * px + cx) * m_grid.spacing + ru;
            v = static_cast<float>((m_grid.height - 1) * py + cy) * m_grid.spacing + rv;
            return;
        }
    }
    u = end.z;
    v = end.x;
}
