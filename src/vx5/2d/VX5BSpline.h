// VX5BSpline: the knots and the B-spline and rational (NURBS) basis of a curve.
#pragma once

#include <cstdint>
#include <vector>

// What a rational B-spline curve needs besides its control points: one weight per control
// point (n = the number of weights), the degree p and the knot mode. The curve that derives from
// it sums its control points times RationalBasis. Knots are whole numbers:
//   Uniform: k(i) = i.
//   Clamped: 0 for i ≤ p, i − p for p < i < n, n − p for i ≥ n (the end knots repeat p + 1 times).
//   Piece: 0 for i < p + 1 + o, else 1: one Bezier piece of degree p over the control points
//          o … o + p, with the parameter from 0 to 1.
// The basis is the Cox–de Boor recursion evaluated directly in single precision, so a value
// costs 2^p steps. Any other knot mode raises VX5Exception when a knot is asked for.
class VX5BSpline
{
public:
    static constexpr uint32_t Uniform = 0;
    static constexpr uint32_t Clamped = 1;
    static constexpr uint32_t Piece = 2;

    void SetDegree(uint32_t degree) { m_degree = degree; }
    uint32_t GetDegree() const { return m_degree; }
    void SetKnotMode(uint32_t mode) { m_knotMode = mode; }
    uint32_t GetKnotMode() const { return m_knotMode; }

    // Knot i, with the offset o of the Bezier piece in the piece mode.
    uint32_t GetKnot(uint32_t i, uint32_t o) const;
    // N(i, p)(t): degree 0 is 1 on k(i) ≤ t ≤ k(i + 1), both bounds included; a term whose two
    // knots are equal counts 0.
    float Basis(uint32_t i, uint32_t p, float t, uint32_t o) const;
    // R(i, p)(t) = w(i)·N(i, p)(t) / Σ w(j)·N(j, p)(t) over all weights; 0 when the sum is 0.
    float RationalBasis(uint32_t i, uint32_t p, float t, uint32_t o) const;

    // One weight per control point.
    std::vector<float> weights;

private:
    uint32_t m_degree = 3;
    uint32_t m_knotMode = Uniform;
};
