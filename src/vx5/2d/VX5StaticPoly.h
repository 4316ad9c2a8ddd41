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

    using VX5Poly::GetNextPoint;
    using VX5Poly::GetPoint;
    using VX5Poly::GetPoints;
    using VX5Poly::GetPrevPoint;

    uint32_t GetPointCount() const override { return m_count; }
    uint32_t GetCapacity() const { return m_capacity; }
    VX5Vector* GetPoint(uint32_t index) override;
    VX5Vector* GetNextPoint(uint32_t index) override;
    VX5Vector* GetPrevPoint(uint32_t index) override;
    float GetArea() const override;
    VX5Vector& GetCentroid(VX5Vector& out) const override;
    VX5Vector* GetPoints() override { return m_points.get(); }
    float GetDistance(const VX5Vector& point, VX5Vector* closest) const override;
    // A full array grows before the position is checked, so a refused insertion may leave the
    // capacity larger while the points stay as they were.
    VX5Vector* InsertPoint(uint32_t position, VX5Vector point) override;
    VX5Vector* AddPoint(VX5Vector point) override;
    // Takes as many points of the list as the capacity holds; without an array, none.
    void SetPoints(const std::vector<VX5Vector>& points) override;
    VX5Vector* SetPoint(uint32_t index, VX5Vector point) override;
    // Moves the later points down; the capacity stays.
    void RemovePoint(uint32_t position) override;
    void Clear() override;
    bool IntersectsSegment(const VX5Vector& a, const VX5Vector& b) const override;
    bool IntersectsPointVector(const std::vector<VX5Vector>& points) const override;
    bool IntersectsPointArray(const VX5Vector* points, uint32_t count) const override;
    bool FindSegmentIntersection(const VX5Vector& a, const VX5Vector& b, VX5Vector& hit) const override;
    bool ContainsPoint(const VX5Vector& point) const override;

private:
    void Grow();

    std::unique_ptr<VX5Vector[]> m_points;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
};
