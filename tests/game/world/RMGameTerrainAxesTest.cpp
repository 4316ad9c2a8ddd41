// Tests of the game's terrain queries on patches whose two sides differ: heights, cells, patch
// corners and ground light follow the terrain engine's axes (map x along u, map y along v).
#include "game/RMGameTestSupport.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldObject.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/3d/VX5TerrainLightEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/*
 A 2 x 2 grid of world patches of 17 samples along u (map x) and 33 along v (map y), 0.36 apart:
 a patch is 5.76 along map x and 11.52 along map y. Sample (i, j) is 100 i + j, so a height tells
 which axis an index was read along. The light comes along (1, 0, 0) with diffuse 0.5 and
 ambient (0.1, 0.2, 0.3).
*/
class RMGameTerrainAxesTest : public RMGameFixture
{
protected:
    static constexpr uint32_t SamplesU = 17;
    static constexpr uint32_t SamplesV = 33;
    static constexpr float Spacing = 0.36f;
    static constexpr float Width = 5.76f;
    static constexpr float Depth = 11.52f;

    RMGameTerrainAxesTest() : m_type(nullptr, nullptr)
    {
        auto engine = std::make_unique<VX5TerrainEngine>();
        engine->SetGrid(SamplesU, SamplesV, Spacing);
        VX5TerrainLightEntry light;
        light.direction = VX5Vector4{1.0f, 0.0f, 0.0f, 1.0f};
        light.diffuse = VX5Vector4{0.5f, 0.5f, 0.5f, 1.0f};
        light.ambient = VX5Vector4{0.1f, 0.2f, 0.3f, 1.0f};
        engine->SetLighting(0, light);
        Game().SetTerrainEngine(std::move(engine));
        std::vector<int32_t> heights(SamplesU * SamplesV);
        for (uint32_t j = 0; j < SamplesV; ++j)
            for (uint32_t i = 0; i < SamplesU; ++i)
                heights[j * SamplesU + i] = static_cast<int32_t>(100 * i + j);
        m_type.SetHeights(heights, SamplesU, SamplesV);
        for (uint16_t row = 0; row < 2; ++row)
            for (uint16_t column = 0; column < 2; ++column)
            {
                std::unique_ptr<RMWorldPatch> patch = m_type.CreateInstance();
                patch->SetGridPosition(column, row);
                Game().AddWorldPatch(std::move(patch));
            }
        Game().LinkWorldPatchNeighbours();
    }

    // The map point a little past sample (i, j) of patch (column, row).
    static VX5Vector SamplePoint(uint32_t column, uint32_t row, float i, float j)
    {
        return VX5Vector(static_cast<float>(column) * Width + i * Spacing + 0.001f,
                         static_cast<float>(row) * Depth + j * Spacing + 0.001f);
    }

    RMWorldPatchType m_type;
};

TEST_F(RMGameTerrainAxesTest, ShouldReadTheFirstSampleIndexAlongMapXAndTheSecondAlongMapY)
{
    const struct
    {
        uint32_t column;
        uint32_t row;
        float i;
        float j;
        float height;
    } rows[] = {
        {0, 0, 3.0f, 20.0f, 320.0f},  {0, 0, 15.0f, 0.0f, 1500.0f}, {1, 0, 2.0f, 31.0f, 231.0f},
        {0, 1, 15.0f, 1.0f, 1501.0f}, {1, 1, 0.0f, 31.0f, 31.0f},
    };
    for (const auto& row : rows)
    {
        const VX5Vector at = SamplePoint(row.column, row.row, row.i, row.j);
        EXPECT_FLOAT_EQ(row.height, Game().GetTerrainHeight(at.x, at.y, true)) << row.i << ", " << row.j;
        EXPECT_NEAR(row.height, Game().GetTerrainHeight(at.x, at.y, false), 0.5f) << row.i << ", " << row.j;
        uint32_t column = 9;
        uint32_t patchRow = 9;
        const VX5EntityTerrainPatchType* data = nullptr;
        EXPECT_FLOAT_EQ(row.height, Game().GetTerrainHeightCached(at.x, at.y, column, patchRow, data));
        EXPECT_EQ(row.column, column);
        EXPECT_EQ(row.row, patchRow);
    }
    // Half a sample along each axis blends towards the next sample of that axis only.
    const VX5Vector alongX = SamplePoint(1, 0, 4.5f, 10.0f);
    EXPECT_NEAR(450.0f + 10.0f, Game().GetTerrainHeight(alongX.x, alongX.y, false), 0.5f);
    const VX5Vector alongY = SamplePoint(1, 0, 4.0f, 10.5f);
    EXPECT_NEAR(400.0f + 10.5f, Game().GetTerrainHeight(alongY.x, alongY.y, false), 0.5f);
}

TEST_F(RMGameTerrainAxesTest, ShouldDivideEachPatchSideByItsOwnLength)
{
    const struct
    {
        VX5Vector at;
        uint32_t divisions;
        uint32_t column;
        uint32_t row;
        uint32_t cell;
    } rows[] = {
        // Three quarters along x and a quarter along y of patch (1, 1).
        {VX5Vector(Width * 1.76f, Depth * 1.26f), 8, 1, 1, 2 * 8 + 6},
        {VX5Vector(Width * 0.99f, Depth * 0.01f), 16, 0, 0, 15},
        {VX5Vector(Width * 0.01f, Depth * 0.99f), 16, 0, 0, 15 * 16},
        {VX5Vector(Width + 0.1f, 0.1f), 16, 1, 0, 0},
        {VX5Vector(0.1f, Depth + 0.1f), 16, 0, 1, 0},
    };
    for (const auto& row : rows)
    {
        uint32_t column = 9;
        uint32_t patchRow = 9;
        uint32_t cell = 999;
        Game().GetTerrainCell(row.at.x, row.at.y, column, patchRow, cell, row.divisions);
        EXPECT_EQ(row.column, column) << row.at.x << ", " << row.at.y;
        EXPECT_EQ(row.row, patchRow) << row.at.x << ", " << row.at.y;
        EXPECT_EQ(row.cell, cell) << row.at.x << ", " << row.at.y;
    }
    EXPECT_EQ(Game().FindGridCell(1, 0), Game().GetCellAt(VX5Vector(Width + 0.1f, Depth - 0.1f)));
    EXPECT_EQ(Game().FindGridCell(0, 1), Game().GetCellAt(VX5Vector(Width - 0.1f, Depth + 0.1f)));
}

TEST_F(RMGameTerrainAxesTest, ShouldPlacePatchCornersAndCentresByTheSidesOfTheirAxes)
{
    const VX5TerrainEngine& engine = *Game().GetTerrainEngine();
    const RMWorldPatch& patch = *Game().FindGridCell(1, 1);
    const VX5Vector centre = patch.GetCentre(engine);
    EXPECT_FLOAT_EQ(1.5f * Width, centre.x);
    EXPECT_FLOAT_EQ(1.5f * Depth, centre.y);
    // Cell 8 x 1 + 3 of an 8 x 8 division.
    const VX5Vector corner = patch.GetCellCorner(engine, 11, 8);
    EXPECT_FLOAT_EQ(Width + 3.0f * Width / 8.0f, corner.x);
    EXPECT_FLOAT_EQ(Depth + Depth / 8.0f, corner.y);
}

TEST_F(RMGameTerrainAxesTest, ShouldLightTheGroundByTheNormalOfTheSampleUnderThePoint)
{
    // Every normal is upright but that of sample (2, 20), which points along the light.
    std::vector<uint8_t> normals(SamplesU * SamplesV * 3, 127);
    normals[(20 * SamplesU + 2) * 3] = 254;
    m_type.SetNormalMap(normals, SamplesU, SamplesV);
    const RMWorldObject object(App());
    const float lit = 0.1f + static_cast<float>(0.5 * static_cast<double>(0.8f));
    const struct
    {
        VX5Vector at;
        float red;
    } rows[] = {
        {SamplePoint(1, 0, 2.2f, 20.2f), lit},
        {SamplePoint(1, 0, 20.2f, 2.2f), 0.1f},
        {SamplePoint(1, 0, 3.2f, 20.2f), 0.1f},
        {SamplePoint(1, 0, 2.2f, 21.2f), 0.1f},
    };
    for (const auto& row : rows)
    {
        VX5Colour colour;
        object.GetTerrainLight(colour, row.at, Game().FindGridCell(1, 0));
        EXPECT_FLOAT_EQ(row.red, colour.r) << row.at.x << ", " << row.at.y;
    }
}
} // namespace
