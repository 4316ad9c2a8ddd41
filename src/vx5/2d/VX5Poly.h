// VX5Poly: the polygon interface that game and engine code program against.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <vector>

// A polygon is a closed ring of 2-D points: indices run from 0 to count - 1 and the point after
// the last is the first. Points are handed out by address; an address stays valid until the
// polygon changes its point storage (growing, clearing). The interface holds no data of its own.
class VX5Poly
{
public:
    VX5Poly() = default;
    VX5Poly(const VX5Poly&) = delete;
    VX5Poly& operator=(const VX5Poly&) = delete;
    virtual ~VX5Poly() = default;

    virtual uint32_t GetPointCount() const = 0;
    // Raises VX5Exception when index is not below the point count.
    virtual VX5Vector* GetPoint(uint32_t index) = 0;
    // The point after index, wrapping to the first; null for a polygon without points.
    virtual VX5Vector* GetNextPoint(uint32_t index) = 0;
    // The point before index, index 0 giving the last; null for a polygon without points.
    virtual VX5Vector* GetPrevPoint(uint32_t index) = 0;
    // Signed area: positive for counter-clockwise points with y up, 0 without points.
    virtual float GetArea() const = 0;
    // Writes the centroid of the enclosed area into out and returns out.
    virtual VX5Vector& GetCentroid(VX5Vector& out) const = 0;
    // The first point of the storage, which callers may read in place; null when there is none.
    virtual VX5Vector* GetPoints() = 0;
    // 0 inside; otherwise the distance to the nearest edge, whose nearest point goes to closest.
    virtual float GetDistance(const VX5Vector& point, VX5Vector* closest) const = 0;
    // Inserts before position (position == count appends); raises VX5Exception when position
    // is beyond the count. Returns the stored point.
    virtual VX5Vector* InsertPoint(uint32_t position, VX5Vector point) = 0;
    // Appends; returns the stored point.
    virtual VX5Vector* AddPoint(VX5Vector point) = 0;
    // Replaces the points with those of the list, as far as the polygon's storage allows.
    virtual void SetPoints(const std::vector<VX5Vector>& points) = 0;
    // Writes the point at index modulo the count and returns it; null without points.
    virtual VX5Vector* SetPoint(uint32_t index, VX5Vector point) = 0;
    // Raises VX5Exception when position is not below the count.
    virtual void RemovePoint(uint32_t position) = 0;
    // Drops every point and the storage.
    virtual void Clear() = 0;
    // Appends the other polygon's points in index order, each through AddPoint.
    virtual void AddPoints(const VX5Poly& other);
    // Whether the segment a-b touches the area (a or b inside, or crossing an edge).
    virtual bool IntersectsSegment(const VX5Vector& a, const VX5Vector& b) const = 0;
    // Whether this outline and the outline of the listed points overlap.
    virtual bool IntersectsPointVector(const std::vector<VX5Vector>& points) const = 0;
    // Whether this outline and the outline of the given points overlap.
    virtual bool IntersectsPointArray(const VX5Vector* points, uint32_t count) const = 0;
    // Whether the segment a-b touches the area; hit: a when a is inside, else the crossing
    // nearest to a.
    virtual bool FindSegmentIntersection(const VX5Vector& a, const VX5Vector& b, VX5Vector& hit) const = 0;
    virtual bool ContainsPoint(const VX5Vector& point) const = 0;

    // Read-only forms of the point accessors.
    const VX5Vector* GetPoint(uint32_t index) const { return const_cast<VX5Poly*>(this)->GetPoint(index); }
    const VX5Vector* GetNextPoint(uint32_t index) const { return const_cast<VX5Poly*>(this)->GetNextPoint(index); }
    const VX5Vector* GetPrevPoint(uint32_t index) const { return const_cast<VX5Poly*>(this)->GetPrevPoint(index); }
    const VX5Vector* GetPoints() const { return const_cast<VX5Poly*>(this)->GetPoints(); }
};
