// Tests of VX5Vector: arithmetic, normalising, distances, directions and the text form.
#include "vx5/types/VX5Vector.h"

#include "vx5/types/VX5LexicalCast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// NaN fails EXPECT_EQ even against itself, so tests check it through isnan or through an expected
// bool.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(VX5Vector, ShouldDefaultToZero)
{
    const VX5Vector v;
    EXPECT_EQ(0.0f, v.x);
    EXPECT_EQ(0.0f, v.y);
}

TEST(VX5Vector, ShouldAddSubtractScaleAndDivideComponentWise)
{
    // These values and their results are exact in binary, which is what permits EXPECT_EQ instead
    // of a tolerance.
    const VX5Vector a(1.5f, -2.0f);
    const VX5Vector b(0.5f, 4.0f);
    EXPECT_EQ(VX5Vector(2.0f, 2.0f), a + b);
    EXPECT_EQ(VX5Vector(1.0f, -6.0f), a - b);
    EXPECT_EQ(VX5Vector(1.0f, -6.0f), VX5Vector2::Subtract(a, b));
    EXPECT_EQ(VX5Vector(3.0f, -0.5f), a / b);
    EXPECT_EQ(VX5Vector(3.0f, -4.0f), a * 2.0f);
    EXPECT_EQ(a, +a);

    // The compound operators work on a copy and build on each other: (1.5, -2) * -2 = (-3, 4),
    // then + (0.5, 4) = (-2.5, 8).
    VX5Vector c = a;
    c *= -2.0f;
    EXPECT_EQ(VX5Vector(-3.0f, 4.0f), c);
    c += b;
    EXPECT_EQ(VX5Vector(-2.5f, 8.0f), c);
}

struct VectorPairCase
{
    VX5Vector a;
    VX5Vector b;
    bool equal;
};

class VX5VectorComparison : public testing::TestWithParam<VectorPairCase>
{
};

TEST_P(VX5VectorComparison, EqualityAndInequalityShouldBeOpposites)
{
    const VectorPairCase& c = GetParam();
    EXPECT_EQ(c.equal, c.a == c.b);
    EXPECT_EQ(!c.equal, c.a != c.b);
}

// Zero and minus zero must be equal, so comparing the bytes would not do. NaN is tried in x and in
// y, since a test of one component alone would miss the other.
INSTANTIATE_TEST_SUITE_P(Cases, VX5VectorComparison,
                         testing::Values(VectorPairCase{{1, 2}, {1, 2}, true},
                                         VectorPairCase{{1, 2}, {1, 3}, false},
                                         VectorPairCase{{0, 2}, {1, 2}, false},
                                         VectorPairCase{{0.0f, 0.0f}, {-0.0f, 0.0f}, true},
                                         VectorPairCase{{kNaN, 2}, {kNaN, 2}, false},
                                         VectorPairCase{{1, kNaN}, {1, kNaN}, false}));

TEST(VX5Vector, NormalizeShouldLeaveTheZeroVectorAlone)
{
    VX5Vector v(0.0f, 0.0f);
    // Normalize tests for a zero length before dividing, whereas Normalized does not, so the two
    // are not interchangeable for vectors that may be zero.
    v.Normalize();
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), v);
}

TEST(VX5Vector, NormalizeShouldDivideByTheLength)
{
    VX5Vector v(3.0f, 4.0f);
    EXPECT_EQ(5.0f, v.Length());
    v.Normalize();
    // The exact comparison demands the result of a true division, because multiplying by a rounded
    // 1/5 may differ in the last bit. The decimal values below get a tolerance instead.
    EXPECT_EQ(3.0f / 5.0f, v.x);
    EXPECT_EQ(4.0f / 5.0f, v.y);
    EXPECT_FLOAT_EQ(0.6f, v.x);
    EXPECT_FLOAT_EQ(0.8f, v.y);
}

TEST(VX5Vector, NormalizedShouldNotTestForZero)
{
    const VX5Vector v = VX5Vector().Normalized();
    // Dividing 0 by 0 gives NaN, and isfinite is false for NaN and for infinity alike.
    EXPECT_FALSE(std::isfinite(v.x));
    EXPECT_FALSE(std::isfinite(v.y));
    EXPECT_EQ(VX5Vector(0.0f, -1.0f), VX5Vector(0.0f, -7.0f).Normalized());
}

struct DistanceCase
{
    VX5Vector a;
    VX5Vector b;
    float distance;
    float squared;
};

class VX5VectorDistance : public testing::TestWithParam<DistanceCase>
{
};

TEST_P(VX5VectorDistance, ShouldMeasureBothWays)
{
    const DistanceCase& c = GetParam();
    EXPECT_EQ(c.distance, VX5Vector::Distance(c.a, c.b));
    EXPECT_EQ(c.distance, VX5Vector::Distance(c.b, c.a));
    EXPECT_EQ(c.squared, VX5Vector::DistanceSquared(c.a, c.b));
}

// In the third case the differences are (-3, 4), so 9 + 16 = 25 and the root is 5. The last case
// has a distance below 1, where the square, 0.25, is smaller than the distance.
INSTANTIATE_TEST_SUITE_P(Cases, VX5VectorDistance,
                         testing::Values(DistanceCase{{0, 0}, {3, 4}, 5.0f, 25.0f},
                                         DistanceCase{{1, 1}, {1, 1}, 0.0f, 0.0f},
                                         DistanceCase{{-2, 5}, {1, 1}, 5.0f, 25.0f},
                                         DistanceCase{{0.5f, 0}, {0, 0}, 0.5f, 0.25f}));

TEST(VX5Vector, DirectionToShouldGiveTheUnitDirectionAndTheDistance)
{
    // No distance can be -1, so the check below also proves that DirectionTo wrote to the pointer.
    float distance = -1.0f;
    const VX5Vector d = VX5Vector::DirectionTo(VX5Vector(1, 1), VX5Vector(4, 5), &distance);
    EXPECT_EQ(5.0f, distance);
    EXPECT_EQ(3.0f / 5.0f, d.x);
    EXPECT_EQ(4.0f / 5.0f, d.y);
    // The direction runs from the first point to the second: (0 - 2, 0) / 2 = (-1, 0). The
    // distance pointer may be left out.
    EXPECT_EQ(VX5Vector(-1.0f, 0.0f), VX5Vector::DirectionTo(VX5Vector(2, 0), VX5Vector(0, 0)));
}

TEST(VX5Vector, DirectionToShouldGiveZeroBetweenEqualPoints)
{
    float distance = -1.0f;
    // With no direction to give, the result is the zero vector instead of 0/0, and the distance is
    // still written.
    EXPECT_EQ(VX5Vector(0, 0), VX5Vector::DirectionTo(VX5Vector(7, -3), VX5Vector(7, -3), &distance));
    EXPECT_EQ(0.0f, distance);
}

TEST(VX5Vector, DirectionToShouldGiveZeroForANaNDistance)
{
    // Starting from 0 shows that the NaN is really stored. A plain test for distance == 0 is false
    // for NaN and would let the division spread it into the direction.
    float distance = 0.0f;
    EXPECT_EQ(VX5Vector(0, 0), VX5Vector::DirectionTo(VX5Vector(kNaN, 0), VX5Vector(1, 1), &distance));
    EXPECT_TRUE(std::isnan(distance));
}

struct UnitLengthCase
{
    VX5Vector v;
    bool unit;
};

class VX5VectorUnitLength : public testing::TestWithParam<UnitLengthCase>
{
};

TEST_P(VX5VectorUnitLength, ShouldAcceptSquaredLengthsFromPoint98To102)
{
    EXPECT_EQ(GetParam().unit, GetParam().v.IsUnitLength());
}

// The limits apply to the squared length, not the length: 0.98 squares to 0.9604 and 1.02 to
// 1.0404, both outside, while the root of 0.98 squares back to about the lower limit and passes.
// NaN must be refused as well.
INSTANTIATE_TEST_SUITE_P(Cases, VX5VectorUnitLength,
                         testing::Values(UnitLengthCase{{1, 0}, true}, UnitLengthCase{{0, -1}, true},
                                         UnitLengthCase{{0.6f, 0.8f}, true},
                                         UnitLengthCase{{std::sqrt(0.98f), 0}, true},
                                         UnitLengthCase{{0.98f, 0}, false},
                                         UnitLengthCase{{1.02f, 0}, false}, UnitLengthCase{{0, 0}, false},
                                         UnitLengthCase{{kNaN, 0}, false}));

TEST(VX5Vector, DotAndCosAngleShouldTakeThisVectorAsUnitLength)
{
    const VX5Vector a(1, 0);
    EXPECT_EQ(6.0f, VX5Vector(2, 3).Dot(VX5Vector(3, 0)));
    EXPECT_EQ(0.6f, a.CosAngle(VX5Vector(3, 4)));
    // CosAngle divides by the length of its argument only: (2*3 + 0*4) / 5 = 1.2, which is no
    // cosine. The caller must make this vector unit length first.
    EXPECT_EQ(1.2f, VX5Vector(2, 0).CosAngle(VX5Vector(3, 4)));
    // A zero argument gives 0 where dividing by its length would give NaN.
    EXPECT_EQ(0.0f, a.CosAngle(VX5Vector(0, 0)));
}

struct FromStringCase
{
    const char* text;
    bool ok;
    // Read only when ok is true, so the failing cases leave it empty.
    VX5Vector value;
};

class VX5VectorFromText : public testing::TestWithParam<FromStringCase>
{
};

TEST_P(VX5VectorFromText, ShouldReadTwoNumbersSeparatedByAComma)
{
    const FromStringCase& c = GetParam();
    if (c.ok)
    {
        EXPECT_EQ(c.value, VX5VectorFromString(c.text)) << c.text;
    }
    else
    {
        // Catching by hand lets the message be checked along with the type. An exception of
        // another type passes this handler and fails the test.
        try
        {
            VX5VectorFromString(c.text);
            ADD_FAILURE() << "no error for \"" << c.text << "\"";
        }
        catch (const std::bad_cast& e)
        {
            EXPECT_STREQ("Bad lexical cast.", e.what());
        }
    }
}

// White space is skipped before a number but not before the comma, so "1 , 2" fails. Reading stops
// after the second number, so whatever follows it is ignored.
INSTANTIATE_TEST_SUITE_P(Cases, VX5VectorFromText,
                         testing::Values(FromStringCase{"1.5, 2", true, {1.5f, 2.0f}},
                                         FromStringCase{"1.5,2", true, {1.5f, 2.0f}},
                                         FromStringCase{"  -3,\t\n4e1", true, {-3.0f, 40.0f}},
                                         FromStringCase{"1, 2, 3", true, {1.0f, 2.0f}},
                                         FromStringCase{"1, 2 metres", true, {1.0f, 2.0f}},
                                         FromStringCase{"1.5", false, {}}, FromStringCase{"", false, {}},
                                         FromStringCase{"1 , 2", false, {}},
                                         FromStringCase{"1; 2", false, {}},
                                         FromStringCase{"x, 2", false, {}},
                                         FromStringCase{"1, y", false, {}}));
