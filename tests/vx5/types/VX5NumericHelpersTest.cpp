// Tests of the numeric helpers: ratio levels, the first non-zero code and the logistic falloff.
#include "vx5/types/VX5NumericHelpers.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The level follows from value / reference. The cases put the thresholds at 0.1, 0.3 and 0.8.
struct RatioCase
{
    float value;
    float reference;
    // Acts as a switch: zero or less forces level 0, and any positive amount, even 0.001, leaves
    // the level to the quotient.
    float gate;
    uint32_t level;
};

class VX5RatioLevelTest : public testing::TestWithParam<RatioCase>
{
};

TEST_P(VX5RatioLevelTest, ShouldClassifyTheQuotient)
{
    const RatioCase& c = GetParam();
    EXPECT_EQ(c.level, VX5RatioLevel(c.value, c.reference, c.gate))
        << c.value << " / " << c.reference << " gate " << c.gate;
}

// A value of zero or less gives level 0 before the quotient counts. That is why 5 / -100 is still
// level 1: the value is positive and its negative quotient lies below the first threshold.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5RatioLevelTest,
    testing::Values(RatioCase{5, 100, 1, 1}, RatioCase{9.99f, 100, 1, 1},
                    // A quotient equal to a threshold belongs to the higher level.
                    RatioCase{10, 100, 1, 2}, RatioCase{29, 100, 1, 2}, RatioCase{30, 100, 1, 3},
                    RatioCase{79, 100, 1, 3}, RatioCase{80, 100, 1, 4}, RatioCase{150, 100, 1, 4},
                    RatioCase{0, 100, 1, 0}, RatioCase{-5, 100, 1, 0}, RatioCase{50, 100, 0, 0},
                    RatioCase{50, 100, -1, 0}, RatioCase{50, 100, 0.001f, 3},
                    // Reference 0: the quotient is infinite; a negative reference makes it negative.
                    RatioCase{5, 0, 1, 4}, RatioCase{5, -100, 1, 1}));

// The result is computed in the table itself, since the calls differ in their number of arguments
// and couldn't be stored as one kind of input.
struct FirstNonZeroCase
{
    uint32_t expected;
    uint32_t result;
};

class VX5FirstNonZeroTest : public testing::TestWithParam<FirstNonZeroCase>
{
};

TEST_P(VX5FirstNonZeroTest, ShouldAnswerTheFirstObjectionBeforeTheMarker)
{
    EXPECT_EQ(GetParam().expected, GetParam().result);
}

constexpr uint32_t M = VX5ListEndMarker;

// Scanning ends at the first marker after the first code, so in (0, 0, M, 9, M) the 9 isn't
// reached and the answer is 0.
INSTANTIATE_TEST_SUITE_P(Cases, VX5FirstNonZeroTest,
                         testing::Values(FirstNonZeroCase{7, VX5FirstNonZero(0, 0, 7, 3, M)},
                                         FirstNonZeroCase{0, VX5FirstNonZero(0, 0, M)},
                                         FirstNonZeroCase{0, VX5FirstNonZero(0, M)},
                                         FirstNonZeroCase{5, VX5FirstNonZero(5, M)},
                                         FirstNonZeroCase{0, VX5FirstNonZero(0, 0, M, 9, M)},
                                         // The first code is not compared with the marker.
                                         FirstNonZeroCase{M, VX5FirstNonZero(M, 3, M)},
                                         // A list without its marker ends with its last code.
                                         FirstNonZeroCase{0, VX5FirstNonZero(0)},
                                         FirstNonZeroCase{4, VX5FirstNonZero(0, 0, 4)}));

// Makes the build fail if the function can no longer be evaluated at compile time.
static_assert(VX5FirstNonZero(0, 2, M) == 2);

// The expected results fit 1 / (1 + exp(5 - 10q)) with q = (b - a) / (x - a): q = 1 gives 0.99331,
// q = 0.5 gives 0.5, and q near 0 gives 0.00669.
struct FalloffCase
{
    float x;
    float a;
    float b;
    float result;
};

class VX5LogisticFalloffTest : public testing::TestWithParam<FalloffCase>
{
};

TEST_P(VX5LogisticFalloffTest, ShouldFollowTheCurve)
{
    const FalloffCase& c = GetParam();
    EXPECT_EQ(c.result, VX5LogisticFalloff(c.x, c.a, c.b)) << c.x << " " << c.a << " " << c.b;
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5LogisticFalloffTest,
                         testing::Values(FalloffCase{100, 0, 100, 0.99330717f}, FalloffCase{200, 0, 100, 0.5f},
                                         FalloffCase{2, 15, 2, 0.99330717f},
                                         // x = a: the quotient is infinite, its sign decides.
                                         FalloffCase{0, 0, -100, 0.0f}, FalloffCase{0, 0, 100, 1.0f}));

// Each step may stay equal but not rise. As x grows the quotient nears 0, so the curve settles at
// 1 / (1 + e^5) = 0.0066929 instead of reaching 0.
TEST(VX5LogisticFalloff, ShouldFallTowardsItsLowerLimit)
{
    float previous = VX5LogisticFalloff(200, 0, 100);
    for (float x : {300.0f, 1000.0f, 1e4f, 1e6f, 1e9f})
    {
        const float value = VX5LogisticFalloff(x, 0, 100);
        EXPECT_LE(value, previous) << x;
        previous = value;
    }
    EXPECT_NEAR(0.0066929f, previous, 1e-6f);
}

// The quotient is 0 / 0 here, and the NaN is passed on to the caller rather than replaced.
TEST(VX5LogisticFalloff, EqualArgumentsShouldGiveNaN)
{
    EXPECT_TRUE(std::isnan(VX5LogisticFalloff(3, 3, 3)));
}

struct RoundCase
{
    double value;
    int32_t result;
};

class VX5IRoundTest : public testing::TestWithParam<RoundCase>
{
};

// Halves move away from zero on both sides, unlike adding 0.5 and taking the floor, which would
// turn -2.5 into -2.
TEST_P(VX5IRoundTest, ShouldRoundHalvesAwayFromZero)
{
    const RoundCase& c = GetParam();
    EXPECT_EQ(c.result, VX5IRound(c.value)) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5IRoundTest,
                         testing::Values(RoundCase{2.5, 3}, RoundCase{-2.5, -3}, RoundCase{2.4, 2}, RoundCase{-2.4, -2},
                                         RoundCase{0.0, 0}, RoundCase{2147483647.0, 2147483647},
                                         RoundCase{-2147483648.0, -2147483647 - 1}));

// The first two values lie only half a unit outside the range and would round to 2147483648 and
// -2147483649. Casting those, or NaN, to a 32-bit integer is undefined in C++, so an exception is
// required.
TEST(VX5IRound, ShouldRefuseValuesBeyond32Bits)
{
    for (const double value : {2147483647.5, -2147483648.5, 1.0e12, -1.0e12, std::nan("")})
        EXPECT_THROW(VX5IRound(value), VX5Exception) << value;
}
