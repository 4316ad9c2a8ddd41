// RMCity: the exits through which brigades leave, through the gates of complete walls or across
// the edges of the city's region, and the gates' reservations.
#include "game/settlements/RMCity.h"

#include "game/brigades/RMBrigade.h"
#include "game/units/RMPathEdge.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// How far an exit keeps from the ends of an edge it may not round, and how far outside the edge
// it stands.
constexpr float EdgeMargin = 0.5f;
// Every exit that GetExitPosition reports carries this same speed, through a gate or over an edge.
constexpr float ExitSpeedFactor = 1.25f;

float Distance(const VX5Vector& a, const VX5Vector& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Some medium must be set and the region must not be closed. Which medium it is gets tested
// separately by AllowsMode.
bool IsPassable(const RMPathRegion* region)
{
    const uint32_t flags = region->GetFlags();
    return (flags & RMPathRegion::MediumBits) != 0 && (flags & RMPathRegion::FlagClosed) == 0;
}

bool AllowsMode(const RMPathRegion* region, bool water)
{
    return (region->GetFlags() & (water ? RMPathRegion::FlagWater : RMPathRegion::FlagLand)) != 0;
}
} // namespace

// Returns 1 with the outputs filled, or 0 with them untouched. Complete walls send land traffic
// through the nearest gate. Water traffic, incomplete walls and regionOnly all go over the
// region's edges.
uint32_t RMCity::FindExit(const VX5Vector& target, VX5Vector& position, VX5Vector& direction, uint32_t& index,
                          bool water, bool regionOnly) const
{
    if (walls >= 1.0f && !water && !regionOnly)
    {
        // Complete walls without an entrance give no land exit at all; the search does not fall
        // back to the edges.
        if (entrances.empty())
            return 0;
        // The comparison is strict, so of two equally near gates the first in order wins.
        size_t best = 0;
        for (size_t k = 1; k < entrances.size(); ++k)
            if (Distance(entrances[k].position, target) < Distance(entrances[best].position, target))
                best = k;
        position = entrances[best].position;
        direction = entrances[best].facing;
        // This is the position in entrances, the same number that ReserveExit and CheckExitStatus
        // take.
        index = static_cast<uint32_t>(best);
        return 1;
    }

    if (region == nullptr)
        return 0;
    const RMGame* game = GetGame();
    float bestDistance = std::numeric_limits<float>::infinity();
    const RMPathEdge* bestEdge = nullptr;
    VX5Vector bestPoint;
    for (RMPathEdge* edge : region->GetEdges())
    {
        const RMPathRegion* neighbour = edge->GetNeighbour();
        if (neighbour == nullptr || !IsPassable(neighbour) || !AllowsMode(neighbour, water))
            continue;
        const VX5Vector& start = edge->GetStart();
        const VX5Vector& d = edge->GetDirection();
        const float length = edge->GetLength();
        // The target's place along the edge is clamped to the edge, so a target beyond either end
        // yields that end.
        float t = std::clamp(edge->SignedDistanceAlong(target), 0.0f, length);
        // A corner on the boundary is not to be cut, so the exit moves inward from it. On an edge
        // 3 long, 0.2 becomes 0.5. On one 0.3 long, t becomes 0.3 here, and the end's test then
        // brings it to the middle, 0.15, if that corner is on the boundary too.
        if (t < EdgeMargin && edge->IsCornerOnBoundary(RMPathEdge::Corner::Start, water))
            t = std::min(EdgeMargin, length);
        if (t > length - EdgeMargin && edge->IsCornerOnBoundary(RMPathEdge::Corner::End, water))
            t = std::max(length - EdgeMargin, 0.5f * length);
        // The exit stands beside the edge, on the side (d.y, -d.x), which is also the direction
        // returned below. From start (0, 0) with d (1, 0) and t 2, it lies at (2, -0.5).
        const VX5Vector candidate(start.x + t * d.x + EdgeMargin * d.y, start.y + t * d.y - EdgeMargin * d.x);
        // Near a corner the sideways step can miss the neighbour. The point then still counts if
        // the region actually there is passable, is no city and suits the mode.
        if (!neighbour->ContainsPoint(candidate))
        {
            const RMPathRegion* found = game != nullptr ? game->FindPathRegionAt(candidate) : nullptr;
            if (found == nullptr || !IsPassable(found) || (found->GetFlags() & RMPathRegion::FlagCity) != 0 ||
                !AllowsMode(found, water))
                continue;
        }
        const float distance = Distance(candidate, target);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            bestEdge = edge;
            bestPoint = candidate;
        }
    }
    if (bestEdge == nullptr)
        return 0;
    position = bestPoint;
    direction = VX5Vector(bestEdge->GetDirection().y, -bestEdge->GetDirection().x);
    // A fixed value, not the number of the nearest gate.
    index = 0;
    return 1;
}

// A failed search becomes an exception, so a return from here is always true with all outputs set.
bool RMCity::GetExitPosition(const VX5Vector& target, bool water, VX5Vector& point, VX5Vector& direction, float& speed,
                             uint32_t& gate)
{
    if (FindExit(target, point, direction, gate, water, false) == 0)
        VX5_THROW(VX5Exception, VX5FormatString("Could not find exit for city %s and target (%.2f, %.2f)",
                                                VX5ToNarrow(name).c_str(), target.x, target.y));
    speed = ExitSpeedFactor;
    return true;
}

VX5Vector RMCity::GetExitOffset(const VX5Vector& target, bool water) const
{
    VX5Vector position;
    VX5Vector direction;
    uint32_t index = 0;
    FindExit(target, position, direction, index, water, false);
    // The result is relative to the anchor: an exit at (12, 7) with the anchor at (10, 10) gives
    // (2, -3).
    return VX5Vector(position.x - anchor.x, position.y - anchor.y);
}

namespace
{
// With no entrances every index is refused, 0 included. Callers must therefore rule out the city
// without gates first.
void CheckEntranceIndex(const std::wstring& name, uint32_t index, size_t count)
{
    if (index >= count)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error check exit status. Index exceeds number of entrances. %s, %d / %d",
                                  VX5ToNarrow(name).c_str(), index, static_cast<uint32_t>(count)));
}
} // namespace

bool RMCity::ExitsOverRegionWithoutGates() const
{
    // Below complete walls a land exit goes over the region's edges with index 0, which names no
    // gate when the city has none.
    return walls < 1.0f && entrances.empty();
}

void RMCity::GetExit(uint32_t gate, const BrigadeLink& brigade)
{
    // Without gates the index 0 from FindExit would make ReserveExit throw, so there is nothing to
    // reserve.
    if (!ExitsOverRegionWithoutGates())
        ReserveExit(gate, brigade);
}

// A new reservation replaces the old one without asking who held it. The reference points into
// entrances, which CacheEntrances clears, so it must not be kept across that call.
RMCity::BrigadeLink& RMCity::ReserveExit(uint32_t index, const BrigadeLink& brigade)
{
    CheckEntranceIndex(name, index, entrances.size());
    entrances[index].occupant = brigade;
    return entrances[index].occupant;
}

// True means the gate is taken: the brigade that reserved it is still inside this city.
bool RMCity::CheckExitStatus(uint32_t index)
{
    if (walls <= 0.0f || ExitsOverRegionWithoutGates())
        return false;
    CheckEntranceIndex(name, index, entrances.size());
    BrigadeLink& occupant = entrances[index].occupant;
    if (!occupant.IsValid())
        return false;
    const Link& leaving = occupant->containerLink;
    if (leaving.IsValid() && leaving->GetID() == GetID())
        return true;
    // The brigade is no longer in this city, so its reservation is dropped during this query and
    // the next one finds the gate free.
    occupant = BrigadeLink();
    return false;
}
