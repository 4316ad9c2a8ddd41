// RMMissileCellsTest: the missile cell size of a terrain grid and its check against the unit cells.
#include "game/units/RMMissileCells.h"

#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct GridCase
{
    uint32_t samplesU;
    uint32_t samplesV;
    float spacing;
    float width;
    float depth;
    const char* error; // null when the cells agree
};

const GridCase Grids[] = {
    // The sample map's patches: 11.52 units, 33 samples 0.36 apart, cells of two steps.
    {33, 33, 0.36f, 0.72f, 0.72f, nullptr},
    {17, 65, 1.0f, 1.0f, 4.0f, nullptr},
    // 40 steps hold two whole missile cells of 16 steps; the units' cells are 2.5 steps.
    {41, 41, 0.5f, 1.0f, 1.0f, "Unit cells of 1.2500 x 1.2500 and missile cells of 1.0000 x 1.0000 differ."},
    {33, 41, 0.5f, 1.0f, 1.0f, "Unit cells of 1.0000 x 1.2500 and missile cells of 1.0000 x 1.0000 differ."},
    // Fewer than 16 steps leave a missile no cell at all.
    {9, 9, 1.0f, 0.0f, 0.0f, "Unit cells of 0.5000 x 0.5000 and missile cells of 0.0000 x 0.0000 differ."},
};
}

TEST(RMMissileCellsTest, ShouldSizeTheCellsFromTheGridAndRefuseAGridWhoseUnitCellsDiffer)
{
    for (const GridCase& grid : Grids)
    {
        SCOPED_TRACE(std::to_string(grid.samplesU) + " x " + std::to_string(grid.samplesV));
        VX5TerrainEngine terrain;
        terrain.SetGrid(grid.samplesU, grid.samplesV, grid.spacing);
        const RMMissileCells cells = RMMissileCells::Of(terrain);
        EXPECT_FLOAT_EQ(grid.width, cells.width);
        EXPECT_FLOAT_EQ(grid.depth, cells.depth);
        if (grid.error == nullptr)
        {
            EXPECT_NO_THROW(RMMissileCells::CheckAgreement(terrain));
            continue;
        }
        try
        {
            RMMissileCells::CheckAgreement(terrain);
            ADD_FAILURE() << "no refusal";
        }
        catch (const VX5Exception& error)
        {
            EXPECT_STREQ(grid.error, error.what());
        }
    }
}

TEST(RMMissileCellsTest, ShouldFindNothingToCheckWithoutAGrid)
{
    VX5TerrainEngine terrain;
    EXPECT_NO_THROW(RMMissileCells::CheckAgreement(terrain));
}
