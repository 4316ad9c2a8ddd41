// Tests of the line/triangle test: both faces, behind the origin, misses and the crossing point.
#include "vx5/3d/VX5RayIntersectsTriangle.h"

#include <gtest/gtest.h>

namespace
{
struct RayCase
{
    const char* name;
    VX5Vector3D origin;
    VX5Vector3D direction;
    bool hits;
    VX5Vector3D point;
};

// The triangle (0,0,0), (1,0,0), (0,1,0) in the plane z = 0.
const VX5Vector3D P0(0.0f, 0.0f, 0.0f);
const VX5Vector3D P1(1.0f, 0.0f, 0.0f);
const VX5Vector3D P2(0.0f, 1.0f, 0.0f);

class VX5RayIntersectsTriangleCases : public testing::TestWithParam<RayCase>
{
};

TEST_P(VX5RayIntersectsTriangleCases, ShouldAnswerWhetherTheLineCrossesTheTriangle)
{
    const RayCase& c = GetParam();
    VX5Vector3D hit(9.0f, 9.0f, 9.0f);
    EXPECT_EQ(c.hits, VX5RayIntersectsTriangle(c.origin, c.direction, P0, P1, P2, &hit));
    EXPECT_EQ(c.hits, VX5RayIntersectsTriangle(c.origin, c.direction, P0, P1, P2, nullptr));
    if (c.hits)
    {
        EXPECT_NEAR(c.point.x, hit.x, 1e-5f);
        EXPECT_NEAR(c.point.y, hit.y, 1e-5f);
        EXPECT_NEAR(c.point.z, hit.z, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rays, VX5RayIntersectsTriangleCases,
    testing::Values(RayCase{"FrontFace", {0.25f, 0.25f, -1.0f}, {0, 0, 1}, true, {0.25f, 0.25f, 0}},
                    RayCase{"BackFace", {0.25f, 0.25f, 1.0f}, {0, 0, -1}, true, {0.25f, 0.25f, 0}},
                    RayCase{"BehindTheOrigin", {0.25f, 0.25f, 1.0f}, {0, 0, 1}, true, {0.25f, 0.25f, 0}},
                    RayCase{"Slanted", {0.0f, 0.0f, -1.0f}, {0.5f, 0.25f, 1.0f}, true, {0.5f, 0.25f, 0}},
                    RayCase{"OnACorner", {1.0f, 0.0f, -1.0f}, {0, 0, 1}, true, {1.0f, 0.0f, 0}},
                    RayCase{"OutsideTheHypotenuse", {0.6f, 0.6f, -1.0f}, {0, 0, 1}, false, {}},
                    RayCase{"OutsideLeft", {-0.1f, 0.5f, -1.0f}, {0, 0, 1}, false, {}},
                    RayCase{"InThePlane", {-1.0f, 0.25f, 0.0f}, {1, 0, 0}, false, {}},
                    RayCase{"NoDirection", {0.25f, 0.25f, -1.0f}, {0, 0, 0}, false, {}}),
    [](const testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST(VX5RayIntersectsTriangle, ShouldMissADegenerateTriangle)
{
    EXPECT_FALSE(VX5RayIntersectsTriangle({0, 0, -1}, {0, 0, 1}, P0, P1, P1, nullptr));
}
} // namespace
