// Tests of the terrain patch type's packed normal map.
#include "vx5/3d/VX5EntityTerrainPatchType.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(VX5EntityTerrainPatchType, ShouldPointStraightUpWithoutANormalMap)
{
    const VX5EntityTerrainPatchType type(nullptr, nullptr);
    VX5Vector3D normal(5.0f, 5.0f, 5.0f);
    type.GetNormal(normal, 3, 4);
    EXPECT_EQ(0.0f, normal.x);
    EXPECT_EQ(1.0f, normal.y);
    EXPECT_EQ(0.0f, normal.z);
}

TEST(VX5EntityTerrainPatchType, ShouldDecodeThePackedNormalOfAVertexRowByZ)
{
    VX5EntityTerrainPatchType type(nullptr, nullptr);
    std::vector<uint8_t> normals(2 * 3 * 3, 0);
    // Vertex (1, 2) of a map two vertices wide.
    const size_t at = (2 * 2 + 1) * 3;
    normals[at] = 254;
    normals[at + 1] = 255;
    normals[at + 2] = 127;
    type.SetNormalMap(normals, 2, 3);
    VX5Vector3D normal;
    type.GetNormal(normal, 1, 2);
    EXPECT_FLOAT_EQ(1.0f, normal.x);
    EXPECT_FLOAT_EQ(255.0f / 510.0f + 0.5f, normal.y);
    EXPECT_FLOAT_EQ(0.0f, normal.z);
    type.GetNormal(normal, 0, 0);
    EXPECT_FLOAT_EQ(-1.0f, normal.x);
    EXPECT_FLOAT_EQ(0.5f, normal.y);
}

TEST(VX5EntityTerrainPatchType, ShouldRefuseANormalMapOfTheWrongSize)
{
    VX5EntityTerrainPatchType type(nullptr, nullptr);
    EXPECT_THROW(type.SetNormalMap(std::vector<uint8_t>(10, 0), 2, 2), VX5Exception);
    VX5Vector3D normal;
    type.GetNormal(normal, 0, 0);
    EXPECT_EQ(1.0f, normal.y);
}
} // namespace
