// VX5Poly: the polygon interface that game and engine code program against.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <vector>

// One row of a rasterised polygon: the cells from firstColumn to lastColumn, both included.
struct VX5PolySpan
{
    int32_t row = 0;
    int32_t firstColumn = 0;
    int32_t lastColumn = 0;

    bool operator==(const VX5PolySpan&) const = default;
};

// A polygon is a closed ring of 2-D points: indices run from 0 to count - 1 and the point after
// the last is the first. Points are handed out by address; an address stays valid until the
// polygon changes its point storage (growing, clearing). The points of every polygon lie in one
// block (GetPoints), which the measurements and tests read through the free routines of
// VX5GeometryTests. The interface holds no data of its own; VX5StaticPoly and VX5DynamicPoly keep
// the points and differ in how they insert, remove and replace them.
class VX5Poly
{
public:
    VX5Poly() = default;
    VX5Poly(const VX5Poly&) = delete;
    VX5Poly& operator=(const VX5Poly&) = delete;
    virtual ~VX5Poly() = default;

    virtual uint32_t GetCount() const = 0;
    // Raises VX5Exception when index is not below the count.
    virtual VX5Vector* GetPoint(uint32_t index) = 0;
    // The point after index, wrapping to the first; null for a polygon without points.
    virtual VX5Vector* GetNextPoint(uint32_t index);
    // The point before index, index 0 giving the last; null for a polygon without points.
    virtual VX5Vector* GetPrevPoint(uint32_t index);
    // Signed area: positive for counter-clockwise points with y up, 0 without points.
    virtual float GetArea() const;
    // Writes the centroid of the enclosed area into out and returns out.
    virtual VX5Vector& GetCentroid(VX5Vector& out) const;
    // The first point of the storage, which callers may read in place; null when there is none.
    virtual VX5Vector* GetPoints() = 0;
    // 0 inside; otherwise the distance to the nearest edge, whose nearest point goes to closest.
    virtual float DistanceToPoint(const VX5Vector& point, VX5Vector* closest) const;
    virtual VX5Vector* InsertPoint(uint32_t position, VX5Vector point) = 0;
    // Appends; returns the stored point.
    virtual VX5Vector* AddPoint(VX5Vector point) = 0;
    // Replaces the points with those of the list, as far as the polygon's storage allows.
    virtual void SetPoints(const std::vector<VX5Vector>& points) = 0;
    // Writes the point at index modulo the count and returns it; null without points.
    virtual VX5Vector* SetPoint(uint32_t index, VX5Vector point);
    virtual void RemovePoint(uint32_t position) = 0;
    // Drops every point.
    virtual void Clear() = 0;
    // Appends the other polygon's points in index order, each through AddPoint.
    virtual void AppendPoints(const VX5Poly& other);
    // The smallest distance between a vertex of this polygon and one of the other; mean (when
    // given) receives the sum of all those distances divided by this polygon's count (0 for an
    // empty polygon). 1e10 when either has no points.
    virtual float MinDistanceToPolygon(const VX5Poly& other, float* mean) const;
    // The smallest distance from the point to a vertex; 1e10 for an empty polygon.
    virtual float MinDistanceToPoint(const VX5Vector& point) const;
    // The same two with squared distances.
    virtual float MinDistanceSquaredToPolygon(const VX5Poly& other, float* mean) const;
    virtual float MinDistanceSquaredToPoint(const VX5Vector& point) const;
    // Minimum x, minimum y, maximum x, maximum y; (0, 0, 0, 0) for an empty polygon.
    virtual void GetBoundingRect(float rect[4]) const;
    // Appends the convex hull, by gift wrapping from the lowest point (the first of equally low
    // ones), counter-clockwise for y up, at most 100 points.
    virtual void GetConvexHull(std::vector<VX5Vector>& out) const;
    // With four points or more: drops each point whose triangle with its neighbours (the last
    // point kept before it, the next point before thinning) has |cross product| ≤ tolerance.
    virtual void RemoveCollinearPoints(float tolerance);
    // Whether the segment a-b touches the area (a or b inside, or crossing an edge).
    virtual bool IntersectsSegment(const VX5Vector& a, const VX5Vector& b) const;
    // Whether this outline and the outline of the listed points overlap.
    virtual bool IntersectsPolygon(const std::vector<VX5Vector>& points) const;
    virtual bool IntersectsPolygon(const VX5Vector* points, uint32_t count) const;
    // Whether the segment a-b touches the area; hit (when given): a when a is inside, else the
    // crossing nearest to a.
    virtual bool IntersectsSegment(const VX5Vector& a, const VX5Vector& b, VX5Vector* hit) const;
    virtual bool ContainsPoint(const VX5Vector& point) const;

    // The unit direction from the previous point to point i plus that from the next point to
    // point i, normalised: at a convex corner of a counter-clockwise ring it points outward.
    VX5Vector GetCornerDirection(uint32_t index) const;
    // With three points or more, moves every point by distance along the unit bisector of its
    // edges' outward normals (outward for a counter-clockwise ring with y up).
    void Offset(float distance);
    // Appends the spans of the square cells of the given size whose centre rows the polygon
    // covers. Raises VX5Exception below 3 points, for a cell size that is not above 0, for an
    // odd number of crossings on a row and for cells beyond the range of int32_t.
    void Rasterize(std::vector<VX5PolySpan>& spans, float cellSize) const;

    // Read-only forms of the point accessors.
    const VX5Vector* GetPoint(uint32_t index) const { return const_cast<VX5Poly*>(this)->GetPoint(index); }
    const VX5Vector* GetNextPoint(uint32_t index) const { return const_cast<VX5Poly*>(this)->GetNextPoint(index); }
    const VX5Vector* GetPrevPoint(uint32_t index) const { return const_cast<VX5Poly*>(this)->GetPrevPoint(index); }
    const VX5Vector* GetPoints() const { return const_cast<VX5Poly*>(this)->GetPoints(); }

protected:
    // Raises VX5Exception when index is not below count.
    static void CheckIndex(uint32_t index, uint32_t count);
};
