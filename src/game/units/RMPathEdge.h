// RMPathEdge: one edge of a navigation region, with its neighbour and the crossing fraction a route uses.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <vector>

class RMPathRegion;

/*
 Edge i of a region runs from corner i to corner (i + 1) mod n of its owner. It names the region
 on its other side (none at the map border or where no link was read); links are one-sided, so
 the neighbour's matching edge names this region only when a link of its own said so. The
 crossing fraction is where a route passes the edge; it lives on the map's edge, so every request
 whose route crosses the edge shares it.

 Its two corners, direction and length are cached by Update and must be refreshed when the
 corners change: a search reads them for every edge it passes, and holding them here spares it a
 second trip to memory through the owner's corner list. A zero-length edge keeps a zero direction,
 and nothing here divides by its length.

 A region keeps its edges side by side and may move them when its corners are replaced; nothing
 else copies or moves an edge.
*/
class RMPathEdge
{
public:
    // The corner walks give up after this many regions on a map whose links never lead back.
    static constexpr uint32_t MaxCornerSteps = 256;
    // Where a new edge is crossed: its middle.
    static constexpr float InitialCrossing = 0.5f;

    RMPathEdge(RMPathRegion* region, uint32_t index) : m_region(region), m_index(index) {}
    RMPathEdge(const RMPathEdge&) = delete;
    RMPathEdge& operator=(const RMPathEdge&) = delete;
    RMPathEdge(RMPathEdge&&) = default;
    RMPathEdge& operator=(RMPathEdge&&) = default;

    // Takes the owner's corners at the index and the next one; direction = end − start and
    // length = |direction|; the direction is divided by the length only when that is above 0.
    void Update();
    // Makes this the region's edge at the index as a new one would be (no neighbour, the crossing
    // at 0.5), its direction and length updated.
    void Reset(uint32_t index);

    RMPathRegion* GetRegion() const { return m_region; }
    uint32_t GetIndex() const { return m_index; }
    const VX5Vector& GetDirection() const { return m_direction; }
    float GetLength() const { return m_length; }
    float GetCrossing() const { return m_crossing; }
    void SetCrossing(float crossing) { m_crossing = crossing; }
    RMPathRegion* GetNeighbour() const { return m_neighbour; }
    void SetNeighbour(RMPathRegion* neighbour) { m_neighbour = neighbour; }

    const VX5Vector& GetStart() const { return m_start; }
    const VX5Vector& GetEnd() const { return m_end; }
    // (start + end) × 0.5.
    VX5Vector GetMidpoint() const;
    // start + direction × (crossing × length).
    VX5Vector GetCrossingPoint() const;
    // dot(direction, point − start).
    float SignedDistanceAlong(const VX5Vector& point) const;
    // The distance from the point to the edge, with the edge's nearest point when asked: what
    // VX5DistancePointSegment answers for start and end, from the direction and length kept.
    float DistanceTo(const VX5Vector& point, VX5Vector* nearest) const;
    // The nearest point of the edge, kept margin away from both ends (the margin shrinks to half
    // the length on a short edge); margin ≤ 0 gives the plain nearest point.
    VX5Vector ClosestPoint(const VX5Vector& point, float margin) const;
    // Where segment a–b crosses the edge, held margin away from the ends; the midpoint when it
    // does not cross.
    VX5Vector CrossingPointOf(const VX5Vector& a, const VX5Vector& b, float margin) const;

    // Which corner of the edge a corner walk turns around.
    enum class Corner
    {
        Start,
        End
    };
    // Walks around the corner from region to region through the links; true at the first region
    // that is closed or lacks the medium (the water bit when water, else the land bit), at an edge
    // without neighbour or a neighbour without an edge back, and when the walk takes more than
    // MaxCornerSteps steps; false when it comes back to this edge.
    bool IsCornerOnBoundary(Corner corner, bool water) const;
    // Walks around the corner the same way: true when the target region is reached; false at a
    // missing neighbour or back edge, at a neighbour whose medium bits differ from this edge's
    // region's, when the first neighbour is not in the set (when one is given), back at this edge,
    // or after MaxCornerSteps steps. Every neighbour the walk steps into before the target is
    // appended to met, when given.
    bool SameMediumFanReaches(Corner corner, const RMPathRegion* target,
                              const std::vector<const RMPathRegion*>* set,
                              std::vector<RMPathRegion*>* met = nullptr) const;

private:
    // The edge the walk around the corner takes after crossing this one: the neighbour's edge
    // beside its edge back to this region, or null when there is no neighbour or no edge back.
    const RMPathEdge* NextAroundCorner(Corner corner) const;

    // What a search reads of every edge it passes comes first, in one run.
    RMPathRegion* m_neighbour = nullptr;
    VX5Vector m_start;
    VX5Vector m_end;
    VX5Vector m_direction;
    float m_length = 0.0f;
    float m_crossing = InitialCrossing;
    RMPathRegion* m_region;
    uint32_t m_index;
};
