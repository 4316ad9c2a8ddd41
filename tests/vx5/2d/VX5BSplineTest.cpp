// Tests of VX5BSpline: knots in the three modes and the bases against a direct Cox–de Boor evaluation.
#include "vx5/2d/VX5BSpline.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Cox–de Boor on an explicit knot vector, in double precision, written from the textbook
// definition (degree 0 closed on both sides, 0/0 terms taken as 0).
double Reference(const std::vector<double>& knots, size_t i, uint32_t p, double t)
{
    // With the right side closed, the last span still counts at the last knot, where the sweep
    // below ends. Half-open spans would make every basis 0 there.
    if (p == 0)
        return (knots[i] <= t && t <= knots[i + 1]) ? 1.0 : 0.0;
    double value = 0.0;
    // Repeated knots make this width 0. For the first cubic basis on {0, 0, 0, 0, 1, ...} this
    // term drops out and only the second one counts.
    if (knots[i + p] != knots[i])
        value += (t - knots[i]) / (knots[i + p] - knots[i]) * Reference(knots, i, p - 1, t);
    if (knots[i + p + 1] != knots[i + 1])
        value += (knots[i + p + 1] - t) / (knots[i + p + 1] - knots[i + 1]) * Reference(knots, i + 1, p - 1, t);
    return value;
}

// The number of weights stands for the number of control points, and the clamped knots depend on
// it: 6 weights and degree 3 end at knot value 3.
VX5BSpline Spline(uint32_t mode, uint32_t degree, size_t n)
{
    VX5BSpline spline;
    spline.SetKnotMode(mode);
    spline.SetDegree(degree);
    spline.weights.assign(n, 1.0f);
    return spline;
}

// The knots serve twice: as the values GetKnot must return and as the input of the direct
// evaluation.
struct BasisCase
{
    const char* name;
    uint32_t mode;
    uint32_t degree;
    uint32_t n;
    uint32_t offset;
    // The knot vector the mode should give, written out.
    std::vector<double> knots;
};

class VX5BSplineBasis : public testing::TestWithParam<BasisCase>
{
};
} // namespace

TEST(VX5BSpline, ShouldStartCubicWithUniformKnots)
{
    const VX5BSpline spline;
    EXPECT_EQ(3u, spline.GetDegree());
    EXPECT_EQ(VX5BSpline::Uniform, spline.GetKnotMode());
    EXPECT_EQ(7u, spline.GetKnot(7, 0));
}

// Six control points and degree 3 need 6 + 3 + 1 = 10 knots. The first and the last four are
// equal, which makes the curve start and end on its outer control points.
TEST(VX5BSpline, ShouldClampTheEndKnots)
{
    const VX5BSpline spline = Spline(VX5BSpline::Clamped, 3, 6);
    const uint32_t expected[] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(expected[i], spline.GetKnot(i, 0)) << i;
}

// Knots up to index offset + degree are 0 and those after it 1, so the step lies between 3 and 4
// for offset 0 and between 6 and 7 for offset 3.
TEST(VX5BSpline, ShouldPlaceOneBezierPieceByItsOffset)
{
    const VX5BSpline spline = Spline(VX5BSpline::Piece, 3, 10);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(0u, spline.GetKnot(i, 0));
    EXPECT_EQ(1u, spline.GetKnot(4, 0));
    EXPECT_EQ(0u, spline.GetKnot(6, 3));
    EXPECT_EQ(1u, spline.GetKnot(7, 3));
}

// Setting the mode must not throw, since the spline is made outside the try block; the error comes
// when a basis is evaluated.
TEST(VX5BSpline, ShouldRefuseAnUnknownKnotModeWithAText)
{
    const VX5BSpline spline = Spline(7, 3, 4);
    try
    {
        spline.Basis(0, 3, 0.5f, 0);
        FAIL() << "no exception";
    }
    catch (const VX5Exception& e)
    {
        EXPECT_EQ(std::string("Unknown B-spline knot mode: 7."), e.what());
    }
}

TEST_P(VX5BSplineBasis, ShouldAgreeWithADirectCoxDeBoorEvaluation)
{
    const BasisCase& c = GetParam();
    const VX5BSpline spline = Spline(c.mode, c.degree, c.n);
    // Stops at the first wrong knot, because comparing bases on different knots would tell
    // nothing.
    for (size_t i = 0; i < c.knots.size(); ++i)
        ASSERT_EQ(c.knots[i], spline.GetKnot(static_cast<uint32_t>(i), c.offset)) << i;
    const double first = c.knots.front();
    const double last = c.knots.back();
    for (int step = 0; step <= 40; ++step)
    {
        const double t = first + (last - first) * step / 40.0;
        // Reference reads knots up to index i + p + 1, so i must leave room for the full degree:
        // ten knots and degree 3 allow i from 0 to 5.
        for (uint32_t i = 0; i + c.degree + 1 < c.knots.size(); ++i)
            for (uint32_t p = 0; p <= c.degree; ++p)
                EXPECT_NEAR(Reference(c.knots, i, p, t), spline.Basis(i, p, static_cast<float>(t), c.offset), 1e-5)
                    << "i " << i << " p " << p << " t " << t;
    }
}

// In PieceAtThree the zeros number offset + degree + 1 = 7, so the first three cubic bases see
// only zero knots and must vanish.
INSTANTIATE_TEST_SUITE_P(
    Modes, VX5BSplineBasis,
    testing::Values(BasisCase{"UniformCubic", VX5BSpline::Uniform, 3, 6, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                    BasisCase{"UniformQuadratic", VX5BSpline::Uniform, 2, 5, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
                    BasisCase{"ClampedCubic", VX5BSpline::Clamped, 3, 6, 0, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}},
                    BasisCase{"ClampedLinear", VX5BSpline::Clamped, 1, 4, 0, {0, 0, 1, 2, 3, 3}},
                    BasisCase{"PieceAtZero", VX5BSpline::Piece, 3, 8, 0, {0, 0, 0, 0, 1, 1, 1, 1}},
                    BasisCase{"PieceAtThree", VX5BSpline::Piece, 3, 8, 3, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}}),
    [](const testing::TestParamInfo<BasisCase>& info) { return info.param.name; });

TEST(VX5BSpline, ShouldSumTheRationalBasisToOneWithEqualWeights)
{
    const VX5BSpline spline = Spline(VX5BSpline::Uniform, 3, 7);
    // From 3, the degree, to 7, the number of weights, four cubic bases cover each span. Steps of
    // 0.25 are exact in binary, so t reaches 7 itself.
    for (float t = 3.0f; t <= 7.0f; t += 0.25f)
    {
        float sum = 0.0f;
        for (uint32_t i = 0; i < 7; ++i)
            sum += spline.RationalBasis(i, 3, t, 0);
        EXPECT_NEAR(1.0f, sum, 1e-5f) << t;
    }
}

TEST(VX5BSpline, ShouldWeighTheRationalBasis)
{
    VX5BSpline spline = Spline(VX5BSpline::Piece, 2, 3);
    spline.weights = {1.0f, 2.0f, 1.0f};
    // At t = 0.5 the quadratic Bernstein values are 0.25, 0.5, 0.25: weighted 0.25, 1, 0.25.
    EXPECT_NEAR(0.25f / 1.5f, spline.RationalBasis(0, 2, 0.5f, 0), 1e-6f);
    EXPECT_NEAR(1.0f / 1.5f, spline.RationalBasis(1, 2, 0.5f, 0), 1e-6f);
    // An index beyond the weights has no weight.
    EXPECT_EQ(0.0f, spline.RationalBasis(5, 2, 0.5f, 0));
}

// The clamped curve ends at t = 6 - 3 = 3. There the last basis is 1 and the one before it 0, so
// the curve meets its last control point.
TEST(VX5BSpline, ShouldReachTheLastControlPointOfAClampedCurve)
{
    const VX5BSpline spline = Spline(VX5BSpline::Clamped, 3, 6);
    EXPECT_NEAR(1.0f, spline.RationalBasis(5, 3, 3.0f, 0), 1e-6f);
    EXPECT_NEAR(0.0f, spline.RationalBasis(4, 3, 3.0f, 0), 1e-6f);
}

// At t = 4.5 some bases are above zero, so only the weights make the sum 0. The quotient would be
// 0 / 0, and the answer has to be exactly 0 instead of NaN.
TEST(VX5BSpline, ShouldAnswerZeroWhenAllWeightsAreZero)
{
    VX5BSpline spline = Spline(VX5BSpline::Uniform, 3, 6);
    spline.weights.assign(6, 0.0f);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(0.0f, spline.RationalBasis(i, 3, 4.5f, 0));
}
