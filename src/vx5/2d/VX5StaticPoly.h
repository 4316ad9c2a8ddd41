// VX5StaticPoly: a polygon whose points sit in one owned array that grows five points at a time.
#pragma once

#include "vx5/2d/VX5Poly.h"

#include <cstdint>
#include <memory>
#include <vector>

// The points are plain values in one block, read in place through GetPoints. Every array the
// polygon makes holds exactly capacity points, each (0, 0); adding to a full array grows it by
// GrowthStep points and copies the points in use across. The array never shrinks: removing a
// point keeps the capacity, and only Clear frees it. SetPoints never grows the array.
class VX5StaticPoly : public VX5Poly
{
public:
    static constexpr uint32_t GrowthStep = 5;

    VX5StaticPoly() = default;
    // count = capacity = n, every point (0, 0); n = 0 gives the empty polygon.
    explicit VX5StaticPoly(uint32_t n);
    // Takes the array as its own without copying it: count = capacity = n. The array must hold
    // n points; raises VX5Exception when it is null and n is not 0.
    VX5StaticPoly(std::unique_ptr<VX5Vector[]> points, uint32_t n);
    ~VX5StaticPoly() override = default;

    using VX5Poly::GetPoint;
    using VX5Poly::GetPoints;

    uint32_t GetCount() const override { return m_count; }
    uint32_t GetCapacity() const { return m_capacity; }
    VX5Vector* GetPoint(uint32_t index) override;
    VX5Vector* GetPoints() override { return m_points.get(); }
    // Grows a full array first, then raises VX5Exception ("Invalid position given when inserting
    // point into a poly. (Pos: %u, Size: %u)") for a position beyond the count, so a refused
    // insertion may leave the capacity larger while the points stay as they were. Inserts before
    // position (position == count appends) and returns the stored point.
    VX5Vector* InsertPoint(uint32_t position, VX5Vector point) override;
    VX5Vector* AddPoint(VX5Vector point) override;
    // Takes as many points of the list as the capacity holds; without an array, none.
    void SetPoints(const std::vector<VX5Vector>& points) override;
    // Moves the later points down; the capacity stays. Raises VX5Exception ("Invalid position
    // given to remove point from poly. (Pos: %u, Size: %u)") for a position not below the count.
    void RemovePoint(uint32_t position) override;
    // Frees the array: count and capacity 0.
    void Clear() override;
    // Adds n zeroed points of capacity, keeping the points in use.
    void Grow(uint32_t n);

private:

    std::unique_ptr<VX5Vector[]> m_points;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
};
