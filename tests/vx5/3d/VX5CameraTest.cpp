// Tests of VX5Camera: the matrices against glm's left-handed view and zero-to-one projection,
// the moves and turns, and the picking ray.
#include "vx5/3d/VX5Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
glm::vec3 ToGlm(const VX5Vector3D& v)
{
    return glm::vec3(v.x, v.y, v.z);
}

// glm indexes by column and then row and multiplies column vectors, while VX5Matrix keeps its
// translation in the last row. The two differences cancel out, so equal indices hold equal
// elements: [3][0] is the x translation in both.
void ExpectSameMatrix(const glm::mat4& expected, const VX5Matrix& actual, float tolerance)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(expected[r][c], actual.m[r][c], tolerance)
                << "element (" << r + 1 << "," << c + 1 << ")";
}

void ExpectNearVector(const VX5Vector3D& expected, const VX5Vector3D& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// The direction need not have unit length. viewX and viewY are the point handed to ScreenToRay,
// with (0, 0) at the centre of the view and 1 or -1 at its edges.
struct CameraCase
{
    VX5Vector3D position;
    VX5Vector3D direction;
    VX5Vector3D up;
    float fieldOfView;
    float aspectRatio;
    float nearDistance;
    float viewX;
    float viewY;
};

class VX5CameraAgainstGlm : public testing::TestWithParam<CameraCase>
{
protected:
    void SetUp() override
    {
        const CameraCase& c = GetParam();
        camera.SetPosition(c.position);
        camera.SetDirection(c.direction);
        camera.SetNearDistance(c.nearDistance);
        camera.SetAspectRatio(c.aspectRatio);
        camera.SetFieldOfView(c.fieldOfView);
        // Comes last, so that the matrices are built from all the values set above.
        camera.Update(c.up);
    }

    glm::mat4 ExpectedView() const
    {
        const CameraCase& c = GetParam();
        // lookAtLH wants a target point, so the direction is added to the position. It normalises
        // the difference itself, which makes the length of the direction irrelevant.
        return glm::lookAtLH(ToGlm(c.position), ToGlm(c.position) + ToGlm(c.direction), ToGlm(c.up));
    }

    // The zero-to-one projection with the far plane moved to infinity.
    glm::mat4 ExpectedProjection() const
    {
        const CameraCase& c = GetParam();
        // The distances 1 and 2 affect only the two depth elements, and both are replaced below.
        // What remains is the scale in x and y and the element that copies z into w.
        glm::mat4 projection = glm::perspectiveLH_ZO(c.fieldOfView, c.aspectRatio, 1.0f, 2.0f);
        // After the division by w the depth is 0.999 - 0.999 * near / z. With a near distance of 1
        // it is 0 at z = 1 and approaches 0.999, not 1, for far points.
        projection[2][2] = 0.999f;
        projection[3][2] = c.nearDistance * (0.001f - 1.0f);
        return projection;
    }

    VX5Camera camera;
};

TEST_P(VX5CameraAgainstGlm, ShouldBuildTheLeftHandedViewOfItsPositionAndDirection)
{
    ExpectSameMatrix(ExpectedView(), camera.GetViewMatrix(), 1e-3f);
}

TEST_P(VX5CameraAgainstGlm, ShouldBuildTheProjectionWithItsFarPlaneAtInfinity)
{
    ExpectSameMatrix(ExpectedProjection(), camera.GetProjectionMatrix(), 1e-5f);
}

TEST_P(VX5CameraAgainstGlm, ShouldMultiplyViewThenProjection)
{
    // glm applies the right-hand factor first, so this product is view and then projection. The
    // wider tolerance allows for the rounding in products with large translations.
    ExpectSameMatrix(ExpectedProjection() * ExpectedView(), camera.GetViewProjectionMatrix(), 1e-2f);
}

TEST_P(VX5CameraAgainstGlm, ShouldTurnAViewPointIntoTheRayThroughIt)
{
    const CameraCase& c = GetParam();
    const glm::mat4 projection = ExpectedProjection();
    // Dividing by the projection's scale gives the view-space direction at depth 1, and w = 0 lets
    // the inverse view turn it without moving it. The expected ray is therefore not of unit length
    // away from the centre.
    const glm::vec4 expected = glm::inverse(ExpectedView()) *
                               glm::vec4(c.viewX / projection[0][0], c.viewY / projection[1][1], 1.0f, 0.0f);
    VX5Vector3D origin;
    VX5Vector3D direction;
    ASSERT_TRUE(camera.ScreenToRay(c.viewX, c.viewY, origin, direction));
    ExpectNearVector(c.position, origin, 1e-2f);
    ExpectNearVector(VX5Vector3D(expected.x, expected.y, expected.z), direction, 1e-3f);
}

// The cases run from a plain view along z to oblique ones with long directions, and include a
// corner of the view, a near distance of 0 and z as the up axis.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5CameraAgainstGlm,
    testing::Values(CameraCase{{0, 0, -5}, {0, 0, 1}, {0, 1, 0}, 0.7853982f, 1.0f, 1.0f, 0.0f, 0.0f},
                    CameraCase{{10, 20, 30}, {-1, -0.5f, 0.25f}, {0, 1, 0}, 1.2f, 1.333f, 0.5f, 0.5f, -0.25f},
                    CameraCase{{-3, 8, 2}, {2, -3, 4}, {0, 1, 0}, 0.4f, 0.75f, 0.0f, -1.0f, 1.0f},
                    CameraCase{{100, 60, -20}, {0.2f, -1, 0.3f}, {0, 0, 1}, 1.5f, 2.0f, 10.0f, 0.9f, 0.1f}));

TEST(VX5Camera, ShouldStartWithTheDefaultsAndIdentityMatrices)
{
    const VX5Camera camera;
    EXPECT_EQ(VX5Vector3D(), camera.GetPosition());
    // The default direction equals the default up vector, so Update finds no right vector until
    // one of them is changed.
    EXPECT_EQ(VX5Vector3D(0, 1, 0), camera.GetDirection());
    EXPECT_EQ(VX5Vector3D(0, 1, 0), camera.GetUp());
    EXPECT_FLOAT_EQ(0.7853982f, camera.GetFieldOfView());
    EXPECT_FLOAT_EQ(1.0f, camera.GetAspectRatio());
    EXPECT_FLOAT_EQ(0.0f, camera.GetNearDistance());
    EXPECT_TRUE(camera.GetControllerFlag());
    // No Update has run yet, so the combined matrix is still the identity.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(r == c ? 1.0f : 0.0f, camera.GetViewProjectionMatrix().m[r][c]);
}

TEST(VX5Camera, ShouldBuildAFiniteViewFromAZeroRightVectorWhenItLooksAlongItsUpVector)
{
    VX5Camera camera;
    // Direction and up are both (0, 1, 0), so their cross product is zero. Normalising it must not
    // divide by that zero length, or NaN would spread through the view matrix.
    camera.Update();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE(std::isfinite(camera.GetViewMatrix().m[r][c]));
    // This element is the x part of the right vector, which stays zero.
    EXPECT_EQ(0.0f, camera.GetViewMatrix().m[0][0]);
    // Such a view cannot be inverted: the ray falls back to the eye and the viewing direction.
    VX5Vector3D origin(9, 9, 9);
    VX5Vector3D direction;
    EXPECT_FALSE(camera.ScreenToRay(0.5f, 0.5f, origin, direction));
    // The start value of 9 in each coordinate shows that the outputs are filled in even though the
    // answer is false.
    EXPECT_EQ(VX5Vector3D(), origin);
    EXPECT_EQ(VX5Vector3D(0, 1, 0), direction);
}

TEST(VX5Camera, ShouldNormaliseALongDirectionWhenItUpdates)
{
    VX5Camera camera;
    camera.SetDirection(VX5Vector3D(0, 0, 10));
    camera.Update();
    EXPECT_FLOAT_EQ(1.0f, camera.GetDirection().Length());
}

TEST(VX5Camera, ShouldAnswerTheEyeAndTheViewingDirectionForTheViewCentre)
{
    VX5Camera camera;
    camera.SetPosition(VX5Vector3D(3, 4, 5));
    camera.SetDirection(VX5Vector3D(1, -1, 2));
    camera.Update();
    VX5Vector3D origin;
    VX5Vector3D direction;
    // At the centre the offsets in x and y are zero, which leaves the viewing direction that
    // Update has normalised.
    ASSERT_TRUE(camera.ScreenToRay(0.0f, 0.0f, origin, direction));
    ExpectNearVector(VX5Vector3D(3, 4, 5), origin);
    ExpectNearVector(camera.GetDirection(), direction);
}

TEST(VX5Camera, ShouldProjectEveryPointToDepth0999WithNearDistanceZero)
{
    VX5Camera camera;
    camera.SetDirection(VX5Vector3D(0, 0, 1));
    camera.Update();
    // With a near distance of 0 the projected z is 0.999 * z and w is z, so the distance cancels
    // out of the depth.
    for (const float z : {0.5f, 3.0f, 1000.0f})
        EXPECT_NEAR(0.999f,
                    VX5Matrix::TransformCoord(VX5Vector3D(0.1f, 0.2f, z), camera.GetViewProjectionMatrix()).z,
                    1e-6f);
}

TEST(VX5Camera, ShouldPointItsDirectionAtTheLookAtTarget)
{
    VX5Camera camera;
    camera.SetPosition(VX5Vector3D(1, 2, 3));
    camera.LookAt(4, 6, 3);
    // The target minus the position is (3, 4, 0) with length 5, which normalises to (0.6, 0.8, 0).
    ExpectNearVector(VX5Vector3D(0.6f, 0.8f, 0.0f), camera.GetDirection());
    EXPECT_EQ(VX5Vector3D(1, 2, 3), camera.GetPosition());
}

TEST(VX5Camera, ShouldMoveAlongItsDirectionItsRightAndTheWorldAxes)
{
    VX5Camera camera;
    camera.SetDirection(VX5Vector3D(0, 0, 2));
    // The direction still has length 2 and is used as it is, so 1.5 moves the camera by 3.
    camera.MoveForward(1.5f);
    ExpectNearVector(VX5Vector3D(0, 0, 3), camera.GetPosition());
    camera.MoveRight(2.0f);
    // Left-handed: looking along +z with y up, right is +x.
    ExpectNearVector(VX5Vector3D(2, 0, 3), camera.GetPosition());
    // MoveRight has normalised the direction, which had length 2 before. It does so without a call
    // of Update.
    ExpectNearVector(VX5Vector3D(0, 0, 1), camera.GetDirection());
    camera.MoveUp(4.0f);
    ExpectNearVector(VX5Vector3D(2, 4, 3), camera.GetPosition());
    camera.Move(2.0f, VX5Vector3D(1, 1, 1));
    ExpectNearVector(VX5Vector3D(4, 6, 5), camera.GetPosition());
    camera.SetDirection(VX5Vector3D(1, 2, 3));
    // Each factor is multiplied by its own component of the direction: (1, 20, 300) is added to
    // (4, 6, 5).
    camera.MoveScaled(1.0f, 10.0f, 100.0f);
    ExpectNearVector(VX5Vector3D(5, 26, 305), camera.GetPosition());
}

TEST(VX5Camera, ShouldYawAboutTheWorldUpAxisClockwiseFromAbove)
{
    VX5Camera camera;
    camera.SetDirection(VX5Vector3D(0, 0, 1));
    // A quarter turn takes +z to +x. The direction changes at once, without a call of Update.
    camera.Yaw(1.5707964f);
    ExpectNearVector(VX5Vector3D(1, 0, 0), camera.GetDirection());
}

TEST(VX5Camera, ShouldPitchAboutItsRightAxis)
{
    VX5Camera camera;
    camera.SetDirection(VX5Vector3D(0, 0, 1));
    // An eighth of a turn: a positive angle tips the view downwards, so y becomes negative.
    camera.Pitch(0.7853982f);
    ExpectNearVector(VX5Vector3D(0, -0.70710677f, 0.70710677f), camera.GetDirection());
    EXPECT_NEAR(1.0f, camera.GetDirection().Length(), 1e-6f);
}
} // namespace
