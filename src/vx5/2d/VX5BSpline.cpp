// VX5BSpline: knots by mode and the Cox–de Boor recursion.
#include "vx5/2d/VX5BSpline.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

uint32_t VX5BSpline::GetKnot(uint32_t i, uint32_t o) const
{
    const uint32_t n = static_cast<uint32_t>(weights.size());
    switch (m_knotMode)
    {
    case Uniform:
        return i;
    case Clamped:
        // Degree 3 with 5 weights gives the knots 0 0 0 0 1 2 2 2 2. The number of weights must
        // not be below the degree, because the subtraction is unsigned.
        if (i <= m_degree)
            return 0;
        if (i < n)
            return i - m_degree;
        return n - m_degree;
    case Piece:
        return i < m_degree + 1 + o ? 0 : 1;
    default:
        break;
    }
    VX5_THROW(VX5Exception, VX5FormatWString(L"Unknown B-spline knot mode: %u.", m_knotMode));
}

float VX5BSpline::Basis(uint32_t i, uint32_t p, float t, uint32_t o) const
{
    const float ki = static_cast<float>(GetKnot(i, o));
    const float kNext = static_cast<float>(GetKnot(i + 1, o));
    // At a knot shared by two spans both answer 1. In uniform mode N(0, 1)(1) is therefore 2, and
    // the division in RationalBasis brings it back to 1.
    if (p == 0)
        return (ki <= t && t <= kNext) ? 1.0f : 0.0f;
    const float kip = static_cast<float>(GetKnot(i + p, o));
    const float kip1 = static_cast<float>(GetKnot(i + p + 1, o));
    float value = 0.0f;
    if (kip != ki)
        value += (t - ki) / (kip - ki) * Basis(i, p - 1, t, o);
    if (kip1 != kNext)
        value += (kip1 - t) / (kip1 - kNext) * Basis(i + 1, p - 1, t, o);
    return value;
}

float VX5BSpline::RationalBasis(uint32_t i, uint32_t p, float t, uint32_t o) const
{
    float sum = 0.0f;
    for (uint32_t j = 0; j < weights.size(); ++j)
        sum += weights[j] * Basis(j, p, t, o);
    // A parameter outside every basis function's span leaves the sum at 0, which must not become a
    // divisor.
    if (sum == 0.0f)
        return 0.0f;
    // Indices past the last weight contribute nothing.
    const float weight = i < weights.size() ? weights[i] : 0.0f;
    return weight * Basis(i, p, t, o) / sum;
}
