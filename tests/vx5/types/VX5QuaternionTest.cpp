// Tests of VX5Quaternion: the rotation matrix and the spherical blend, against hand-computed values.
#include "vx5/types/VX5Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// About 0.7071, the sine and cosine of 45 degrees. A quaternion holds half the angle, so {0, 0,
// Half, Half} is a quarter turn about z.
const float Half = std::sqrt(0.5f);

struct SlerpCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    VX5Quaternion a;
    VX5Quaternion b;
    float t;
    VX5Quaternion expected;
};

class VX5QuaternionSlerp : public testing::TestWithParam<SlerpCase>
{
};

TEST_P(VX5QuaternionSlerp, ShouldBlendAlongTheShorterArc)
{
    const VX5Quaternion q = VX5Quaternion::Slerp(GetParam().a, GetParam().b, GetParam().t);
    EXPECT_NEAR(GetParam().expected.x, q.x, 1e-6f);
    EXPECT_NEAR(GetParam().expected.y, q.y, 1e-6f);
    EXPECT_NEAR(GetParam().expected.z, q.z, 1e-6f);
    EXPECT_NEAR(GetParam().expected.w, q.w, 1e-6f);
}

// Half way from no turn to a half turn is a quarter turn. In the negated case the dot product is
// -0.7071, so the end's sign is flipped and t = 1 gives the positive form. With equal ends the
// angle is zero, and dividing by its sine would fail, hence the linear blend.
INSTANTIATE_TEST_SUITE_P(
    Blends, VX5QuaternionSlerp,
    testing::Values(
        SlerpCase{"HalfWayToAHalfTurn", {0, 0, 0, 1}, {0, 0, 1, 0}, 0.5f, {0, 0, Half, Half}},
        SlerpCase{"Start", {0, 0, 0, 1}, {0, 0, 1, 0}, 0.0f, {0, 0, 0, 1}},
        SlerpCase{"End", {0, 0, 0, 1}, {0, 0, 1, 0}, 1.0f, {0, 0, 1, 0}},
        SlerpCase{
            "TheNegatedEndIsTheSameRotation", {0, 0, 0, 1}, {0, 0, -Half, -Half}, 1.0f, {0, 0, Half, Half}},
        SlerpCase{"NearlyEqualBlendLinearly", {0, 0, 0, 1}, {0, 0, 0, 1}, 0.25f, {0, 0, 0, 1}}),
    [](const testing::TestParamInfo<SlerpCase>& info) { return std::string(info.param.name); });

TEST(VX5Quaternion, ShouldTurnXIntoYForAQuarterTurnAboutZ)
{
    const VX5Matrix m = VX5Quaternion::RotationMatrix({0, 0, Half, Half});
    // Vectors are rows here: (1, 0, 0) times this matrix picks the first row, (0, 1, 0).
    const float expected[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(expected[r][c], m.m[r][c], 1e-6f) << r << "," << c;
}

TEST(VX5Quaternion, ShouldGiveTheIdentityForTheUnitQuaternion)
{
    const VX5Matrix m = VX5Quaternion::RotationMatrix(VX5Quaternion{});
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(r == c ? 1.0f : 0.0f, m.m[r][c]);
}
} // namespace
