// VX5PathSegment: one link of a 2-D path, and the walks by distance along a chain of them.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cstdint>

// A path in the plane is a chain of segments linked through next (and back through prev). Each
// segment knows its ends, its length and its path offset (the distance along the whole chain at
// which it begins) and answers its point and direction at a local distance, measured from its
// own start. A chain is walked from the segment on which a walk is called, normally the first.
//
// A segment does not delete its neighbours: whoever builds a chain releases it.
class VX5PathSegment
{
public:
    VX5PathSegment() = default;
    VX5PathSegment(const VX5PathSegment&) = delete;
    VX5PathSegment& operator=(const VX5PathSegment&) = delete;
    virtual ~VX5PathSegment() = default;

    // The point at a local distance; not clamped to the segment. Returns out.
    virtual VX5Vector& GetPointAt(float distance, VX5Vector& out) const = 0;
    // The unit direction at a local distance. Returns out.
    virtual VX5Vector& GetDirectionAt(float distance, VX5Vector& out) const = 0;

    // The point at a local distance; before the start or beyond the end, the segment carried on
    // in a straight line along its direction at that end. Returns out.
    VX5Vector& GetExtendedPointAt(float distance, VX5Vector& out) const;
    // The length of this segment and of all segments after it, summed from the last one back.
    float GetRemainingLength() const;
    // The point at a distance along the chain: on the first segment whose end lies at or beyond
    // it (or the last one), extended beyond that segment's ends.
    void PointAtDistance(float distance, VX5Vector& out) const;
    // 1 and the unit direction on the first segment that holds the chain distance (at a joint the
    // earlier one); 0 and out untouched when no segment holds it.
    uint32_t FindDirectionAtDistance(float distance, VX5Vector& out) const;

    VX5Vector start{0.0f, 0.0f};
    VX5Vector end{0.0f, 0.0f};
    float length = 0.0f;
    // The distance along the chain at which this segment begins.
    float pathOffset = 0.0f;
    VX5PathSegment* prev = nullptr;
    // Null for the last segment of a chain.
    VX5PathSegment* next = nullptr;
};
