// Tests of VX5Matrix against glm: row-major row-vector matrices hold the same sixteen floats, in
// the same order, as glm's column-major matrices of the same transform.
#include "vx5/types/VX5Matrix.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace
{
void ExpectSameMatrix(const glm::mat4& expected, const VX5Matrix& actual, float tolerance = 1e-5f)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(expected[r][c], actual.m[r][c], tolerance)
                << "element (" << r + 1 << "," << c + 1 << ")";
}

glm::vec3 ToGlm(const VX5Vector3D& v)
{
    return glm::vec3(v.x, v.y, v.z);
}

VX5Matrix FromGlm(const glm::mat4& g)
{
    VX5Matrix result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.m[r][c] = g[r][c];
    return result;
}

struct ViewCase
{
    VX5Vector3D eye;
    VX5Vector3D target;
    VX5Vector3D up;
    float fieldOfView;
    float aspectRatio;
    float nearZ;
    float farZ;
    VX5Vector3D axis;
    float angle;
};

class VX5MatrixAgainstGlm : public testing::TestWithParam<ViewCase>
{
};

TEST_P(VX5MatrixAgainstGlm, ShouldBuildTheSameLeftHandedLookAt)
{
    const ViewCase& c = GetParam();
    ExpectSameMatrix(glm::lookAtLH(ToGlm(c.eye), ToGlm(c.target), ToGlm(c.up)),
                     VX5Matrix::LookAtLH(c.eye, c.target, c.up), 1e-4f);
}

TEST_P(VX5MatrixAgainstGlm, ShouldBuildTheSameZeroToOnePerspective)
{
    const ViewCase& c = GetParam();
    ExpectSameMatrix(glm::perspectiveLH_ZO(c.fieldOfView, c.aspectRatio, c.nearZ, c.farZ),
                     VX5Matrix::PerspectiveFovLH(c.fieldOfView, c.aspectRatio, c.nearZ, c.farZ), 1e-4f);
}

TEST_P(VX5MatrixAgainstGlm, ShouldBuildTheSameAxisRotation)
{
    const ViewCase& c = GetParam();
    ExpectSameMatrix(glm::rotate(glm::mat4(1.0f), c.angle, glm::normalize(ToGlm(c.axis))),
                     VX5Matrix::RotationAxis(c.axis, c.angle));
}

TEST_P(VX5MatrixAgainstGlm, ShouldMultiplyInRowVectorOrder)
{
    const ViewCase& c = GetParam();
    const glm::mat4 view = glm::lookAtLH(ToGlm(c.eye), ToGlm(c.target), ToGlm(c.up));
    const glm::mat4 projection = glm::perspectiveLH_ZO(c.fieldOfView, c.aspectRatio, c.nearZ, c.farZ);
    ExpectSameMatrix(projection * view, VX5Matrix::Multiply(FromGlm(view), FromGlm(projection)), 1e-3f);
}

TEST_P(VX5MatrixAgainstGlm, ShouldInvertTheView)
{
    const ViewCase& c = GetParam();
    const glm::mat4 view = glm::lookAtLH(ToGlm(c.eye), ToGlm(c.target), ToGlm(c.up));
    VX5Matrix inverse;
    ASSERT_TRUE(VX5Matrix::Inverse(inverse, FromGlm(view)));
    ExpectSameMatrix(glm::inverse(view), inverse, 1e-3f);
}

TEST_P(VX5MatrixAgainstGlm, ShouldTransformAPointAndDivideByW)
{
    const ViewCase& c = GetParam();
    const glm::mat4 transform = glm::perspectiveLH_ZO(c.fieldOfView, c.aspectRatio, c.nearZ, c.farZ) *
                                glm::lookAtLH(ToGlm(c.eye), ToGlm(c.target), ToGlm(c.up));
    const glm::vec4 expected = transform * glm::vec4(ToGlm(c.target), 1.0f);
    const VX5Vector3D actual = VX5Matrix::TransformCoord(c.target, FromGlm(transform));
    EXPECT_NEAR(expected.x / expected.w, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y / expected.w, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z / expected.w, actual.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VX5MatrixAgainstGlm,
    testing::Values(
        ViewCase{{0, 0, -5}, {0, 0, 0}, {0, 1, 0}, 0.7853982f, 1.0f, 1.0f, 100.0f, {0, 1, 0}, 0.5f},
        ViewCase{{10, 20, 30}, {-4, 2, 7}, {0, 1, 0}, 1.2f, 1.333f, 0.5f, 1000.0f, {1, 2, 3}, -1.1f},
        ViewCase{{-3, 8, 2}, {5, -1, 4}, {0, 0, 1}, 0.4f, 0.75f, 2.0f, 50.0f, {0, 0, 1}, 3.0f},
        ViewCase{
            {100, 60, -20}, {110, 0, 0}, {0.3f, 1, 0.1f}, 1.5f, 2.0f, 1.0f, 2.0f, {-1, 0.5f, 0.25f}, 2.2f}));

struct PlacementCase
{
    float angle;
    glm::vec3 scale;
    glm::vec3 offset;
};

class VX5MatrixPlacementAgainstGlm : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(VX5MatrixPlacementAgainstGlm, ShouldBuildTheSameRotationAboutY)
{
    const PlacementCase& c = GetParam();
    ExpectSameMatrix(glm::rotate(glm::mat4(1.0f), c.angle, glm::vec3(0.0f, 1.0f, 0.0f)),
                     VX5Matrix::RotationY(c.angle));
    ExpectSameMatrix(glm::rotate(glm::mat4(1.0f), c.angle, glm::vec3(0.0f, 1.0f, 0.0f)),
                     VX5Matrix::RotationAxis(VX5Vector3D(0.0f, 1.0f, 0.0f), c.angle));
}

TEST_P(VX5MatrixPlacementAgainstGlm, ShouldBuildTheSameScaling)
{
    const PlacementCase& c = GetParam();
    ExpectSameMatrix(glm::scale(glm::mat4(1.0f), c.scale),
                     VX5Matrix::Scaling(c.scale.x, c.scale.y, c.scale.z));
}

TEST_P(VX5MatrixPlacementAgainstGlm, ShouldBuildTheSameTranslation)
{
    const PlacementCase& c = GetParam();
    ExpectSameMatrix(glm::translate(glm::mat4(1.0f), c.offset),
                     VX5Matrix::Translation(c.offset.x, c.offset.y, c.offset.z));
}

TEST_P(VX5MatrixPlacementAgainstGlm, ShouldScaleThenRotateThenTranslateInRowVectorOrder)
{
    const PlacementCase& c = GetParam();
    const glm::mat4 expected = glm::translate(glm::mat4(1.0f), c.offset) *
                               glm::rotate(glm::mat4(1.0f), c.angle, glm::vec3(0.0f, 1.0f, 0.0f)) *
                               glm::scale(glm::mat4(1.0f), c.scale);
    const VX5Matrix placed =
        VX5Matrix::Multiply(VX5Matrix::Multiply(VX5Matrix::Scaling(c.scale.x, c.scale.y, c.scale.z),
                                                VX5Matrix::RotationY(c.angle)),
                            VX5Matrix::Translation(c.offset.x, c.offset.y, c.offset.z));
    ExpectSameMatrix(expected, placed, 1e-4f);
    const VX5Vector3D point = VX5Matrix::TransformCoord(VX5Vector3D(1.0f, 2.0f, 3.0f), placed);
    const glm::vec4 glmPoint = expected * glm::vec4(1.0f, 2.0f, 3.0f, 1.0f);
    EXPECT_NEAR(glmPoint.x, point.x, 1e-4f);
    EXPECT_NEAR(glmPoint.y, point.y, 1e-4f);
    EXPECT_NEAR(glmPoint.z, point.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5MatrixPlacementAgainstGlm,
                         testing::Values(PlacementCase{0.0f, {1, 1, 1}, {0, 0, 0}},
                                         PlacementCase{1.5707964f, {2, 3, 4}, {10, -2, 5}},
                                         PlacementCase{-0.7f, {0.5f, 1, -1}, {-3, 8, 0.25f}},
                                         PlacementCase{3.1f, {1, 1, 1}, {100, 0, -50}}));

TEST(VX5Matrix, ShouldRotateThePositiveXAxisTowardsNegativeZAboutY)
{
    // Left-handed: a quarter turn about y carries +x onto -z.
    const VX5Vector3D turned =
        VX5Matrix::TransformCoord(VX5Vector3D(1.0f, 0.0f, 0.0f), VX5Matrix::RotationY(1.5707964f));
    EXPECT_NEAR(0.0f, turned.x, 1e-6f);
    EXPECT_NEAR(-1.0f, turned.z, 1e-6f);
}

TEST(VX5Matrix, ShouldRefuseToInvertASingularMatrix)
{
    VX5Matrix singular;
    singular.m[1][1] = 0.0f;
    VX5Matrix result;
    result.m[0][0] = 7.0f;
    EXPECT_FALSE(VX5Matrix::Inverse(result, singular));
    EXPECT_EQ(7.0f, result.m[0][0]);
}

TEST(VX5Matrix, ShouldLeaveAZeroVectorZeroWhenNormalising)
{
    const VX5Vector3D zero = VX5Matrix::Normalize(VX5Vector3D());
    EXPECT_EQ(VX5Vector3D(), zero);
    const VX5Vector3D unit = VX5Matrix::Normalize(VX5Vector3D(3, 0, 4));
    EXPECT_FLOAT_EQ(0.6f, unit.x);
    EXPECT_FLOAT_EQ(0.8f, unit.z);
}
} // namespace
