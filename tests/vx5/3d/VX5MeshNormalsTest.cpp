// Tests of the face and vertex normal utilities of the mesh family.
#include "vx5/3d/VX5MeshNormals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A square in the z = 0 plane folded up along its diagonal: face 0 lies flat, face 1 rises in z.
const std::vector<float> Positions{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 1};
const std::vector<uint32_t> Indices{0, 1, 2, 2, 1, 3};

void ExpectVector(const VX5Vector3D& expected, const VX5Vector3D& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-6f);
    EXPECT_NEAR(expected.y, actual.y, 1e-6f);
    EXPECT_NEAR(expected.z, actual.z, 1e-6f);
}

TEST(VX5MeshNormals, ShouldGiveEachFaceItsNormal)
{
    std::vector<VX5Vector3D> normals;
    ASSERT_TRUE(VX5ComputeFaceNormals(normals, Positions, Indices, 2));
    ASSERT_EQ(2u, normals.size());
    // (p2 - p1) x (p0 - p1) for face 0: (-1, 1, 0) x (-1, 0, 0) = (0, 0, 1).
    ExpectVector({0, 0, 1}, normals[0]);
    const float s = 1.0f / std::sqrt(3.0f);
    ExpectVector({-s, -s, s}, normals[1]);
}

TEST(VX5MeshNormals, ShouldAnswerTrueForNoFacesAndFalseForMissingOrOutOfRangeData)
{
    std::vector<VX5Vector3D> normals{{9, 9, 9}};
    EXPECT_TRUE(VX5ComputeFaceNormals(normals, Positions, Indices, 0));
    EXPECT_EQ(1u, normals.size()) << "untouched";
    EXPECT_FALSE(VX5ComputeFaceNormals(normals, {}, Indices, 1));
    EXPECT_FALSE(VX5ComputeFaceNormals(normals, Positions, Indices, 3)) << "a face past the indices";
    const std::vector<uint32_t> past{0, 1, 4};
    EXPECT_FALSE(VX5ComputeFaceNormals(normals, Positions, past, 1)) << "an index past the positions";
    EXPECT_EQ(1u, normals.size());
}

TEST(VX5MeshNormals, ShouldSumEachDistinctFaceNormalOfAVertexOnce)
{
    std::vector<VX5Vector3D> faces;
    ASSERT_TRUE(VX5ComputeFaceNormals(faces, Positions, Indices, 2));
    // A third face repeating face 0's normal at vertex 0 adds nothing new.
    std::vector<VX5Vector3D> faceNormals{faces[0], faces[1], faces[0]};
    const std::vector<uint32_t> indices{0, 1, 2, 2, 1, 3, 0, 2, 1};
    std::vector<VX5Vector3D> normals;
    ASSERT_TRUE(VX5ComputeVertexNormals(normals, faceNormals, indices, 5, 3));
    ASSERT_EQ(5u, normals.size());
    ExpectVector({0, 0, 1}, normals[0]);
    ExpectVector(faces[1], normals[3]);
    VX5Vector3D shared = faces[0] + faces[1];
    shared.Normalize();
    ExpectVector(shared, normals[1]);
    ExpectVector({0, 0, 0}, normals[4]); // no face uses it
}

TEST(VX5MeshNormals, ShouldRefuseVertexNormalsOfMissingOrOutOfRangeData)
{
    std::vector<VX5Vector3D> normals;
    EXPECT_TRUE(VX5ComputeVertexNormals(normals, {}, {}, 0, 1));
    EXPECT_TRUE(VX5ComputeVertexNormals(normals, {}, {}, 1, 0));
    EXPECT_FALSE(VX5ComputeVertexNormals(normals, {}, Indices, 4, 2));
    const std::vector<VX5Vector3D> one{{0, 0, 1}};
    EXPECT_FALSE(VX5ComputeVertexNormals(normals, one, Indices, 4, 2)) << "fewer face normals than faces";
    const std::vector<VX5Vector3D> two{{0, 0, 1}, {0, 1, 0}};
    EXPECT_FALSE(VX5ComputeVertexNormals(normals, two, Indices, 3, 2)) << "index 3 past three vertices";
    EXPECT_TRUE(normals.empty());
}
} // namespace
