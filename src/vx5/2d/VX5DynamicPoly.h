// VX5DynamicPoly: a polygon whose points sit in a growable sequence.
#pragma once

#include "vx5/2d/VX5Poly.h"

#include <memory>
#include <vector>

// Insertion and removal never fail: a position at or past the end appends (InsertPoint) or does
// nothing (RemovePoint); SetPoints replaces all points. The distance to a point takes, of
// equally near edges, the earlier one.
class VX5DynamicPoly : public VX5Poly
{
public:
    VX5DynamicPoly() = default;
    explicit VX5DynamicPoly(std::vector<VX5Vector> points) : m_points(std::move(points)) {}

    using VX5Poly::GetPoint;
    using VX5Poly::GetPoints;

    uint32_t GetCount() const override { return static_cast<uint32_t>(m_points.size()); }
    VX5Vector* GetPoint(uint32_t index) override;
    VX5Vector* GetPoints() override { return m_points.empty() ? nullptr : m_points.data(); }
    float DistanceToPoint(const VX5Vector& point, VX5Vector* closest) const override;
    VX5Vector* InsertPoint(uint32_t position, VX5Vector point) override;
    VX5Vector* AddPoint(VX5Vector point) override;
    void SetPoints(const std::vector<VX5Vector>& points) override;
    void RemovePoint(uint32_t position) override;
    void Clear() override;

    const std::vector<VX5Vector>& GetPointVector() const { return m_points; }

private:
    std::vector<VX5Vector> m_points;
};

// Builds a polygon from one command of 2-D path data: "M", "L" and "C" with exactly two values
// set the current point to them, "m", "l" and "c" with two values move it by them, and the
// current point is then appended to the polygon in the slot (an empty slot first gets a new
// VX5DynamicPoly). Any other command or value count, and a null slot, answer false.
bool VX5AddPathCommandToPoly(char command, VX5Vector& current, const float* values, uint32_t count,
                             std::unique_ptr<VX5Poly>* slot);
