// Tests of VX5Vector3D: setters, arithmetic, cross and dot products, lengths and distances.
#include "vx5/types/VX5Vector3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(VX5Vector3D, ShouldSetAddAndOffset)
{
    VX5Vector3D v;
    EXPECT_EQ(VX5Vector3D(0, 0, 0), v);
    v.Set(1, 2, 3);
    EXPECT_EQ(VX5Vector3D(1, 2, 3), v);
    v.Add(0.5f, -1, 2);
    EXPECT_EQ(VX5Vector3D(1.5f, 1, 5), v);
    // Offset, Minus and the binary operators return new vectors and leave v alone, so the
    // expectations down to the assignment all start from (1.5, 1, 5).
    EXPECT_EQ(VX5Vector3D(2.5f, 3, 5), v.Offset(1, 2, 0));
    EXPECT_EQ(VX5Vector3D(0.5f, -1, 5), v.Minus(1, 2, 0));
    EXPECT_EQ(VX5Vector3D(3, 2, 10), v * 2.0f);
    EXPECT_EQ(VX5Vector3D(2.5f, 2, 6), v + VX5Vector3D(1, 1, 1));
    EXPECT_EQ(VX5Vector3D(0.5f, 0, 4), v - VX5Vector3D(1, 1, 1));
    VX5Vector3D w;
    w = v;
    EXPECT_EQ(v, w);
}

TEST(VX5Vector3D, ANaNComponentShouldMakeVectorsUnequal)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is unequal even to itself, so one NaN in z outweighs equal x and y. Both operators are
    // called because each could be written on its own.
    EXPECT_TRUE(VX5Vector3D(1, 2, nan) != VX5Vector3D(1, 2, nan));
    EXPECT_FALSE(VX5Vector3D(1, 2, nan) == VX5Vector3D(1, 2, nan));
}

struct CrossCase
{
    VX5Vector3D a;
    VX5Vector3D b;
    VX5Vector3D cross;
    float dot;
};

class VX5Vector3DProducts : public testing::TestWithParam<CrossCase>
{
};

TEST_P(VX5Vector3DProducts, ShouldGiveCrossAndDotProducts)
{
    const CrossCase& c = GetParam();
    VX5Vector3D result;
    VX5Vector3D::Cross(result, c.a, c.b);
    EXPECT_EQ(c.cross, result);
    EXPECT_EQ(c.dot, c.a.Dot(c.b));
}

// Swapping the operands flips the sign of the cross product, as the first two cases show. In the
// third, x = 2*6 - 3*5 = -3, y = 3*4 - 1*6 = 6, z = 1*5 - 2*4 = -3, and the dot product is 4 + 10
// + 18 = 32.
INSTANTIATE_TEST_SUITE_P(Cases, VX5Vector3DProducts,
                         testing::Values(CrossCase{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.0f},
                                         CrossCase{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 0.0f},
                                         CrossCase{{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}, 32.0f},
                                         CrossCase{{2, 2, 2}, {2, 2, 2}, {0, 0, 0}, 12.0f}));

TEST(VX5Vector3D, CrossShouldAllowTheResultToBeAnOperand)
{
    VX5Vector3D a(1, 2, 3);
    // Storing x = -3 into a before y is computed would give y = 3*4 - (-3)*6 = 30 instead of 6.
    VX5Vector3D::Cross(a, a, VX5Vector3D(4, 5, 6));
    EXPECT_EQ(VX5Vector3D(-3, 6, -3), a);
}

TEST(VX5Vector3D, NormalizeShouldDivideByTheLengthWithoutAZeroTest)
{
    VX5Vector3D v(2, 3, 6);
    EXPECT_EQ(7.0f, v.Length());
    v.Normalize();
    EXPECT_EQ(VX5Vector3D(2.0f / 7.0f, 3.0f / 7.0f, 6.0f / 7.0f), v);

    VX5Vector3D zero;
    // The length is 0, so each component becomes 0/0, which is NaN. Callers must rule out the zero
    // vector themselves.
    zero.Normalize();
    EXPECT_TRUE(std::isnan(zero.x));
}

TEST(VX5Vector3D, ShouldMeasureDistances)
{
    const VX5Vector3D a(1, 2, 3);
    const VX5Vector3D b(3, 5, 9);
    EXPECT_EQ(49.0f, VX5Vector3D::DistanceSquared(a, b));
    EXPECT_EQ(7.0f, VX5Vector3D::Distance(a, b));
    EXPECT_EQ(7.0f, VX5Vector3D::Distance(b, a));
}

TEST(VX5Vector3D, SumsOfSquaresShouldAddYAndXBeforeZ)
{
    // Each small square is half a unit in the last place of 1: added to 1 one at a time they are
    // rounded away, added to each other first they would survive.
    const float small = std::ldexp(1.0f, -12);
    // Each small square is 2^-24, and 1 + 2^-24 is a tie that rounds to even, back to 1. Summed
    // first they make 2^-23, which does change 1.
    const VX5Vector3D v(1.0f, small, small);
    EXPECT_EQ(1.0f, VX5Vector3D::DistanceSquared(v, VX5Vector3D()));
    EXPECT_EQ(1.0f, v.Length());
    EXPECT_EQ(1.0f, v.Dot(v));
}
