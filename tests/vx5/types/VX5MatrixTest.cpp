// Tests of VX5Matrix against glm: row-major row-vector matrices hold the same sixteen floats, in
// the same order, as glm's column-major matrices of the same transform.
#include "vx5/types/VX5Matrix.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_projection.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace
{
// glm indexes a matrix column first, so expected[r][c] is element c of column r, while
// actual.m[r][c] is element c of row r. Comparing equal indices without transposing pins the float
// order: glm's translation column expected[3] must equal the translation row m[3]. The default
// tolerance suits matrices of small numbers; tests with larger terms or longer products pass a
// wider one.
void ExpectSameMatrix(const glm::mat4& expected, const VX5Matrix& actual, float tolerance = 1e-5f)
{
    // EXPECT_NEAR lets the loop run on after a mismatch, so one run reports every wrong element,
    // numbered from 1 in the message.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(expected[r][c], actual.m[r][c], tolerance)
                << "element (" << r + 1 << "," << c + 1 << ")";
}

glm::vec3 ToGlm(const VX5Vector3D& v)
{
    return glm::vec3(v.x, v.y, v.z);
}

// Copies index for index, without a transpose, because a row-vector matrix stores the same floats
// as its column-vector counterpart. Tests of Multiply, Inverse and TransformCoord take their input
// from here, so a fault in LookAtLH or PerspectiveFovLH can't disturb them.
VX5Matrix FromGlm(const glm::mat4& g)
{
    VX5Matrix result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.m[r][c] = g[r][c];
    return result;
}

// One row drives every test of the suite: the first seven fields describe a camera, the last two a
// separate rotation. The up vector must not be parallel to the line from eye to target, or the
// cross product in glm's look-at becomes zero and its normalisation yields NaN.
struct ViewCase
{
    VX5Vector3D eye;
    VX5Vector3D target;
    VX5Vector3D up;
    // Angle in radians over the height of the view; 0.7853982 is 45 degrees and gives m[1][1] = 1
    // / tan(22.5 degrees) = 2.4142.
    float fieldOfView;
    float aspectRatio;
    float nearZ;
    float farZ;
    // Need not have unit length; {1, 2, 3} is about 3.74 long.
    VX5Vector3D axis;
    float angle;
};

class VX5MatrixAgainstGlm : public testing::TestWithParam<ViewCase>
{
};

// The translation row holds dot products with the eye position, which reaches 100 in the last
// case, so rounding errors grow and the tolerance is ten times the default.
TEST_P(VX5MatrixAgainstGlm, ShouldBuildTheSameLeftHandedLookAt)
{
    const ViewCase& c = GetParam();
    ExpectSameMatrix(glm::lookAtLH(ToGlm(c.eye), ToGlm(c.target), ToGlm(c.up)),
                     VX5Matrix::LookAtLH(c.eye, c.target, c.up), 1e-4f);
}

// Depth must run from 0 at the near plane to 1 at the far plane. With near 1 and far 100, m[2][2]
// = 100 / 99 = 1.0101, m[3][2] = -1.0101 and m[2][3] = 1, which copies the view depth into w.
TEST_P(VX5MatrixAgainstGlm, ShouldBuildTheSameZeroToOnePerspective)
{
    const ViewCase& c = GetParam();
    ExpectSameMatrix(glm::perspectiveLH_ZO(c.fieldOfView, c.aspectRatio, c.nearZ, c.farZ),
                     VX5Matrix::PerspectiveFovLH(c.fieldOfView, c.aspectRatio, c.nearZ, c.farZ), 1e-4f);
}

TEST_P(VX5MatrixAgainstGlm, ShouldBuildTheSameAxisRotation)
{
    const ViewCase& c = GetParam();
    // The glm side gets a unit axis while RotationAxis gets the raw one, so RotationAxis has to
    // normalise its argument itself to pass.
    ExpectSameMatrix(glm::rotate(glm::mat4(1.0f), c.angle, glm::normalize(ToGlm(c.axis))),
                     VX5Matrix::RotationAxis(c.axis, c.angle));
}

TEST_P(VX5MatrixAgainstGlm, ShouldMultiplyInRowVectorOrder)
{
    const ViewCase& c = GetParam();
    const glm::mat4 view = glm::lookAtLH(ToGlm(c.eye), ToGlm(c.target), ToGlm(c.up));
    const glm::mat4 projection = glm::perspectiveLH_ZO(c.fieldOfView, c.aspectRatio, c.nearZ, c.farZ);
    // glm applies the right-hand factor first, Multiply the left-hand one. Both therefore apply
    // the view and then the projection, though the arguments appear in opposite order.
    ExpectSameMatrix(projection * view, VX5Matrix::Multiply(FromGlm(view), FromGlm(projection)), 1e-3f);
}

TEST_P(VX5MatrixAgainstGlm, ShouldInvertTheView)
{
    const ViewCase& c = GetParam();
    const glm::mat4 view = glm::lookAtLH(ToGlm(c.eye), ToGlm(c.target), ToGlm(c.up));
    VX5Matrix inverse;
    // Stops the test on failure, since the output matrix would then hold no inverse to compare.
    ASSERT_TRUE(VX5Matrix::Inverse(inverse, FromGlm(view)));
    ExpectSameMatrix(glm::inverse(view), inverse, 1e-3f);
}

// The look-at target lies on the view axis, so x and y come out as 0 and only the depth varies
// between cases. In the first case the target is 5 units away: w = 5 and z = 1.0101 * (5 - 1) / 5
// = 0.808.
TEST_P(VX5MatrixAgainstGlm, ShouldTransformAPointAndDivideByW)
{
    const ViewCase& c = GetParam();
    const glm::mat4 transform = glm::perspectiveLH_ZO(c.fieldOfView, c.aspectRatio, c.nearZ, c.farZ) *
                                glm::lookAtLH(ToGlm(c.eye), ToGlm(c.target), ToGlm(c.up));
    // glm returns the homogeneous vector undivided, so the expectations below divide by w;
    // TransformCoord does that division itself.
    const glm::vec4 expected = transform * glm::vec4(ToGlm(c.target), 1.0f);
    const VX5Vector3D actual = VX5Matrix::TransformCoord(c.target, FromGlm(transform));
    EXPECT_NEAR(expected.x / expected.w, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y / expected.w, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z / expected.w, actual.z, 1e-4f);
}

// The cases vary what a simple camera would hide: y and z as up axis, an up vector that isn't of
// unit length, wide and tall aspect ratios, a far plane just behind the near one, and a negative
// angle.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5MatrixAgainstGlm,
    testing::Values(
        ViewCase{{0, 0, -5}, {0, 0, 0}, {0, 1, 0}, 0.7853982f, 1.0f, 1.0f, 100.0f, {0, 1, 0}, 0.5f},
        ViewCase{{10, 20, 30}, {-4, 2, 7}, {0, 1, 0}, 1.2f, 1.333f, 0.5f, 1000.0f, {1, 2, 3}, -1.1f},
        ViewCase{{-3, 8, 2}, {5, -1, 4}, {0, 0, 1}, 0.4f, 0.75f, 2.0f, 50.0f, {0, 0, 1}, 3.0f},
        ViewCase{
            {100, 60, -20}, {110, 0, 0}, {0.3f, 1, 0.1f}, 1.5f, 2.0f, 1.0f, 2.0f, {-1, 0.5f, 0.25f}, 2.2f}));

// Kept apart from ViewCase because these tests need no camera. A negative scale factor, as in the
// third case, mirrors that axis.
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
    // The general axis rotation must agree with the special one about y, so both are held against
    // the same glm matrix.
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

// Second case, traced for the point (1, 2, 3): scaling by (2, 3, 4) gives (2, 6, 12), the quarter
// turn about y gives (12, 6, -2), and the offset (10, -2, 5) gives (22, 4, 3). Any other order of
// the three steps ends elsewhere.
TEST_P(VX5MatrixPlacementAgainstGlm, ShouldScaleThenRotateThenTranslateInRowVectorOrder)
{
    const PlacementCase& c = GetParam();
    const glm::mat4 expected = glm::translate(glm::mat4(1.0f), c.offset) *
                               glm::rotate(glm::mat4(1.0f), c.angle, glm::vec3(0.0f, 1.0f, 0.0f)) *
                               glm::scale(glm::mat4(1.0f), c.scale);
    // The nesting reads in the order of application: scaling, rotation, translation. The glm
    // product above lists the same steps from right to left.
    const VX5Matrix placed =
        VX5Matrix::Multiply(VX5Matrix::Multiply(VX5Matrix::Scaling(c.scale.x, c.scale.y, c.scale.z),
                                                VX5Matrix::RotationY(c.angle)),
                            VX5Matrix::Translation(c.offset.x, c.offset.y, c.offset.z));
    ExpectSameMatrix(expected, placed, 1e-4f);
    // Scaling, rotation and translation leave w at 1, so glm's point can be compared below without
    // a division.
    const VX5Vector3D point = VX5Matrix::TransformCoord(VX5Vector3D(1.0f, 2.0f, 3.0f), placed);
    const glm::vec4 glmPoint = expected * glm::vec4(1.0f, 2.0f, 3.0f, 1.0f);
    EXPECT_NEAR(glmPoint.x, point.x, 1e-4f);
    EXPECT_NEAR(glmPoint.y, point.y, 1e-4f);
    EXPECT_NEAR(glmPoint.z, point.z, 1e-4f);
}

// The first case must give the identity in every test; the others cover a quarter turn, a negative
// angle and an angle close to half a turn.
INSTANTIATE_TEST_SUITE_P(Cases, VX5MatrixPlacementAgainstGlm,
                         testing::Values(PlacementCase{0.0f, {1, 1, 1}, {0, 0, 0}},
                                         PlacementCase{1.5707964f, {2, 3, 4}, {10, -2, 5}},
                                         PlacementCase{-0.7f, {0.5f, 1, -1}, {-3, 8, 0.25f}},
                                         PlacementCase{3.1f, {1, 1, 1}, {100, 0, -50}}));

// The vector holds yaw in x, pitch in y and roll in z. The cases with a single angle check the
// axis and sign of each turn; only the last case, with all three set, can reveal a wrong order.
TEST(VX5Matrix, ShouldRollThenPitchThenYawInRowVectorOrder)
{
    // Row vectors take the roll about z first, then the pitch about x, then the yaw about y.
    for (const glm::vec3& angles : {glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(1.2f, 0.0f, 0.0f),
                                    glm::vec3(0.0f, -0.4f, 0.0f), glm::vec3(0.0f, 0.0f, 0.7f),
                                    glm::vec3(2.5f, 0.3f, -0.2f)})
    {
        // glm applies the rightmost factor first, hence the roll stands last.
        const glm::mat4 expected = glm::rotate(glm::mat4(1.0f), angles.x, glm::vec3(0.0f, 1.0f, 0.0f)) *
                                   glm::rotate(glm::mat4(1.0f), angles.y, glm::vec3(1.0f, 0.0f, 0.0f)) *
                                   glm::rotate(glm::mat4(1.0f), angles.z, glm::vec3(0.0f, 0.0f, 1.0f));
        ExpectSameMatrix(expected, VX5Matrix::RotationYawPitchRoll(angles.x, angles.y, angles.z));
    }
}

TEST(VX5Matrix, ShouldRotateThePositiveXAxisTowardsNegativeZAboutY)
{
    // Left-handed: a quarter turn about y carries +x onto -z.
    const VX5Vector3D turned =
        VX5Matrix::TransformCoord(VX5Vector3D(1.0f, 0.0f, 0.0f), VX5Matrix::RotationY(1.5707964f));
    // The float nearest to half pi has a cosine of about -4.4e-8 rather than 0, so the result is
    // compared with a tolerance.
    EXPECT_NEAR(0.0f, turned.x, 1e-6f);
    EXPECT_NEAR(-1.0f, turned.z, 1e-6f);
}

// A failed inversion has two effects to keep: it returns false, and it leaves the output matrix as
// it was.
TEST(VX5Matrix, ShouldRefuseToInvertASingularMatrix)
{
    VX5Matrix singular;
    singular.m[1][1] = 0.0f;
    VX5Matrix result;
    // A marker value: had Inverse cleared or partly filled its output before giving up, the 7
    // would be gone.
    result.m[0][0] = 7.0f;
    EXPECT_FALSE(VX5Matrix::Inverse(result, singular));
    EXPECT_EQ(7.0f, result.m[0][0]);
}

TEST(VX5Matrix, ShouldLeaveAZeroVectorZeroWhenNormalising)
{
    // Dividing by the zero length would give NaN, which is unequal to everything and would fail
    // the comparison below.
    const VX5Vector3D zero = VX5Matrix::Normalize(VX5Vector3D());
    EXPECT_EQ(VX5Vector3D(), zero);
    // The length is 5, so the components become 3 / 5 and 4 / 5.
    const VX5Vector3D unit = VX5Matrix::Normalize(VX5Vector3D(3, 0, 4));
    EXPECT_FLOAT_EQ(0.6f, unit.x);
    EXPECT_FLOAT_EQ(0.8f, unit.z);
}
} // namespace

// The fields stand in the argument order of both ortho functions. Each pair must differ, because
// the matrix divides by right - left, top - bottom and farZ - nearZ; nearZ may be zero or
// negative.
struct OrthoCase
{
    float left;
    float right;
    float bottom;
    float top;
    float nearZ;
    float farZ;
};

class VX5MatrixOrthoAgainstGlm : public testing::TestWithParam<OrthoCase>
{
};

// Off-centre bounds put an offset into the last row. The second case is 30 wide from -23 to 7, so
// m[0][0] = 2 / 30 and m[3][0] = 16 / 30; its depth runs from -12 to 60, so m[3][2] = 12 / 72.
TEST_P(VX5MatrixOrthoAgainstGlm, ShouldBuildTheSameZeroToOneOffCentreOrtho)
{
    const OrthoCase& c = GetParam();
    ExpectSameMatrix(glm::orthoLH_ZO(c.left, c.right, c.bottom, c.top, c.nearZ, c.farZ),
                     VX5Matrix::OrthoOffCenterLH(c.left, c.right, c.bottom, c.top, c.nearZ, c.farZ));
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5MatrixOrthoAgainstGlm,
                         testing::Values(OrthoCase{-1, 1, -1, 1, 0, 1}, OrthoCase{-23, 7, 3, 41, -12, 60},
                                         OrthoCase{100, 130, -5, -2, 4, 5}));

// A plane and a point, a transform, and a point of the plane to carry with it.
TEST(VX5MatrixPlanes, ShouldMirrorPointsInThePlaneAndLeaveThePlaneInPlace)
{
    // A plane is stored as its normal in x, y, z and the negated dot product of normal and point
    // in w, so a point on it satisfies n . p + w = 0. Here w = -(0.11 * 1).
    const VX5Vector4 water = VX5Matrix::PlaneFromPointNormal(VX5Vector3D(0, 0.11f, 0), VX5Vector3D(0, 1, 0));
    EXPECT_FLOAT_EQ(-0.11f, water.w);
    const VX5Matrix mirror = VX5Matrix::Reflect(water);
    // The point lies 2 above the plane at 0.11, so its image lies 2 below it: 0.11 - 2 = -1.89.
    const VX5Vector3D above = VX5Matrix::TransformCoord(VX5Vector3D(3, 2.11f, -4), mirror);
    EXPECT_NEAR(3.0f, above.x, 1e-5f);
    EXPECT_NEAR(-1.89f, above.y, 1e-5f);
    EXPECT_NEAR(-4.0f, above.z, 1e-5f);
    // An unnormalised, slanted plane: a point on it stays, its mirror image flips the sign of its distance.
    const VX5Vector4 slanted{2, -4, 4, 6};
    // The normal (2, -4, 4) has length 6, so Reflect has to allow for the length of the normal;
    // taking it as a unit normal would throw the image far off.
    const VX5Matrix slantedMirror = VX5Matrix::Reflect(slanted);
    // Lies on the plane, as 2 * 1 - 4 * 2 + 4 * 0 + 6 = 0.
    const VX5Vector3D onPlane(1, 2, 0);
    const VX5Vector3D kept = VX5Matrix::TransformCoord(onPlane, slantedMirror);
    EXPECT_NEAR(onPlane.x, kept.x, 1e-5f);
    EXPECT_NEAR(onPlane.y, kept.y, 1e-5f);
    EXPECT_NEAR(onPlane.z, kept.z, 1e-5f);
    const VX5Vector3D off(4, 1, 2);
    const VX5Vector3D image = VX5Matrix::TransformCoord(off, slantedMirror);
    // Gives the distance times the normal's length of 6, which doesn't disturb the sign test. For
    // (4, 1, 2) it is 18, a true distance of 3; the image is (2, 5, -2), for which it is -18.
    auto distance = [&](const VX5Vector3D& p) { return slanted.x * p.x + slanted.y * p.y + slanted.z * p.z + slanted.w; };
    EXPECT_NEAR(-distance(off), distance(image), 1e-4f);
}

// If points move by p * M, the plane equation stays true only when the plane is multiplied by the
// transpose of M's inverse. Passing M itself to TransformPlane would be wrong here because of the
// translation.
TEST(VX5MatrixPlanes, ShouldCarryAPlaneThroughTheInverseTransposeOfATransform)
{
    const VX5Matrix move = VX5Matrix::Multiply(VX5Matrix::RotationAxis(VX5Vector3D(1, 2, 3), 0.7f),
                                               VX5Matrix::Translation(4, -2, 9));
    VX5Matrix inverse;
    ASSERT_TRUE(VX5Matrix::Inverse(inverse, move));
    const VX5Vector4 plane = VX5Matrix::PlaneFromPointNormal(VX5Vector3D(1, 1, 1), VX5Vector3D(0, 0.6f, 0.8f));
    const VX5Vector4 moved = VX5Matrix::TransformPlane(plane, VX5Matrix::Transpose(inverse));
    // All three points satisfy 0.6 * y + 0.8 * z = 1.4, the plane built above; for the second,
    // 1.08 + 0.32 = 1.4. Three points not on one line fix the plane, though not the sign or length
    // of its normal.
    for (const VX5Vector3D& onPlane : {VX5Vector3D(1, 1, 1), VX5Vector3D(5, 1.8f, 0.4f), VX5Vector3D(-3, -3, 4)})
    {
        const VX5Vector3D p = VX5Matrix::TransformCoord(onPlane, move);
        EXPECT_NEAR(0.0f, moved.x * p.x + moved.y * p.y + moved.z * p.z + moved.w, 1e-4f);
    }
}

TEST(VX5MatrixProjection, ShouldProjectLikeGlmWithTheScreenRowsCountedDownward)
{
    const VX5Matrix view = VX5Matrix::LookAtLH(VX5Vector3D(10, 20, -30), VX5Vector3D(0, 0, 0), VX5Vector3D(0, 1, 0));
    const VX5Matrix projection = VX5Matrix::PerspectiveFovLH(0.8f, 800.0f / 600.0f, 1.0f, 500.0f);
    const VX5Matrix world = VX5Matrix::Translation(1, 0, 2);
    const VX5Matrix::Viewport viewport{10, 20, 800, 600, 0, 1};
    const VX5Vector3D points[3] = {VX5Vector3D(0, 0, 0), VX5Vector3D(3, 4, -5), VX5Vector3D(-6, 1, 8)};
    VX5Vector3D out[3];
    // The matrices are passed as projection, view, world, but take effect the other way round:
    // world first, projection last. The output array must have room for the three points.
    VX5Matrix::ProjectArray(out, points, 3, viewport, projection, view, world);
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(1, 0, 2));
    auto toGlm = [](const VX5Matrix& m) {
        glm::mat4 g;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                g[r][c] = m.m[r][c];
        return g;
    };
    for (int i = 0; i < 3; ++i)
    {
        // projectZO takes a single model-view matrix, so view and model are joined here with the
        // model applied first.
        const glm::vec3 expected = glm::projectZO(ToGlm(points[i]), toGlm(view) * model, toGlm(projection),
                                                  glm::vec4(10, 20, 800, 600));
        EXPECT_NEAR(expected.x, out[i].x, 1e-2f);
        // glm counts y upward from the viewport's lower edge, ProjectArray downward from the top.
        // The flip is 640 - y: glm's 20 becomes 620 and its 620 becomes 20. The tolerance is a
        // hundredth of a pixel.
        EXPECT_NEAR(20.0f + 600.0f - (expected.y - 20.0f), out[i].y, 1e-2f);
        EXPECT_NEAR(expected.z, out[i].z, 1e-5f);
    }
}
