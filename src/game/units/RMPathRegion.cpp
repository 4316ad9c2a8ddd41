// RMPathRegion: construction, reading a map record, the neighbour links, the forest numbering and occupancy.
#include "game/units/RMPathRegion.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/units/RMPathFinder.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldObject.h"
#include "vx5/2d/VX5GeometryTests.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
// A record holds its corner count in one byte, so SetOutline takes no more corners than Read can.
constexpr uint32_t MaxCorners = 255;
// Versions from which a record carries its flags as a signed byte, its centre, radius and shore
// records, and its flags as a full word.
constexpr uint32_t FirstVersionWithFlagByte = 24;
constexpr uint32_t FirstVersionWithCentre = 41;
constexpr uint32_t FirstVersionWithFlagWord = 42;
constexpr uint32_t CornerBytes = 8;
// Centre (two floats), radius and the shore record count.
constexpr uint32_t CentreBlockBytes = 16;

// The corners (0,0), (2,0) and (4,0) enclose no area, so they give their mean, (2,0).
VX5Vector CentreOf(const std::vector<VX5Vector>& points)
{
    VX5Vector centre;
    if (points.empty())
        return centre;
    // A polygon without area has no centroid; its corners' mean stands in.
    if (VX5PolygonAreaVector(points) != 0.0f)
        return VX5PolygonCentroidVector(centre, points);
    for (const VX5Vector& point : points)
        centre += point;
    return centre * (1.0f / static_cast<float>(points.size()));
}
} // namespace

RMPathRegion::RMPathRegion(RMPathFinder* finder, uint32_t id)
    : m_id(id), m_finder(finder), m_brigadeCallbacks(&VX5PtrListLinkTypes::DeleteElement<BrigadeCallbackInfo>)
{
}

RMPathRegion::~RMPathRegion() = default;

// Fields are taken in the order the record holds them, and both variable lengths are compared with
// the bytes left before memory is asked for.
bool RMPathRegion::Read(VX5TerrainRecordReader& stream, uint32_t mapVersion)
{
    if (mapVersion > LastMapVersion)
        stream.Fail(VX5FormatString("Map version %u is newer than the path regions know.", mapVersion));
    m_id = stream.UInt32();
    // The sign of the single byte is extended over the word: 0x80 becomes 0xFFFFFF80. In the
    // oldest records any value but 0 means forest and 0 means land.
    if (mapVersion >= FirstVersionWithFlagWord)
        m_flags = stream.UInt32();
    else if (mapVersion >= FirstVersionWithFlagByte)
        m_flags = static_cast<uint32_t>(static_cast<int32_t>(stream.Int8()));
    else
        m_flags = stream.UInt8() != 0 ? FlagForest : FlagLand;
    const uint32_t count = stream.UInt8();
    // Four corners need 32 bytes, or 48 where the centre block follows.
    const uint64_t needed = static_cast<uint64_t>(count) * CornerBytes +
                            (mapVersion >= FirstVersionWithCentre ? CentreBlockBytes : 0);
    if (needed > stream.BytesLeft())
        stream.Fail(VX5FormatString("Region %u has %u corners, more than the map holds.", m_id, count));
    std::vector<VX5Vector> points(count);
    for (VX5Vector& point : points)
    {
        point.x = stream.Float32();
        point.y = stream.Float32();
    }
    // Makes the box, edges and crossings but leaves the centre alone, so either branch below has
    // to set it.
    SetPoints(std::move(points));
    if (mapVersion >= FirstVersionWithCentre)
    {
        m_centre.x = stream.Float32();
        m_centre.y = stream.Float32();
        m_radius = stream.Float32();
        const uint32_t shoreCount = stream.UInt32();
        // Multiplied in 64 bits, so that a huge count cannot wrap round to a small size and pass
        // the test.
        const uint64_t shoreBytes = static_cast<uint64_t>(shoreCount) * ShoreVertexSize;
        if (shoreBytes > stream.BytesLeft())
            stream.Fail(VX5FormatString("Region %u has %u shore records, more than the map holds.", m_id, shoreCount));
        m_shoreVertices = stream.Bytes(static_cast<size_t>(shoreBytes));
        m_shoreVertexCount = shoreCount;
    }
    else
    {
        // Worked out from m_points, so it has to come after SetPoints.
        m_centre = CentreOf(m_points);
        m_radius = 0.0f;
        m_shoreVertices.clear();
        m_shoreVertexCount = 0;
    }
    return true;
}

// The one place where the corners change, so that the box, the edges and the crossings are remade
// with them. The centre is left to the caller.
void RMPathRegion::SetPoints(std::vector<VX5Vector> points)
{
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The box starts inside out, so the first corner sets both bounds; without corners it stays
    // that way and holds no point.
    m_lowest = VX5Vector(Infinity, Infinity);
    m_highest = VX5Vector(-Infinity, -Infinity);
    for (const VX5Vector& point : points)
    {
        if (std::isnan(point.x) || std::isnan(point.y))
        {
            // The inside test skips such a corner's edges, which may leave its answer true
            // outside the other corners' box.
            m_lowest = VX5Vector(-Infinity, -Infinity);
            m_highest = VX5Vector(Infinity, Infinity);
            break;
        }
        m_lowest = VX5Vector(std::min(m_lowest.x, point.x), std::min(m_lowest.y, point.y));
        m_highest = VX5Vector(std::max(m_highest.x, point.x), std::max(m_highest.y, point.y));
    }
    // Both rebuilds read m_points, so the new corners must be in place first.
    m_points = std::move(points);
    RebuildEdges();
    RebuildCrossings();
}

// Keeps, for each edge that is not level, its lower and upper y, its later corner and the vector
// from there back to the earlier one. From (0,0) to (4,2) this gives 0, 2, 4, 2, -4, -2.
void RMPathRegion::RebuildCrossings()
{
    m_crossings.clear();
    if (m_points.size() < 3)
        return;
    // Starting from the last corner puts the closing edge first.
    const VX5Vector* earlier = &m_points.back();
    for (const VX5Vector& later : m_points)
    {
        // Neither comparison holds for a y that is not a number, nor for two equal ones.
        if (earlier->y < later.y || later.y < earlier->y)
            m_crossings.push_back({std::min(earlier->y, later.y), std::max(earlier->y, later.y), later.x,
                                   later.y, earlier->x - later.x, earlier->y - later.y});
        earlier = &later;
    }
}

void RMPathRegion::RebuildEdges()
{
    // The edges already made are reset in place rather than made again: the local meshes rebuild
    // a cell's edges at every merge and cut.
    if (m_edges.size() > m_points.size())
        m_edges.erase(m_edges.begin() + static_cast<std::ptrdiff_t>(m_points.size()), m_edges.end());
    // Growing past the old capacity moves the edges, so a pointer to one taken earlier does not
    // outlast it.
    m_edges.reserve(m_points.size());
    while (m_edges.size() < m_points.size())
        m_edges.emplace_back(this, static_cast<uint32_t>(m_edges.size()));
    for (uint32_t i = 0; i < m_points.size(); ++i)
        m_edges[i].Reset(i);
}

// The corner count is tested before anything changes, so a refused outline leaves the region as it
// was. The radius and the shore records are not touched.
void RMPathRegion::SetOutline(std::vector<VX5Vector> points)
{
    if (points.size() > MaxCorners)
        VX5_THROW(VX5Exception, VX5FormatString("A path region has at most %u corners.", MaxCorners));
    SetPoints(std::move(points));
    m_centre = CentreOf(m_points);
}

// Sets this side only; LinkEdges sets both.
void RMPathRegion::SetEdge(uint32_t edge, RMPathRegion* across)
{
    if (edge >= m_edges.size())
        VX5_THROW(VX5Exception, L"Path region edge out of range.");
    m_edges[edge].SetNeighbour(across);
}

void RMPathRegion::LinkEdges(RMPathRegion& a, uint32_t edgeA, RMPathRegion& b, uint32_t edgeB)
{
    a.SetEdge(edgeA, &b);
    b.SetEdge(edgeB, &a);
}

// Links a to b and not back, so a link may lead one way only; the way back takes a call of its
// own.
RMPathRegion::LinkResult RMPathRegion::LinkNeighbour(RMPathRegion* a, RMPathRegion* b, uint32_t edge,
                                                     uint32_t mapVersion)
{
    if (mapVersion < FirstVersionWithRegions || a == nullptr || b == nullptr)
        return LinkResult::Ignored;
    // A region of fewer than 3 corners is no polygon: it takes no links.
    if (a->GetPointCount() < 3)
        return LinkResult::TooFewCorners;
    a->GetEdge(edge).SetNeighbour(b);
    return LinkResult::Linked;
}

// Numbers start at 1 because 0 marks a region without one. With forests A and B linked and C
// apart, the walk from A gives both 1, B is then passed over and C gets 2. The neighbour links
// must be set beforehand.
void RMPathRegion::NumberForests(const std::vector<std::unique_ptr<RMPathRegion>>& regions)
{
    uint32_t next = 1;
    for (const std::unique_ptr<RMPathRegion>& region : regions)
        if ((region->GetFlags() & FlagForest) != 0 && region->GetForestGroup() == 0)
            region->AssignForestGroup(next++);
}

// The number must not be 0: visited regions would still look unvisited, and two linked forests
// would push each other without end.
void RMPathRegion::AssignForestGroup(uint32_t number)
{
    if (m_forestGroup != 0)
        return;
    // The regions still to visit, the next one on top; pushed in reverse edge order, so the walk
    // takes the neighbours in edge order, as a recursion would.
    std::vector<RMPathRegion*> pending{this};
    while (!pending.empty())
    {
        RMPathRegion* region = pending.back();
        pending.pop_back();
        // A region can be pushed by several neighbours before its turn comes; only the first visit
        // counts.
        if (region->m_forestGroup != 0)
            continue;
        region->m_forestGroup = number;
        for (auto edge = region->m_edges.rbegin(); edge != region->m_edges.rend(); ++edge)
        {
            RMPathRegion* neighbour = edge->GetNeighbour();
            if (neighbour != nullptr && (neighbour->GetFlags() & FlagForest) != 0 && neighbour->m_forestGroup == 0)
                pending.push_back(neighbour);
        }
    }
}

// Cuts the links to the given region, or to all neighbours when it is null, along with the
// neighbours' links back.
void RMPathRegion::DisconnectNeighbours(const RMPathRegion* only)
{
    for (RMPathEdge& edge : m_edges)
    {
        RMPathRegion* neighbour = edge.GetNeighbour();
        if (neighbour == nullptr || (only != nullptr && neighbour != only))
            continue;
        // Cut before the call below, which comes back to this region for the same neighbour: each
        // call cuts a link before going deeper, so the recursion ends even where two regions share
        // several edges.
        edge.SetNeighbour(nullptr);
        // The neighbour's edges back lead only here, so its walk ends there.
        neighbour->DisconnectNeighbours(this);
    }
}

// In game days, and 0 without a finder or a running game, so that a region can be used outside a
// game.
float RMPathRegion::CurrentGameTime() const
{
    const RMGame* game = m_finder != nullptr ? m_finder->GetGame() : nullptr;
    return game != nullptr ? game->GetGameTime().GetGameDays() : 0.0f;
}

void RMPathRegion::TouchOccupancy()
{
    m_lastOccupancyChange = CurrentGameTime();
}

float RMPathRegion::TimeSinceOccupancyChange() const
{
    return CurrentGameTime() - m_lastOccupancyChange;
}

// The brigade is listed and the time noted before the callbacks run, so they find the region
// already up to date. Duplicates are not looked for: a brigade added twice has two entries, and
// RemoveBrigade takes out both.
void RMPathRegion::AddBrigade(const BrigadeLink& brigade)
{
    m_brigades.emplace_back(brigade);
    TouchOccupancy();
    RMBrigade* entering = brigade.Get();
    for (BrigadeCallbackInfo* callback : m_brigadeCallbacks)
        if (callback->function != nullptr)
            callback->function(callback->context1, callback->context2, entering);
}

// Besides the entries with the given id, this sweeps out those whose object is gone or of another
// kind, and counts them too.
template <class Entries> uint32_t RMPathRegion::RemoveEntries(Entries& entries, uint32_t kind, uint32_t id)
{
    uint32_t removed = 0;
    for (auto entry = entries.begin(); entry != entries.end();)
    {
        const RMWorldObject* object = entry->Get();
        if (object == nullptr || !object->IsKindOf(kind) || object->GetID() == id)
        {
            // Erasing answers the entry after the removed one, so the loop steps on only when it
            // keeps an entry.
            entry = entries.erase(entry);
            ++removed;
        }
        else
            ++entry;
    }
    return removed;
}

void RMPathRegion::RemoveBrigade(uint32_t brigadeId)
{
    // Swept entries count as a change of occupancy as well; when nothing was removed, the time
    // stays as it was.
    const uint32_t removed = RemoveEntries(m_brigades, RMWorldObject::KindBrigade, brigadeId);
    for (uint32_t k = 0; k < removed; ++k)
        TouchOccupancy();
}

// Unlike brigades, piles leave the time of the last occupancy change alone.
void RMPathRegion::RemoveCargoPile(uint32_t pileId)
{
    RemoveEntries(m_cargoPiles, RMWorldObject::KindCargoPile, pileId);
}
