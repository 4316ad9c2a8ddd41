// Tests of VX5Vector::Rotate, the turn of a heading towards a target by at most an angle.
#include "vx5/types/VX5Vector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct RotateCase
{
    const char* name;
    VX5Vector from;
    VX5Vector target;
    float maxAngle;
    // The expected angle of the result.
    float angle;
};

class VX5VectorRotate : public testing::TestWithParam<RotateCase>
{
};

constexpr float Pi = 3.14159265f;
} // namespace

TEST_P(VX5VectorRotate, ShouldTurnTheShorterWayByAtMostTheAngle)
{
    const RotateCase& c = GetParam();
    VX5Vector v = c.from;
    v.Rotate(c.target, c.maxAngle);
    EXPECT_NEAR(1.0f, v.Length(), 1e-6f);
    EXPECT_NEAR(std::cos(c.angle), v.x, 1e-5f);
    EXPECT_NEAR(std::sin(c.angle), v.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, VX5VectorRotate,
    testing::Values(RotateCase{"CounterClockwiseLimited", {1, 0}, {0, 1}, 0.5f, 0.5f},
                    RotateCase{"ClockwiseLimited", {1, 0}, {0, -1}, 0.5f, -0.5f},
                    RotateCase{"ReachesTheTarget", {1, 0}, {0, 3}, 2.0f, Pi / 2},
                    RotateCase{"AcrossTheBackCounterClockwise", {-1, -0.1f}, {-1, 0.1f}, 1.0f,
                               std::atan2(0.1f, -1.0f)},
                    RotateCase{"AcrossTheBackClockwise", {-1, 0.1f}, {-1, -0.1f}, 1.0f, std::atan2(-0.1f, -1.0f)},
                    // Exactly opposite: no cross product, so the turn is counter-clockwise.
                    RotateCase{"OppositeTurnsCounterClockwise", {1, 0}, {-1, 0}, 0.25f, 0.25f},
                    RotateCase{"MadeUnitLength", {3, 0}, {3, 0}, 0.1f, 0.0f}),
    [](const testing::TestParamInfo<RotateCase>& info) { return info.param.name; });
