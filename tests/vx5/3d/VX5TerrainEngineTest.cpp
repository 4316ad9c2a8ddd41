// Tests of the terrain engine's grid arithmetic and light vectors.
#include "vx5/3d/VX5TerrainEngine.h"

#include <gtest/gtest.h>

namespace
{
struct GridCase
{
    float x;
    float z;
    uint32_t column;
    uint32_t row;
};

class VX5TerrainEngineGrid : public testing::TestWithParam<GridCase>
{
};

TEST_P(VX5TerrainEngineGrid, ShouldNameThePatchOfAPosition)
{
    VX5TerrainEngine engine;
    // Patches of 32 cells of 0.5: 16 units wide.
    engine.SetGrid(33, 33, 0.5f);
    uint32_t column = 99;
    uint32_t row = 99;
    engine.GetGridCell(GetParam().x, GetParam().z, column, row);
    EXPECT_EQ(GetParam().column, column);
    EXPECT_EQ(GetParam().row, row);
}

INSTANTIATE_TEST_SUITE_P(Positions, VX5TerrainEngineGrid,
                         testing::Values(GridCase{0.0f, 0.0f, 0, 0}, GridCase{15.9f, 16.0f, 0, 1},
                                         GridCase{40.0f, 33.0f, 2, 2}, GridCase{-5.0f, -0.1f, 0, 0}));

TEST(VX5TerrainEngine, ShouldAnswerColumnZeroWithoutAGrid)
{
    const VX5TerrainEngine engine;
    uint32_t column = 7;
    uint32_t row = 7;
    engine.GetGridCell(100.0f, 100.0f, column, row);
    EXPECT_EQ(0u, column);
    EXPECT_EQ(0u, row);
}

TEST(VX5TerrainEngine, ShouldAnswerTheLightVectorsSetAndNothingForOtherKinds)
{
    VX5TerrainEngine engine;
    engine.SetLightVector(VX5TerrainEngine::LightAmbient, VX5Vector3D(0.1f, 0.2f, 0.3f));
    engine.SetLightVector(9, VX5Vector3D(1.0f, 1.0f, 1.0f));
    VX5Vector3D out(5.0f, 5.0f, 5.0f);
    engine.GetLightVector(out, VX5TerrainEngine::LightAmbient);
    EXPECT_EQ(0.2f, out.y);
    engine.GetLightVector(out, VX5TerrainEngine::LightDirection);
    EXPECT_EQ(0.0f, out.x);
    engine.GetLightVector(out, 9);
    EXPECT_EQ(0.0f, out.z);
}
} // namespace
