// RMGame: the terrain, grid and region queries, the patch refresh queues and the patch and region maps.
#include "game/world/RMGame.h"

#include "game/units/RMPathRegion.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/2d/VX5GeometryTests.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

namespace
{
// The region flag bits and movement-mode bits the queries test.
constexpr uint32_t MediumA = 0x01;
constexpr uint32_t MediumB = 0x02;
constexpr uint32_t RegionBlocksModeA = 0x04; // refuses a mode with 0x04
constexpr uint32_t RegionNeedsMode = 0x10;   // passable only for a mode with 0x08
constexpr uint32_t RegionBlocksModeB = 0x40; // refuses a mode with 0x10
constexpr uint32_t RegionClosed = 0x80;
constexpr uint32_t ModeA = 0x04;
constexpr uint32_t ModeOpensRegion = 0x08;
constexpr uint32_t ModeB = 0x10;
constexpr uint32_t MaxLineVisits = 50;
constexpr uint32_t CellsDivisions = 16;

// The medium and barrier rules both tests share.
bool RegionRefusesMode(uint32_t flags, uint32_t mode)
{
    const bool a = (flags & MediumA) != 0;
    const bool b = (flags & MediumB) != 0;
    return (!a && !b) || (flags & RegionClosed) != 0 || (a && !b && (mode & MediumA) != 0) ||
           (b && !a && (mode & MediumB) != 0) || ((flags & RegionBlocksModeA) != 0 && (mode & ModeA) != 0) ||
           ((flags & RegionBlocksModeB) != 0 && (mode & ModeB) != 0) ||
           ((flags & RegionNeedsMode) != 0 && (mode & ModeOpensRegion) == 0);
}

// How near a point must be to count as lying on a region's outline or at the walk's point.
constexpr float OnOutline = 1e-4f;

// The first edge of the region's outline, in index order and skipping the entry edge, that the
// segment leaves the region across, with the crossing point. An edge the segment only touches
// where it starts (a start on the outline, or a walk that entered at a corner) is left across
// only when the segment heads out of the region over it.
std::optional<uint32_t> FindCrossedEdge(const RMPathRegion& region, const VX5Vector& from, const VX5Vector& to,
                                        std::optional<uint32_t> entry, VX5Vector& crossing)
{
    const std::vector<VX5Vector>& outline = region.GetOutline();
    const uint32_t count = static_cast<uint32_t>(outline.size());
    // The outline's turning sense: the inside lies on this side of every edge.
    const float sense = VX5PolygonAreaVector(outline);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (entry == i)
            continue;
        const VX5Vector& a = outline[i];
        const VX5Vector& b = outline[(i + 1) % count];
        if (!VX5SegmentsIntersect(from, to, a, b, &crossing))
            continue;
        if (VX5Vector::Distance(crossing, from) < OnOutline)
        {
            const float side = (b.x - a.x) * (to.y - from.y) - (b.y - a.y) * (to.x - from.x);
            if (!(side * sense < 0.0f))
                continue;
        }
        return i;
    }
    return std::nullopt;
}
} // namespace

RMWorldPatch* RMGame::FindGridCell(uint32_t column, uint32_t row) const
{
    const auto found = m_worldPatches.find(RMWorldPatch::KeyOf(column, row));
    return found != m_worldPatches.end() ? found->second.get() : nullptr;
}

RMWorldPatch* RMGame::GetCellAt(const VX5Vector& position) const
{
    uint32_t column = 0;
    uint32_t row = 0;
    uint32_t cell = 0;
    GetTerrainCell(position.x, position.y, column, row, cell, CellsDivisions);
    return FindGridCell(column, row);
}

const VX5EntityTerrainPatchType* RMGame::GetTerrainPatch(uint32_t column, uint32_t row) const
{
    const RMWorldPatch* patch = FindGridCell(column, row);
    return patch != nullptr ? patch->GetType() : nullptr;
}

// Ground points are map points (x, y): the map's first axis is the scene's depth (world z) and its
// second the scene's world x, which is the terrain engine's (u, v) in that order. So a map point
// goes to the engine's grid look-ups as it is, and a world ray over it is cast at (y, height, x).
float RMGame::GetTerrainHeight(float x, float y, bool cornerOnly) const
{
    if (m_terrainEngine == nullptr)
        return 0.0f;
    uint32_t column = 0;
    uint32_t row = 0;
    uint32_t i = 0;
    uint32_t j = 0;
    m_terrainEngine->GetGridPosition(x, y, column, row, i, j);
    const VX5EntityTerrainPatchType* data = GetTerrainPatch(column, row);
    if (data == nullptr)
        return 0.0f;
    const float scale = m_terrainEngine->GetHeightScale();
    const float h00 = static_cast<float>(data->GetHeight(i, j));
    if (cornerOnly)
        return h00 * scale;
    float wu = 0.0f;
    float wv = 0.0f;
    m_terrainEngine->GridToWorld(column, row, i, j, wu, wv);
    const float s = m_terrainEngine->GetSpacing();
    const float h10 = static_cast<float>(data->GetHeight(i + 1, j));
    const float h01 = static_cast<float>(data->GetHeight(i, j + 1));
    const float h11 = static_cast<float>(data->GetHeight(i + 1, j + 1));
    const float fu = x - wu;
    const float fv = y - wv;
    const float gu = s - fu;
    const float gv = s - fv;
    return (h00 * gu * gv + h10 * fu * gv + h01 * gu * fv + h11 * fu * fv) / (s * s) * scale;
}

float RMGame::GetTerrainHeightCached(float x, float y, uint32_t& column, uint32_t& row,
                                     const VX5EntityTerrainPatchType*& data) const
{
    if (m_terrainEngine == nullptr)
        return 0.0f;
    uint32_t c = 0;
    uint32_t r = 0;
    uint32_t i = 0;
    uint32_t j = 0;
    m_terrainEngine->GetGridPosition(x, y, c, r, i, j);
    if (data == nullptr || c != column || r != row)
    {
        data = GetTerrainPatch(c, r);
        if (data == nullptr)
            return 0.0f;
        column = c;
        row = r;
    }
    return static_cast<float>(data->GetHeight(i, j)) * m_terrainEngine->GetHeightScale();
}

float RMGame::SampleTerrainAt(float x, float y) const
{
    if (m_terrainEngine != nullptr)
    {
        uint32_t column = 0;
        uint32_t row = 0;
        m_terrainEngine->GetGridCell(x, y, column, row);
        const VX5EntityTerrainPatch* patch = m_terrainEngine->GetPatch(column, row);
        if (patch != nullptr && patch->GetIndexCount() != 0)
        {
            VX5Vector3D hit;
            // hit is (u, v, height).
            return patch->IntersectRay(VX5Vector3D(y, -10.0f, x), VX5Vector3D(0.0f, 1.0f, 0.0f), hit) ? hit.z
                                                                                                      : 0.0f;
        }
    }
    return GetTerrainHeight(x, y, false);
}

RMPathRegion* RMGame::FindPathRegionById(uint32_t id) const
{
    const auto found = m_pathRegionsById.find(id);
    return found != m_pathRegionsById.end() ? found->second : nullptr;
}

namespace
{
RMPathRegion* FirstRegionHolding(const RMWorldPatch* patch, const VX5Vector& position)
{
    if (patch == nullptr)
        return nullptr;
    for (RMPathRegion* region : patch->GetPathRegions())
        if (region->ContainsPoint(position))
            return region;
    return nullptr;
}
} // namespace

RMPathRegion* RMGame::FindPathRegionAt(const VX5Vector& position) const
{
    const RMWorldPatch* patch = GetCellAt(position);
    if (RMPathRegion* region = FirstRegionHolding(patch, position))
        return region;
    // A region holds its right and upper edges but not its left and lower ones, while a point on
    // a patch border falls in the patch to its right or above: such a point belongs to a region
    // of the patch across the border. The step only finds that patch; the test is on the point.
    constexpr float Across = 1e-3f;
    const VX5Vector steps[] = {VX5Vector(-Across, 0.0f), VX5Vector(0.0f, -Across), VX5Vector(-Across, -Across)};
    for (const VX5Vector& step : steps)
    {
        const RMWorldPatch* neighbour = GetCellAt(VX5Vector(position.x + step.x, position.y + step.y));
        if (neighbour != patch)
            if (RMPathRegion* region = FirstRegionHolding(neighbour, position))
                return region;
    }
    return nullptr;
}

bool RMGame::IsPositionBlocked(const VX5Vector& position, RMPathRegion* hint, uint32_t mode) const
{
    RMPathRegion* holding = nullptr;
    return IsPositionBlocked(position, hint, mode, holding);
}

bool RMGame::IsPositionBlocked(const VX5Vector& position, RMPathRegion* hint, uint32_t mode,
                               RMPathRegion*& holding) const
{
    holding = hint != nullptr && hint->ContainsPoint(position) ? hint : FindPathRegionAt(position);
    return holding == nullptr || RegionRefusesMode(holding->GetFlags(), mode);
}

bool RMGame::IsLineBlocked(const VX5Vector& from, const VX5Vector& to, RMPathRegion* hint, uint32_t mode,
                           VX5Vector* stop, uint32_t* flags, std::vector<const RMPathRegion*>* walked) const
{
    // A start on the hint's outline starts in the hint: the inside test alone gives such a point
    // to one of the regions sharing the edge, which may be the one the segment does not enter.
    const RMPathRegion* region = hint != nullptr && (hint->ContainsPoint(from) || hint->DistanceTo(from) < OnOutline)
                                     ? hint
                                     : FindPathRegionAt(from);
    VX5Vector current = from;
    if (stop != nullptr)
        *stop = from;
    std::optional<uint32_t> entry;
    uint32_t visits = 1;
    for (;;)
    {
        if (region == nullptr)
            return true;
        if (walked != nullptr)
            walked->push_back(region);
        // A mode of both media can cross no region.
        if (RegionRefusesMode(region->GetFlags(), mode) || ((mode & MediumA) != 0 && (mode & MediumB) != 0))
            return true;
        if (region->ContainsPoint(to))
            return false;
        VX5Vector crossing;
        const std::optional<uint32_t> edge = FindCrossedEdge(*region, current, to, entry, crossing);
        if (!edge.has_value())
        {
            // A line that runs along a border and ends on it crosses no edge, yet it has arrived:
            // the region it stands in is open and holds the end on its outline.
            if (region->DistanceTo(to) < OnOutline)
                return false;
            if (stop != nullptr)
                *stop = to;
            return true;
        }
        if (stop != nullptr)
            *stop = crossing;
        const RMPathRegion* across = region->GetEdge(*edge).GetNeighbour();
        if (flags != nullptr)
            *flags = across != nullptr ? across->GetFlags() : 0;
        entry.reset();
        // Links are one-sided: the region across may have no edge back.
        if (across != nullptr)
            if (const RMPathEdge* back = across->FindEdgeTo(region))
                entry = back->GetIndex();
        region = across;
        current = crossing;
        if (++visits > MaxLineVisits)
            return true;
    }
}

float RMGame::MeasureClearWidth(const VX5Vector& point, RMPathRegion* hint, const VX5Vector& direction, float width,
                                uint32_t mode) const
{
    const VX5Vector left(-direction.y, direction.x);
    const float half = width * 0.5f;
    VX5Vector a;
    VX5Vector b;
    if (IsLineBlocked(point, point + left * half, hint, mode, &a, nullptr))
    {
        const float dA = VX5Vector::Distance(a, point);
        const float m = std::min(dA, half);
        if (IsLineBlocked(point, point - left * m, hint, mode, &b, nullptr))
            return 2.0f * std::min(dA, VX5Vector::Distance(b, point));
        return std::min(2.0f * dA, width);
    }
    if (IsLineBlocked(point, point - left * half, hint, mode, &b, nullptr))
        return std::min(2.0f * VX5Vector::Distance(b, point), width);
    return width;
}

bool RMGame::SegmentMissesPatchRegions(const VX5Vector& a, const VX5Vector& b) const
{
    const RMWorldPatch* first = GetCellAt(a);
    const RMWorldPatch* second = GetCellAt(b);
    for (const RMWorldPatch* patch : {first, second != first ? second : nullptr})
        if (patch != nullptr)
            for (const RMPathRegion* region : patch->GetPathRegions())
                if (VX5SegmentIntersectsPolygonVector(a, b, region->GetOutline(), nullptr))
                    return false;
    return true;
}

bool RMGame::IsRegionCentreObstructed(const VX5Vector& point, RMPathRegion* region, uint32_t mode) const
{
    if (region == nullptr || IsLineBlocked(region->GetCenter(), point, region, mode, nullptr, nullptr))
        return true;
    for (const std::unique_ptr<RMPathRegion>& other : m_pathRegions)
        if (other.get() != region &&
            VX5SegmentIntersectsPolygonVector(point, region->GetCenter(), other->GetOutline(), nullptr))
            return true;
    return false;
}

void RMGame::CollectOpenRegionsAt(const VX5Vector& point, std::vector<RMPathRegion*>& regions, uint32_t mode) const
{
    const RMWorldPatch* patch = GetCellAt(point);
    if (patch == nullptr)
        return;
    for (RMPathRegion* region : patch->GetPathRegions())
        if (std::find(regions.begin(), regions.end(), region) == regions.end() &&
            !IsRegionCentreObstructed(point, region, mode))
            regions.push_back(region);
}

namespace
{
// Grows the queue's cell rectangle by the patch's cells with the given offsets and appends it.
void AppendToQueue(RMGame::PatchQueue& queue, RMWorldPatch* patch, const int32_t (&offsets)[4])
{
    const int32_t x = 8 * static_cast<int32_t>(patch->GetColumn());
    const int32_t y = 8 * static_cast<int32_t>(patch->GetRow());
    queue.minimum[0] = std::min(queue.minimum[0], x + offsets[0]);
    queue.minimum[1] = std::min(queue.minimum[1], y + offsets[1]);
    queue.maximum[0] = std::max(queue.maximum[0], x + offsets[2]);
    queue.maximum[1] = std::max(queue.maximum[1], y + offsets[3]);
    queue.patches.push_back(patch);
}
} // namespace

void RMGame::QueuePatchRefresh(RMWorldPatch* patch)
{
    if (patch != nullptr)
        AppendToQueue(m_patchRefreshQueue, patch, {-108, -56, -100, -48});
}

void RMGame::PatchQueue::KeepDistinct()
{
    // With many objects about most entries repeat a patch: a mark on each patch met passes over the
    // repeats in one walk, and only the distinct patches are put in the order of their keys (unique
    // to a patch).
    size_t kept = 0;
    for (RMWorldPatch* patch : patches)
        if (!patch->Mark())
            patches[kept++] = patch;
    patches.resize(kept);
    for (RMWorldPatch* patch : patches)
        patch->ClearMark();
    std::sort(patches.begin(), patches.end(),
              [](const RMWorldPatch* a, const RMWorldPatch* b) { return a->GetKey() < b->GetKey(); });
}

void RMGame::MarkPatchDirty(RMWorldPatch* patch)
{
    if (patch == nullptr)
        return;
    patch->SetDirty(true);
    AppendToQueue(m_dirtyPatchQueue, patch, {-110, -58, -99, -47});
}

RMWorldPatch* RMGame::AddWorldPatch(std::unique_ptr<RMWorldPatch> patch)
{
    if (patch == nullptr)
        VX5_THROW(VX5Exception, L"Cannot add a null world patch.");
    const uint32_t key = patch->GetKey();
    std::unique_ptr<RMWorldPatch>& slot = m_worldPatches[key];
    slot = std::move(patch);
    return slot.get();
}

void RMGame::LinkWorldPatchNeighbours()
{
    for (auto& [key, patch] : m_worldPatches)
        LinkWorldPatch(*patch);
}

RMPathRegion* RMGame::AddPathRegion(std::unique_ptr<RMPathRegion> region)
{
    if (region == nullptr)
        VX5_THROW(VX5Exception, L"Cannot add a null path region.");
    RMPathRegion* added = region.get();
    m_pathRegions.push_back(std::move(region));
    m_pathRegionsById[added->GetID()] = added;
    return added;
}

void RMGame::CollectRegionsInRadius(const VX5Vector& point, float radius, std::vector<RMPathRegion*>& regions) const
{
    RMPathRegion* start = FindPathRegionAt(point);
    if (start == nullptr)
        return;
    std::set<const RMPathRegion*> visited;
    std::vector<RMPathRegion*> pending{start};
    const float radiusSquared = radius * radius;
    while (!pending.empty())
    {
        RMPathRegion* region = pending.back();
        pending.pop_back();
        if (region == nullptr || !visited.insert(region).second)
            continue;
        regions.push_back(region);
        const std::vector<VX5Vector>& outline = region->GetOutline();
        const size_t n = outline.size();
        for (size_t i = 0; i < n; ++i)
        {
            const VX5Vector& a = outline[i];
            const VX5Vector d = VX5Vector::Subtract(outline[(i + 1) % n], a);
            // c is the edge's length times the point's distance from the edge's line.
            const float c = (a.y - point.y) * d.x - (a.x - point.x) * d.y;
            RMPathRegion* across = region->GetEdge(static_cast<uint32_t>(i)).GetNeighbour();
            if (across != nullptr && d.x * d.x + d.y * d.y > c * c / radiusSquared)
                pending.push_back(across);
        }
    }
}
