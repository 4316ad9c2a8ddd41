// RMPathSubSearch: the local mesh of a forest stretch: its triangulation, the outline forced into it, the cells outside dropped and the rest merged convex.
#include "game/units/RMPathSubSearch.h"

#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "vx5/2d/VX5GeometryTests.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace
{
// Corners closer than this (squared) are one site: the triangulation matches an edge's end to
// the points within this distance, so it could not tell the edges of two such sites apart.
constexpr float SiteMatchDistanceSquared = 0.001f;
// How far a point may lie off a region's edge and still be on it.
constexpr float OnRegionEdge = 1e-3f;

// A key for exactly equal positions (0.0 and -0.0 alike); positions with a NaN equal nothing and
// get no key.
bool PositionKey(const VX5Vector& point, uint64_t& key)
{
    if (std::isnan(point.x) || std::isnan(point.y))
        return false;
    const float x = point.x + 0.0f;
    const float y = point.y + 0.0f;
    uint32_t bx = 0;
    uint32_t by = 0;
    std::memcpy(&bx, &x, sizeof(bx));
    std::memcpy(&by, &y, sizeof(by));
    key = (static_cast<uint64_t>(bx) << 32) | by;
    return true;
}

// The regions of the area with a corner exactly at a position: pairs of position key and region,
// sorted by key (in area order within a key), so that one look-up finds every region with a
// corner there.
class CornerIndex
{
public:
    explicit CornerIndex(const std::vector<RMPathRegion*>& area)
    {
        size_t count = 0;
        for (const RMPathRegion* region : area)
            count += region->GetOutline().size();
        m_corners.reserve(count);
        for (const RMPathRegion* region : area)
            for (const VX5Vector& corner : region->GetOutline())
            {
                uint64_t key = 0;
                if (PositionKey(corner, key))
                    m_corners.emplace_back(key, region);
            }
        std::stable_sort(m_corners.begin(), m_corners.end(), KeyBefore);
    }
    // Whether a region of the area other than this one has corners at both ends of the edge.
    bool SharedByAnother(const RMPathEdge& edge, const RMPathRegion* region) const
    {
        uint64_t key = 0;
        if (!PositionKey(edge.GetStart(), key))
            return false;
        auto at = std::lower_bound(m_corners.begin(), m_corners.end(), Corner(key, nullptr), KeyBefore);
        for (; at != m_corners.end() && at->first == key; ++at)
            if (at->second != region && at->second->IndexOfPoint(edge.GetEnd()) >= 0)
                return true;
        return false;
    }

private:
    using Corner = std::pair<uint64_t, const RMPathRegion*>;
    static bool KeyBefore(const Corner& a, const Corner& b) { return a.first < b.first; }
    std::vector<Corner> m_corners;
};

// The sites as a grid of buckets one matching distance wide, so that the site near a position
// is found among the nine buckets round it.
class SiteIndex
{
public:
    explicit SiteIndex(size_t expected)
    {
        m_positions.reserve(expected);
        m_buckets.reserve(expected);
    }
    // The first site added within the matching distance of the point, or -1 (always for a point
    // with a NaN or infinite coordinate).
    int32_t Find(const VX5Vector& point) const
    {
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return -1;
        const int64_t column = BucketOf(point.x);
        const int64_t row = BucketOf(point.y);
        int32_t first = -1;
        for (int64_t r = row - 1; r <= row + 1; ++r)
            for (int64_t c = column - 1; c <= column + 1; ++c)
            {
                const auto [from, to] = m_buckets.equal_range(Key(c, r));
                for (auto entry = from; entry != to; ++entry)
                {
                    const auto& [position, index] = m_positions[entry->second];
                    const VX5Vector d = position - point;
                    if (d.x * d.x + d.y * d.y < SiteMatchDistanceSquared && (first < 0 || index < first))
                        first = index;
                }
            }
        return first;
    }
    // A point with a NaN or infinite coordinate is not entered.
    void Add(const VX5Vector& point, int32_t index)
    {
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return;
        m_buckets.emplace(Key(BucketOf(point.x), BucketOf(point.y)), m_positions.size());
        m_positions.emplace_back(point, index);
    }

private:
    static int64_t BucketOf(float value)
    {
        static const double Side = std::sqrt(static_cast<double>(SiteMatchDistanceSquared));
        return static_cast<int64_t>(std::floor(static_cast<double>(value) / Side));
    }
    static uint64_t Key(int64_t column, int64_t row)
    {
        return (static_cast<uint64_t>(column) << 32) ^ static_cast<uint64_t>(static_cast<uint32_t>(row));
    }
    std::vector<std::pair<VX5Vector, int32_t>> m_positions;
    // Bucket key to an entry of m_positions.
    std::unordered_multimap<uint64_t, size_t> m_buckets;
};

// Whether the corner lies on the segment from a to b, ahead of a and short of b: the segment then
// runs along the side from a to it. A corner on the line behind a says nothing about the segment.
bool RunsAlong(const VX5Vector& a, const VX5Vector& b, const VX5Vector& corner)
{
    if (std::fabs(VX5Cross2D(a, b, corner)) >= RMPathSubSearch::CollinearLimit)
        return false;
    const VX5Vector ab = b - a;
    const VX5Vector ac = corner - a;
    const float along = ab.x * ac.x + ab.y * ac.y;
    return along > 0.0f && along < ab.x * ab.x + ab.y * ab.y;
}

// The box round one area region's outline, widened a little: a point outside it lies outside the
// region, so most inside tests over the area are answered without walking an outline.
struct Bounds
{
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    bool Holds(const VX5Vector& point) const { return point.x >= x0 && point.x <= x1 && point.y >= y0 && point.y <= y1; }
};

// Finds the first region of the area, in area order, that holds a point: the regions' boxes are
// entered in the buckets of a grid over the area, so a point is tested only against the regions
// whose boxes reach its bucket.
class AreaLocator
{
public:
    explicit AreaLocator(const std::vector<RMPathRegion*>& area) : m_area(area)
    {
        // Wide enough that rounding in the inside test never puts a point beyond a box inside.
        constexpr float Margin = 1e-3f;
        m_bounds.reserve(area.size());
        for (const RMPathRegion* region : area)
        {
            Bounds box;
            const std::vector<VX5Vector>& outline = region->GetOutline();
            if (!outline.empty())
            {
                box = {outline[0].x, outline[0].y, outline[0].x, outline[0].y};
                for (const VX5Vector& p : outline)
                {
                    box.x0 = std::min(box.x0, p.x);
                    box.y0 = std::min(box.y0, p.y);
                    box.x1 = std::max(box.x1, p.x);
                    box.y1 = std::max(box.y1, p.y);
                }
                const float margin = Margin * (1.0f + std::max(box.x1 - box.x0, box.y1 - box.y0));
                box = {box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin};
            }
            if (m_bounds.empty())
                m_extent = box;
            m_extent = {std::min(m_extent.x0, box.x0), std::min(m_extent.y0, box.y0), std::max(m_extent.x1, box.x1),
                        std::max(m_extent.y1, box.y1)};
            m_bounds.push_back(box);
        }
        m_side = std::max<uint32_t>(1, static_cast<uint32_t>(std::sqrt(static_cast<double>(area.size()))));
        // The buckets as one array: each bucket's entries follow its start, in area order.
        m_bucketStart.assign(static_cast<size_t>(m_side) * m_side + 1, 0);
        ForEachBucketOfBox([this](size_t bucket, uint32_t) { ++m_bucketStart[bucket + 1]; });
        for (size_t b = 1; b < m_bucketStart.size(); ++b)
            m_bucketStart[b] += m_bucketStart[b - 1];
        m_entries.resize(m_bucketStart.back());
        std::vector<uint32_t> filled(m_bucketStart.begin(), m_bucketStart.end() - 1);
        ForEachBucketOfBox([this, &filled](size_t bucket, uint32_t k) { m_entries[filled[bucket]++] = k; });
    }

    // The first region of the area that carries the flags and whose outline holds the point, or null.
    const RMPathRegion* Find(const VX5Vector& point, uint32_t requiredFlags) const
    {
        return FirstAround(point, [&point, requiredFlags](const RMPathRegion& region) {
            return (region.GetFlags() & requiredFlags) == requiredFlags && region.ContainsPoint(point);
        });
    }

    // Whether the point lies within the distance of the outline of a region of the area (the box
    // margin must not be smaller).
    bool Touches(const VX5Vector& point, float distance) const
    {
        return FirstAround(point, [&point, distance](const RMPathRegion& region) {
                   for (const RMPathEdge* edge : region.GetEdges())
                       if (VX5DistancePointSegment(point, edge->GetStart(), edge->GetEnd(), nullptr) < distance)
                           return true;
                   return false;
               }) != nullptr;
    }

private:
    // The first region of the area, in area order, whose box holds the point and that passes the
    // test, or null.
    template <typename Test>
    const RMPathRegion* FirstAround(const VX5Vector& point, Test test) const
    {
        if (m_bounds.empty() || !m_extent.Holds(point))
            return nullptr;
        const size_t bucket = static_cast<size_t>(BucketOf(point.y, m_extent.y0, m_extent.y1)) * m_side +
                              BucketOf(point.x, m_extent.x0, m_extent.x1);
        for (uint32_t e = m_bucketStart[bucket]; e < m_bucketStart[bucket + 1]; ++e)
        {
            const uint32_t k = m_entries[e];
            if (m_bounds[k].Holds(point) && test(*m_area[k]))
                return m_area[k];
        }
        return nullptr;
    }

    // Calls visit(bucket, k) for every bucket that region k's box reaches, regions in area order.
    template <typename Visit>
    void ForEachBucketOfBox(Visit visit) const
    {
        for (uint32_t k = 0; k < m_bounds.size(); ++k)
        {
            const Bounds& box = m_bounds[k];
            if (!(box.x0 <= box.x1 && box.y0 <= box.y1))
                continue;
            for (uint32_t row = BucketOf(box.y0, m_extent.y0, m_extent.y1); row <= BucketOf(box.y1, m_extent.y0, m_extent.y1); ++row)
                for (uint32_t column = BucketOf(box.x0, m_extent.x0, m_extent.x1);
                     column <= BucketOf(box.x1, m_extent.x0, m_extent.x1); ++column)
                    visit(static_cast<size_t>(row) * m_side + column, k);
        }
    }

    // The bucket of a coordinate between the extent's two ends; rounding keeps the order of
    // coordinates, so a point always falls in a bucket its region's box was entered in.
    uint32_t BucketOf(float value, float low, float high) const
    {
        const float span = high - low;
        if (!(span > 0.0f) || !(value > low))
            return 0;
        const float at = (value - low) / span * static_cast<float>(m_side);
        return std::min(m_side - 1, static_cast<uint32_t>(std::min(at, static_cast<float>(m_side))));
    }

    const std::vector<RMPathRegion*>& m_area;
    std::vector<Bounds> m_bounds;
    Bounds m_extent;
    uint32_t m_side = 1;
    std::vector<uint32_t> m_bucketStart;
    std::vector<uint32_t> m_entries;
};
} // namespace

RMPathSubSearch::~RMPathSubSearch()
{
    if (child != nullptr)
        child->Release();
}

bool RMPathSubSearch::InArea(const RMPathRegion* region) const
{
    return std::find(area.begin(), area.end(), region) != area.end();
}

RMPathRegion* RMPathSubSearch::FindCell(const VX5Vector& point) const
{
    for (const std::unique_ptr<RMPathRegion>& cell : cells)
        if (cell->ContainsPoint(point))
            return cell.get();
    // A point on the side two cells share (the middle of a square the mesh cut along its
    // diagonal) may fall outside both by the inside test's rounding: it is the first cell's that
    // it lies on, so that a way starting or ending there still gets its child request.
    for (const std::unique_ptr<RMPathRegion>& cell : cells)
        if (cell->DistanceTo(point) < OnRegionEdge)
            return cell.get();
    return nullptr;
}

std::list<std::unique_ptr<RMPathRegion>>::iterator RMPathSubSearch::FindListed(const RMPathRegion* cell)
{
    return std::find_if(cells.begin(), cells.end(),
                        [cell](const std::unique_ptr<RMPathRegion>& listed) { return listed.get() == cell; });
}

void RMPathSubSearch::ForgetCell(RMPathRegion* cell)
{
    // A triangle's cell carries the triangle's index as its id; the parts split off cells are
    // made of no triangle.
    if (cell->GetID() < cellOfTriangle.size() && cellOfTriangle[cell->GetID()] == cell)
        cellOfTriangle[cell->GetID()] = nullptr;
    cell->DisconnectNeighbours();
}

void RMPathSubSearch::DeleteCell(RMPathRegion* cell)
{
    ForgetCell(cell);
    const auto listed = FindListed(cell);
    if (listed != cells.end())
        cells.erase(listed);
}

std::list<std::unique_ptr<RMPathRegion>>::iterator
RMPathSubSearch::DeleteListed(std::list<std::unique_ptr<RMPathRegion>>::iterator listed)
{
    ForgetCell(listed->get());
    return cells.erase(listed);
}

void RMPathSubSearch::Triangulate(RMPathFinder* finder)
{
    sites.clear();
    size_t corners = 0;
    for (const RMPathRegion* region : area)
        corners += region->GetPointCount();
    SiteIndex taken(corners);
    const std::vector<const RMPathRegion*> set(area.begin(), area.end());
    for (uint32_t owner = 0; owner < area.size(); ++owner)
    {
        const RMPathRegion& region = *area[owner];
        for (uint32_t i = 0; i < region.GetPointCount(); ++i)
        {
            // A corner whose fan closes within the area lies inside it: only the outline is kept.
            // A corner of an edge that is forced into the mesh stays, or the edge could not be
            // forced (a wall inside the area, or a hole the fan walks round).
            const RMPathEdge& before =
                region.GetEdge((i + region.GetPointCount() - 1) % region.GetPointCount());
            if (region.GetEdge(i).SameMediumFanReaches(RMPathEdge::Corner::Start, &region, &set) &&
                !IsOutlineEdge(region.GetEdge(i)) && !IsOutlineEdge(before))
                continue;
            // Neighbours' corners may differ in their last bits; the triangulation would make
            // slivers between such near twins and match their edges to one of them alone.
            const VX5Vector& corner = region.GetPoint(i);
            if (taken.Find(corner) >= 0)
                continue;
            taken.Add(corner, static_cast<int32_t>(sites.size()));
            sites.push_back({0, corner.x, corner.y, owner});
        }
    }
    vertices.clear();
    for (const Site& site : sites)
        vertices.emplace_back(site.x, site.y);
    RMPathFinder::Triangulate(vertices, meshEdges, triangles);

    const int32_t siteCount = static_cast<int32_t>(sites.size());
    const AreaLocator locator(area);
    cellOfTriangle.assign(triangles.size(), nullptr);
    for (uint32_t t = 0; t < triangles.size(); ++t)
    {
        const RMMeshEdge& e0 = meshEdges[triangles[t].e0];
        const RMMeshEdge& e1 = meshEdges[triangles[t].e1];
        // The corner of edge 0 not on edge 1, the corner they share, the other corner of edge 1.
        const bool sharesTo = e0.to == e1.from || e0.to == e1.to;
        const int32_t shared = sharesTo ? e0.to : e0.from;
        const int32_t first = sharesTo ? e0.from : e0.to;
        const int32_t last = e1.from == shared ? e1.to : e1.from;
        const std::array<int32_t, 3> corners = {first, shared, last};
        if (std::any_of(corners.begin(), corners.end(),
                        [&](int32_t c) { return c < 0 || c >= static_cast<int32_t>(vertices.size()); }))
            continue;
        if (first == shared || shared == last || first == last)
            continue;
        if (std::none_of(corners.begin(), corners.end(), [siteCount](int32_t c) { return c < siteCount; }))
            continue;
        auto cell = std::make_unique<RMPathRegion>(finder, t);
        cell->SetTemporary(true);
        cell->SetOutline({vertices[first], vertices[shared], vertices[last]});
        const std::vector<VX5Vector>& outline = cell->GetOutline();
        cell->SetCenter((outline[0] + outline[1] + outline[2]) * (1.0f / 3.0f));
        cell->SetArea(VX5PolygonAreaVector(outline));
        cell->SetFlags(RMPathRegion::FlagLand);
        if (const RMPathRegion* forest = locator.Find(cell->GetCenter(), RMPathRegion::FlagForest))
        {
            cell->SetFlags(RMPathRegion::FlagLand | RMPathRegion::FlagForest);
            cell->SetForestGroup(forest->GetForestGroup());
        }
        cellOfTriangle[t] = cell.get();
        cells.push_back(std::move(cell));
    }
    // Links across shared mesh edges: each mesh edge bounds at most two faces.
    std::vector<std::array<int32_t, 2>> facesOfEdge(meshEdges.size(), {-1, -1});
    for (uint32_t t = 0; t < triangles.size(); ++t)
    {
        if (cellOfTriangle[t] == nullptr)
            continue;
        for (const uint32_t e : {triangles[t].e0, triangles[t].e1, triangles[t].e2})
            (facesOfEdge[e][0] < 0 ? facesOfEdge[e][0] : facesOfEdge[e][1]) = static_cast<int32_t>(t);
    }
    for (uint32_t t = 0; t < triangles.size(); ++t)
    {
        RMPathRegion* cell = cellOfTriangle[t];
        if (cell == nullptr)
            continue;
        const std::array<uint32_t, 3> sides = {triangles[t].e0, triangles[t].e1, triangles[t].e2};
        for (uint32_t k = 0; k < 3; ++k)
            for (const int32_t other : facesOfEdge[sides[k]])
                if (other >= 0 && static_cast<uint32_t>(other) != t)
                    cell->SetEdge(k, cellOfTriangle[other]);
    }
    cells.sort([](const std::unique_ptr<RMPathRegion>& a, const std::unique_ptr<RMPathRegion>& b) {
        return a->GetArea() < b->GetArea();
    });
}

void RMPathSubSearch::InsertOutline()
{
    if (meshEdges.empty() || triangles.empty() || cells.empty())
        return;
    SiteIndex siteAt(sites.size());
    for (size_t k = 0; k < sites.size(); ++k)
        siteAt.Add(vertices[k], static_cast<int32_t>(k));
    for (const RMPathRegion* region : area)
        for (RMPathEdge* edge : region->GetEdges())
            if (IsOutlineEdge(*edge))
                ForceSegment(siteAt.Find(edge->GetStart()), siteAt.Find(edge->GetEnd()));
}

bool RMPathSubSearch::IsOutlineEdge(const RMPathEdge& edge) const
{
    const RMPathRegion* neighbour = edge.GetNeighbour();
    return neighbour == nullptr || neighbour->GetFlags() == 0 || !InArea(neighbour);
}

void RMPathSubSearch::ForceSegment(int32_t p, int32_t q)
{
    if (p < 0 || q < 0 || p == q)
        return;
    for (const RMMeshEdge& e : meshEdges)
        if ((e.from == p && e.to == q) || (e.from == q && e.to == p))
            return;
    const VX5Vector a = vertices[p];
    const VX5Vector b = vertices[q];
    RMPathRegion* current = nullptr;
    uint32_t crossed = 0;
    for (const std::unique_ptr<RMPathRegion>& cell : cells)
    {
        const int32_t at = cell->IndexOfPoint(a);
        if (at < 0)
            continue;
        const uint32_t k = static_cast<uint32_t>(at);
        const VX5Vector& after = cell->GetNextPoint(k);
        const VX5Vector& before = cell->GetPreviousPoint(k);
        // A cut made by an earlier segment may already join the two points.
        if (after == b || before == b)
            return;
        // The segment leaves this cell along a side: another cell at the point may hold it.
        if (RunsAlong(a, b, after) || RunsAlong(a, b, before))
            continue;
        // The side opposite the corner that the segment crosses.
        for (uint32_t side = 0; side < cell->GetPointCount() && current == nullptr; ++side)
        {
            if (side == k || (side + 1) % cell->GetPointCount() == k)
                continue;
            const RMPathEdge& e = cell->GetEdge(side);
            if (VX5SegmentsIntersect(a, b, e.GetStart(), e.GetEnd(), nullptr))
            {
                current = cell.get();
                crossed = side;
            }
        }
        if (current != nullptr)
            break;
    }
    // Every merge removes a cell, so the walk ends within as many steps as there are cells.
    for (size_t steps = cells.size(); current != nullptr && steps > 0; --steps)
    {
        RMPathRegion* beyond = current->GetEdge(crossed).GetNeighbour();
        const VX5Vector from = current->GetEdge(crossed).GetStart();
        const VX5Vector to = current->GetEdge(crossed).GetEnd();
        if (beyond == nullptr || beyond == current || !current->MergeAcross(crossed))
            return;
        DeleteCell(beyond);
        const int32_t atB = current->IndexOfPoint(b);
        if (atB >= 0)
        {
            std::unique_ptr<RMPathRegion> part =
                current->SplitAlong(static_cast<uint32_t>(current->IndexOfPoint(a)), static_cast<uint32_t>(atB));
            if (part != nullptr)
                cells.push_back(std::move(part));
            return;
        }
        // The next side the segment crosses: not at the first corner and not the one just crossed.
        bool found = false;
        for (uint32_t side = 0; side < current->GetPointCount() && !found; ++side)
        {
            const RMPathEdge& e = current->GetEdge(side);
            if (e.GetStart() == a || e.GetEnd() == a || (e.GetStart() == to && e.GetEnd() == from) ||
                (e.GetStart() == from && e.GetEnd() == to))
                continue;
            if (e.GetNeighbour() != nullptr && VX5SegmentsIntersect(a, b, e.GetStart(), e.GetEnd(), nullptr))
            {
                crossed = side;
                found = true;
            }
        }
        if (!found)
            return;
    }
}

void RMPathSubSearch::DropOutsideCells()
{
    // Deleting a cell moves no centre, so one pass in list order drops what a test of every cell
    // first would.
    const AreaLocator locator(area);
    // The centres of cells that span several regions often fall on an edge between two of them;
    // when the two regions' corners differ in their last bits, the point may lie in the hair-wide
    // crack between them, in neither. Such a cell is inside all the same.
    const auto inside = [&locator](const VX5Vector& centre) {
        return locator.Find(centre, 0) != nullptr || locator.Touches(centre, OnRegionEdge);
    };
    for (auto listed = cells.begin(); listed != cells.end();)
        listed = inside((*listed)->GetCenter()) ? std::next(listed) : DeleteListed(listed);
}

std::vector<RMPathSubSearch::Wall> RMPathSubSearch::CollectWalls() const
{
    std::vector<Wall> walls;
    // Made at the first edge without neighbour: most areas have few or none.
    std::optional<CornerIndex> corners;
    for (const RMPathRegion* region : area)
        for (RMPathEdge* edge : region->GetEdges())
        {
            if (edge->GetNeighbour() != nullptr)
                continue;
            if (!corners.has_value())
                corners.emplace(area);
            // Only an edge that another area region shares lies inside the area; the rest is outline,
            // beyond which there are no cells.
            if (corners->SharedByAnother(*edge, region))
                walls.push_back({edge->GetStart(), edge->GetEnd(), VX5PolygonAreaVector(region->GetOutline())});
        }
    return walls;
}

bool RMPathSubSearch::Wall::Holds(const VX5Vector& a, const VX5Vector& b) const
{
    return VX5DistancePointSegment(a, start, end, nullptr) < OnRegionEdge &&
           VX5DistancePointSegment(b, start, end, nullptr) < OnRegionEdge;
}

bool RMPathSubSearch::Wall::HasOnOwnerSide(const VX5Vector& point) const
{
    const VX5Vector along = end - start;
    const VX5Vector toPoint = point - start;
    return (along.x * toPoint.y - along.y * toPoint.x) * ownerSense > 0.0f;
}

void RMPathSubSearch::KeepMapLinkDirections()
{
    const std::vector<Wall> walls = CollectWalls();
    for (const std::unique_ptr<RMPathRegion>& cell : cells)
        for (uint32_t k = 0; k < cell->GetPointCount(); ++k)
            // A cell on the side of the wall's own region: that region leads nowhere there.
            for (const Wall& wall : walls)
                if (cell->GetEdge(k).GetNeighbour() != nullptr &&
                    wall.Holds(cell->GetPoint(k), cell->GetNextPoint(k)) && wall.HasOnOwnerSide(cell->GetCenter()))
                    cell->SetEdge(k, nullptr);
}

void RMPathSubSearch::MergeConvexCells()
{
    // No cell grows across a wall inside the area, so that each cell stays on one side of it.
    const std::vector<Wall> walls = CollectWalls();
    // Whether a cell can merge depends on it and its neighbours alone: one that could not stays
    // so until a merge changes it or a neighbour. Only those are tried again, so each pass from
    // the front finds the same first cell that trying every cell would.
    std::unordered_set<const RMPathRegion*> settled;
    // Where each cell is listed; merging only deletes cells and moves them within the list.
    std::unordered_map<const RMPathRegion*, std::list<std::unique_ptr<RMPathRegion>>::iterator> listing;
    for (auto listed = cells.begin(); listed != cells.end(); ++listed)
        listing.emplace(listed->get(), listed);
    for (;;)
    {
        RMPathRegion* joined = nullptr;
        for (auto listed = cells.begin(); listed != cells.end() && joined == nullptr; ++listed)
        {
            RMPathRegion* cell = listed->get();
            if (settled.count(cell) != 0)
                continue;
            for (uint32_t i = 0; i < cell->GetPointCount(); ++i)
            {
                RMPathRegion* neighbour = cell->GetEdge(i).GetNeighbour();
                const auto onWall = [&](const Wall& wall) {
                    return wall.Holds(cell->GetPoint(i), cell->GetNextPoint(i));
                };
                if (neighbour == nullptr || neighbour == cell || !cell->CanMergeAcross(i) ||
                    std::any_of(walls.begin(), walls.end(), onWall) || !cell->MergeAcross(i))
                    continue;
                settled.erase(neighbour);
                const auto neighbourListed = listing.find(neighbour);
                if (neighbourListed != listing.end())
                {
                    DeleteListed(neighbourListed->second);
                    listing.erase(neighbourListed);
                }
                else
                    ForgetCell(neighbour);
                // The joined cell goes to the back, so that the others get their turn first.
                cells.splice(cells.end(), cells, listed);
                joined = cell;
                break;
            }
            if (joined == nullptr)
                settled.insert(cell);
        }
        if (joined == nullptr)
            return;
        settled.erase(joined);
        for (RMPathEdge* edge : joined->GetEdges())
            settled.erase(edge->GetNeighbour());
    }
}
