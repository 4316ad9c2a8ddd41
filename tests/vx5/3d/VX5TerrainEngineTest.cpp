// Tests of the terrain engine: the grid from map records, grid arithmetic, the checked map values, the
// seasonal light, the visible-patch choice, the layered draw through the device's call log and the picks.
#include "vx5/3d/VX5TerrainEngine.h"

#include "support/MeshTestApplication.h"
#include "support/TerrainMapBytes.h"
#include "support/TerrainTestMap.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainTextureSlot.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{
// ---- Grid arithmetic

struct GridCase
{
    // A position in world units: u runs along the x index of the grid, v along its y index.
    float u;
    float v;
    // The patch expected for the position, then below it the cell inside that patch. Both are
    // unsigned, so a position below zero cannot show as a negative index.
    uint32_t px;
    uint32_t py;
    uint32_t cx;
    uint32_t cy;
};

class VX5TerrainEngineGrid : public testing::TestWithParam<GridCase>
{
};

// The position is divided by the spacing to a whole cell number, which then splits by 64 into
// patch and cell. For v = 3850: 3850 / 30 = 128.3, so cell 128, which is patch 2, cell 0. The two
// lookups must agree on the patch, since callers may use either.
TEST_P(VX5TerrainEngineGrid, ShouldNameThePatchAndCellOfAPosition)
{
    VX5TerrainEngine engine;
    // Patches of 64 cells of 30: 1920 units wide.
    const GridCase& c = GetParam();
    uint32_t px = 0;
    uint32_t py = 0;
    uint32_t cx = 0;
    uint32_t cy = 0;
    engine.GetGridPosition(c.u, c.v, px, py, cx, cy);
    EXPECT_EQ(c.px, px);
    EXPECT_EQ(c.py, py);
    EXPECT_EQ(c.cx, cx);
    EXPECT_EQ(c.cy, cy);
    engine.GetGridCell(c.u, c.v, px, py);
    EXPECT_EQ(c.px, px);
    EXPECT_EQ(c.py, py);
}

// The values sit on the edges of the arithmetic. 1920 is the first position of patch 1, and 1919
// is still cell 63 of patch 0. 1.9 cells must give cell 1, which shows that a position is cut down
// and not rounded. -30 is cell -1, which as an unsigned number is 0xFFFFFFFF: patch 67,108,863,
// cell 63.
INSTANTIATE_TEST_SUITE_P(Positions, VX5TerrainEngineGrid,
                         testing::Values(GridCase{0.0f, 0.0f, 0, 0, 0, 0}, GridCase{1920.0f, 0.0f, 1, 0, 0, 0},
                                         GridCase{1.9f * 30.0f, 0.0f, 0, 0, 1, 0},
                                         GridCase{1919.0f, 3850.0f, 0, 2, 63, 0},
                                         // A negative position wraps to a patch no grid has.
                                         GridCase{-30.0f, 0.0f, 0xFFFFFFFFu / 64, 0, 0xFFFFFFFFu % 64, 0}));

// The way back from patch and cell to a position: patch 1, cell 3 is point 64 + 3 = 67 along u, at
// 67 * 30 = 2010, and patch 2, cell 4 is point 132 along v, at 3960.
TEST(VX5TerrainEngine, ShouldPlaceGridPointsInTheWorld)
{
    VX5TerrainEngine engine;
    float u = 0.0f;
    float v = 0.0f;
    engine.GridToWorld(1, 2, 3, 4, u, v);
    EXPECT_FLOAT_EQ((64.0f + 3.0f) * 30.0f, u);
    EXPECT_FLOAT_EQ((128.0f + 4.0f) * 30.0f, v);
}

struct BadGridCase
{
    // Samples, not cells: a patch of 65 samples has 64 cells, as its last row of points closes the
    // last cell.
    uint32_t samplesU;
    uint32_t samplesV;
    float spacing;
    // Width of a height sample. The test sets it before the grid, and either call may be the one
    // that throws.
    int32_t bits;
};

class VX5TerrainEngineBadGrid : public testing::TestWithParam<BadGridCase>
{
};

// A refused setting must leave the engine as it was. The three values checked at the end are those
// of a newly made engine, so a setter that stored its arguments before checking them would fail
// here.
TEST_P(VX5TerrainEngineBadGrid, ShouldRefuseAGridThatCannotBeDrawnAndKeepTheOldOne)
{
    VX5TerrainEngine engine;
    const BadGridCase& c = GetParam();
    // Both setters stand in one block because the cases differ in which argument is bad; the test
    // asks only that one of the two throws.
    EXPECT_ANY_THROW({
        engine.SetBitsPerSample(c.bits);
        engine.SetGrid(c.samplesU, c.samplesV, c.spacing);
    });
    EXPECT_EQ(65u, engine.GetSamplesU());
    EXPECT_EQ(65u, engine.GetSamplesV());
    EXPECT_EQ(30.0f, engine.GetSpacing());
}

// Fewer than two samples a side make no cell. 257 x 257 is 66,049 points, more than a 16-bit index
// can name. 255 x 255 is 65,025 points, which would fit, but at 12 indices a point it comes to
// 780,300 indices, and samples of 8 bits do not lift that limit. NaN is listed on its own because
// it compares false with everything, so a test for "zero or less" does not catch it.
INSTANTIATE_TEST_SUITE_P(
    Grids, VX5TerrainEngineBadGrid,
    testing::Values(BadGridCase{1, 65, 30.0f, 16}, BadGridCase{65, 0, 30.0f, 16},
                    BadGridCase{257, 257, 30.0f, 16}, BadGridCase{182, 182, 30.0f, 16},
                    // 74 x 74 samples: a mesh may hold 65,712 indices, past a 16-bit layer range.
                    BadGridCase{74, 74, 30.0f, 16}, BadGridCase{129, 129, 30.0f, 16},
                    BadGridCase{255, 255, 30.0f, 8}, BadGridCase{65, 65, 0.0f, 16},
                    BadGridCase{65, 65, -1.0f, 16},
                    BadGridCase{65, 65, std::numeric_limits<float>::quiet_NaN(), 16},
                    BadGridCase{65, 65, 30.0f, 12}));

TEST(VX5TerrainEngine, ShouldTakeTheLargestGridWhoseLayerRangesFitSixteenBits)
{
    // 73 x 73 x 12 = 63,948 indices at most: every layer range of a mesh fits 16 bits.
    VX5TerrainEngine engine;
    // The grid and the sample width are set in both orders in this test, so neither setter may
    // refuse a pair that is valid as a whole.
    engine.SetGrid(73, 73, 30.0f);
    engine.SetBitsPerSample(16);
    EXPECT_EQ(73u, engine.GetSamplesU());
    engine.SetBitsPerSample(8);
    // The two sides need not be equal: 73 x 72 x 12 = 63,072 indices, within the same limit.
    engine.SetGrid(73, 72, 30.0f);
    EXPECT_EQ(72u, engine.GetSamplesV());
}

// ---- Lighting

VX5TerrainLightEntry Light(float level)
{
    // A light whose colours grow with the level, so that a blended value tells which seasons went
    // into it and in what shares. The fourth component of each colour is its intensity and differs
    // between the three, so mixing up two kinds of light shows in the result.
    VX5TerrainLightEntry entry;
    entry.diffuse = VX5Vector4{level, level, level, 0.5f};
    entry.ambient = VX5Vector4{level, 0.0f, 0.0f, 1.0f};
    entry.specular = VX5Vector4{0.0f, level, 0.0f, 2.0f};
    // The fourth component is 0 here and yet the direction is expected back whole, so it must not
    // be scaled by it as the colours are.
    entry.direction = VX5Vector4{level, -1.0f, 0.0f, 0.0f};
    return entry;
}

struct SeasonCase
{
    // Season time: the whole part names a season from 0 to 3, the fraction is the share of the
    // season after it.
    float time;
    // One of the engine's light kinds. A number that names no kind, such as 9, gives a zero vector
    // and no error.
    uint32_t kind;
    VX5Vector3D expected;
};

class VX5TerrainEngineSeasons : public testing::TestWithParam<SeasonCase>
{
};

// Season n gets level n, so at time t the plain blend of two neighbouring seasons is t itself,
// before the intensity is applied.
TEST_P(VX5TerrainEngineSeasons, ShouldBlendTheSeasonsLightByTheSeasonTime)
{
    VX5TerrainEngine engine;
    for (uint32_t season = 0; season < 4; ++season)
        engine.SetLighting(season, Light(static_cast<float>(season)));
    engine.SetSeasonTime(GetParam().time);
    const VX5Vector3D value = engine.GetLightVector(GetParam().kind);
    EXPECT_NEAR(GetParam().expected.x, value.x, 1e-5f);
    EXPECT_NEAR(GetParam().expected.y, value.y, 1e-5f);
    EXPECT_NEAR(GetParam().expected.z, value.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, VX5TerrainEngineSeasons,
    testing::Values(SeasonCase{0.0f, VX5TerrainEngine::LightDiffuse, VX5Vector3D(0.0f, 0.0f, 0.0f)},
                    SeasonCase{1.0f, VX5TerrainEngine::LightDiffuse, VX5Vector3D(0.5f, 0.5f, 0.5f)},
                    SeasonCase{1.25f, VX5TerrainEngine::LightAmbient, VX5Vector3D(1.25f, 0.0f, 0.0f)},
                    SeasonCase{2.0f, VX5TerrainEngine::LightSpecular, VX5Vector3D(0.0f, 4.0f, 0.0f)},
                    // 3.5 blends the last season and the first half and half.
                    SeasonCase{3.5f, VX5TerrainEngine::LightDirection, VX5Vector3D(1.5f, -1.0f, 0.0f)},
                    SeasonCase{3.5f, 9, VX5Vector3D(0.0f, 0.0f, 0.0f)}));

// A map that sets no lighting is drawn with these values, so a change to them changes how such a
// map looks.
TEST(VX5TerrainEngine, ShouldKeepTheDefaultLightWithItsQuarterAmbientIntensity)
{
    const VX5TerrainEngine engine;
    const VX5Vector3D ambient = engine.GetLightVector(VX5TerrainEngine::LightAmbient);
    EXPECT_FLOAT_EQ(0.25f, ambient.x);
    EXPECT_FLOAT_EQ(0.577f, engine.GetLightVector(VX5TerrainEngine::LightDirection).y);
}

class VX5TerrainEngineBadSeason : public testing::TestWithParam<float>
{
};

TEST_P(VX5TerrainEngineBadSeason, ShouldRefuseASeasonTimeOutsideTheYear)
{
    VX5TerrainEngine engine;
    // A valid time other than the starting one, so that the last check tells "left alone" from
    // "reset".
    engine.SetSeasonTime(1.5f);
    EXPECT_ANY_THROW(engine.SetSeasonTime(GetParam()));
    EXPECT_EQ(1.5f, engine.GetSeasonTime());
}

// The year is half open: 4.0 is refused because it would name a fifth season, while anything from
// 3.0 up to it blends back into season 0. NaN and infinity have no season either and must be
// caught before the time is turned into an index.
INSTANTIATE_TEST_SUITE_P(Times, VX5TerrainEngineBadSeason,
                         testing::Values(4.0f, -0.5f, 1e9f, std::numeric_limits<float>::quiet_NaN(),
                                         std::numeric_limits<float>::infinity()));

// An entry is 16 floats, four for each vector, in the order ambient, diffuse, specular, direction.
// That is not the order of the fields as the tests above fill them, so the checks pick one
// distinct value out of three of the vectors.
TEST(VX5TerrainEngine, ShouldReadTheLightingTableOfTheMapAndRefuseMoreThanFourSeasons)
{
    VX5TerrainEngine engine;
    TerrainMapBytes bytes;
    // Ambient, diffuse, specular, direction.
    for (float value : {0.1f, 0.2f, 0.3f, 1.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f})
        bytes.Float32(value);
    // One entry fills season 0 only; the other seasons keep their defaults, which the check of
    // season 1 below relies on.
    engine.ReadLighting(*bytes.Buffer(), 1);
    EXPECT_FLOAT_EQ(0.2f, engine.GetLighting(0).ambient.y);
    EXPECT_FLOAT_EQ(0.5f, engine.GetLighting(0).diffuse.x);
    EXPECT_FLOAT_EQ(-1.0f, engine.GetLighting(0).direction.y);
    // The number of entries is checked against the four seasons before anything is read, so the
    // message names the count and not the early end, though the buffer is too short for five as
    // well.
    EXPECT_EQ(L"Error reading terrain lighting. 5 entries for 4 seasons.",
              ThrownMessage([&] { engine.ReadLighting(*bytes.Buffer(), 5); }));
    // Two entries need 32 floats and the buffer holds 16.
    EXPECT_EQ(L"Error reading terrain lighting. The record ends early.",
              ThrownMessage([&] { engine.ReadLighting(*bytes.Buffer(), 2); }));
    // Nothing of the short table was kept.
    EXPECT_FLOAT_EQ(1.0f, engine.GetLighting(1).diffuse.x);
    // Seasons are numbered 0 to 3, so 4 is the first index refused.
    EXPECT_ANY_THROW(engine.SetLighting(4, VX5TerrainLightEntry()));
}

// ---- The tiny map

class VX5TerrainEngineMap : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a working
    // application. The shared index buffer must exist before a patch caches its device objects, as
    // the patches take their index chunks from it.
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        app.GetResourceManager()->CreateSharedIB(4096);
        TerrainTestMap::WriteEngineFiles(app);
    }

    // The vertex maps the world scene builds for the patches it draws; the picks read them.
    void BuildVertexMaps()
    {
        for (const auto& [key, patch] : engine.GetPatches())
            patch->BuildVertexStreams();
    }

    // Loads the tiny map into the fixture's engine. The caller must hold the result for as long as
    // it uses the patches. A local one is gone before the fixture's engine and application, which
    // it refers to.
    std::unique_ptr<TerrainTestMap> Map(const TerrainTestMap::Options& options = TerrainTestMap::Options())
    {
        return std::make_unique<TerrainTestMap>(&app, engine, options);
    }

    // Declared before the engine, so it is destroyed after it: the engine and its patches work
    // with the application's resources.
    MeshTestApplication app;
    VX5TerrainEngine engine;
};

// Each patch has 5 x 5 samples, hence 25 vertices, and 4 x 4 cells. Neighbours are linked in both
// directions, and a side at the edge of the map has a null neighbour that callers must expect.
TEST_F(VX5TerrainEngineMap, ShouldBuildTheGridOfTwoByTwoPatchesFromTheMapRecords)
{
    const auto map = Map();
    ASSERT_EQ(4u, engine.GetPatchCount());
    EXPECT_EQ(3u, engine.GetTextureSlotCount());
    EXPECT_EQ(0u, engine.GetMinPatchX());
    EXPECT_EQ(1u, engine.GetMaxPatchX());
    EXPECT_EQ(1u, engine.GetMaxPatchY());
    VX5EntityTerrainPatch* patch = engine.GetPatch(1, 0);
    ASSERT_NE(nullptr, patch);
    EXPECT_EQ(1u, patch->GetPatchX());
    EXPECT_EQ(0u, patch->GetPatchY());
    EXPECT_EQ(engine.GetPatch(0, 0), patch->GetNeighbour(VX5EntityTerrainPatch::Left));
    EXPECT_EQ(engine.GetPatch(1, 1), patch->GetNeighbour(VX5EntityTerrainPatch::Up));
    EXPECT_EQ(nullptr, patch->GetNeighbour(VX5EntityTerrainPatch::Right));
    EXPECT_EQ(patch, engine.GetPatch(0, 0)->GetNeighbour(VX5EntityTerrainPatch::Right));
    EXPECT_EQ(25u, patch->GetVertexCount());
    EXPECT_EQ(2, patch->GetLayerCount());
    EXPECT_EQ(nullptr, engine.GetPatch(2, 0));
    // The capacities are read after Init. They are upper bounds for one patch's mesh: (5 + 1) * (5
    // + 1) = 36 vertices and 5 * 5 * 12 = 300 indices.
    EXPECT_TRUE(engine.Init(&app));
    EXPECT_EQ(36u, engine.GetVertexCapacity());
    EXPECT_EQ(300u, engine.GetIndexCapacity());
    EXPECT_NE(nullptr, engine.GetDefaultShader());
}

// The height is that of the grid point at the low corner of the cell, not a value interpolated
// across it: at (65, 71) the answer is 6 * 10 + 7 = 67, where interpolation would give about 72.
// Height 10 * i + j makes each grid point of the map tell its own indices.
TEST_F(VX5TerrainEngineMap, ShouldAnswerHeightsAndNormalsOfTheGridPointUnderAPosition)
{
    TerrainTestMap::Options options;
    options.height = [](uint32_t i, uint32_t j) { return static_cast<int32_t>(i * 10 + j); };
    const auto map = Map(options);
    // Patch (1, 1), cell (2, 3): grid point (6, 7).
    EXPECT_EQ(67, engine.GetHeightAt(6 * 10.0f + 5.0f, 7 * 10.0f + 1.0f));
    // The map ends at 80 in both directions. Beyond it, and below zero, where the cell number
    // wraps to a patch that does not exist, the height is 0, which a caller cannot tell from
    // ground at height 0.
    EXPECT_EQ(0, engine.GetHeightAt(9 * 10.0f, 0.0f));
    EXPECT_EQ(0, engine.GetHeightAt(-5.0f, 0.0f));
    // Unlike the height, the normal is left untouched off the map, so the caller must give it a
    // sensible value first.
    VX5Vector3D normal(7.0f, 7.0f, 7.0f);
    engine.GetNormalAt(500.0f, 0.0f, normal);
    EXPECT_EQ(7.0f, normal.x);
    engine.GetNormalAt(15.0f, 15.0f, normal);
    EXPECT_GT(normal.y, 0.5f);
    EXPECT_LT(normal.z, 0.0f); // rising along u (world z) tilts the normal back
}

// Patch coordinates must fit 16 bits each; 0x10000 is the first that does not. A key that is taken
// is refused and the patch already there is not replaced.
TEST_F(VX5TerrainEngineMap, ShouldRefuseAPatchOutsideSixteenBitsOrOnATakenKey)
{
    const auto map = Map();
    VX5EntityTerrainPatchType type(&app, nullptr);
    auto* outside = static_cast<VX5EntityTerrainPatch*>(type.CreateEntity());
    EXPECT_EQ(L"Error adding terrain patch. Patch (65536, 0) lies beyond the grid.",
              ThrownMessage([&] { engine.AddPatch(0x10000, 0, outside, false); }));
    EXPECT_EQ(L"Error adding terrain patch. Patch (1, 1) is there already.",
              ThrownMessage([&] { engine.AddPatch(1, 1, outside, false); }));
    // A refused patch still belongs to the caller. It is deleted here, while the type it was made
    // from, declared before it, still exists.
    delete outside;
    EXPECT_EQ(4u, engine.GetPatchCount());
}

// The map loader reads the slots before Init names the engine's owner: the slot's texture is had
// through the owner the loader names, and Think caches it for the draw.
TEST_F(VX5TerrainEngineMap, ShouldGiveASlotReadBeforeInitTheTextureItsFileNames)
{
    // The path is written with backslashes, as in a map record, and the same spelling is then used
    // to look the texture up.
    const std::string file = "resources\\images\\terrain\\terrainclr.dds";
    const auto bytes = TerrainMapBytes().String("grass").UInt32(1).UInt32(0).String(file).Float32(2.0f).Buffer();
    engine.ReadTextureSlot(*bytes, 50, &app);
    ASSERT_EQ(1u, engine.GetTextureSlotCount());
    const VX5TerrainTextureSlot& slot = *engine.GetTextureSlot(0);
    ASSERT_TRUE(slot.texture);
    // The slot must hold the very resource the manager knows under that name, not a second copy of
    // the image.
    EXPECT_EQ(app.GetResourceManager()->FindTexture(file), slot.texture.Get());
}

// Loading the map succeeds; the slot numbers are checked only at Init, when both the layers and
// the slot list are complete. Slots count from 0, so with two of them slot 2 is the first that is
// missing.
TEST_F(VX5TerrainEngineMap, ShouldRefuseAtInitALayerNamingATextureSlotTheMapDoesNotHave)
{
    TerrainTestMap::Options options;
    options.textureSlots = 2; // layer 1 blends slots 1 and 2
    const auto map = Map(options);
    EXPECT_EQ(L"Error initialize map. Patch (0, 0) uses texture slot 2 of 2.",
              ThrownMessage([&] { engine.Init(&app); }));
}

// A camera above the map's centre looking down steeply toward +x.
void LookDown(VX5Camera& camera, float x, float z, float height)
{
    // The eye stands back by a fifth of its height, about 79 degrees down from the horizon, so the
    // view is steep without being exactly vertical. From a height of 200 above x = 40 the eye is
    // at x = 0.
    camera.SetPosition(VX5Vector3D(x - height * 0.2f, height, z));
    camera.LookAt(x, 0.0f, z);
    camera.Update();
}

// A missing camera is reported by the return value and not by an exception, and no patch is put on
// the list.
TEST_F(VX5TerrainEngineMap, ShouldRefuseAVisibilityUpdateWithoutACamera)
{
    const auto map = Map();
    EXPECT_FALSE(engine.UpdateVisibility(false));
    EXPECT_EQ(0u, engine.GetVisibleCount());
}

TEST_F(VX5TerrainEngineMap, ShouldChooseEveryPatchUnderTheFootprint)
{
    const auto map = Map();
    VX5Camera camera;
    LookDown(camera, 40.0f, 40.0f, 200.0f);
    engine.SetCamera(&camera);
    ASSERT_TRUE(engine.UpdateVisibility(false));
    EXPECT_EQ(4u, engine.GetVisibleCount());
    for (uint32_t slot = 0; slot < engine.GetVisibleCount(); ++slot)
        EXPECT_TRUE(engine.GetVisiblePatch(slot)->IsVisible());
    // Again: last frame's patches are hidden first, so the check before the choice holds.
    ASSERT_TRUE(engine.UpdateVisibility(false));
    EXPECT_EQ(4u, engine.GetVisibleCount());
}

TEST_F(VX5TerrainEngineMap, ShouldChooseFromASparseGridSpanningTheWholeRangeWithoutVisitingEveryCell)
{
    const auto map = Map();
    // One patch at the far corner of the 16-bit range, and a camera so high above the map that the
    // footprint spans some hundred million empty cells: the choice walks the patches, not the cells.
    VX5EntityTerrainPatchType type(&app, nullptr);
    // The patch begins at 65535 * 40 = 2,621,400 units along both axes, outside even this
    // footprint, so the count stays at the map's own four.
    engine.AddPatch(0xFFFF, 0xFFFF, static_cast<VX5EntityTerrainPatch*>(type.CreateEntity()), false);
    VX5Camera camera;
    camera.SetFieldOfView(1.5f);
    LookDown(camera, 40.0f, 40.0f, 4.0e5f);
    engine.SetCamera(&camera);
    ASSERT_TRUE(engine.UpdateVisibility(false));
    EXPECT_EQ(4u, engine.GetVisibleCount());
    // RemovePatch hands the patch back to the caller. It has to be deleted before the test ends,
    // because its type is a local that goes before the map does.
    delete engine.RemovePatch(0xFFFF, 0xFFFF);
}

// The view ends up 5000 units out, while the map ends at 80. The update still succeeds and the
// count still says four, so the count alone does not mean that something is in view: code that
// walks the list has to ask each patch whether it is visible.
TEST_F(VX5TerrainEngineMap, ShouldKeepTheLastListHiddenWhenTheCameraSeesNoPatch)
{
    const auto map = Map();
    VX5Camera camera;
    LookDown(camera, 40.0f, 40.0f, 200.0f);
    engine.SetCamera(&camera);
    ASSERT_TRUE(engine.UpdateVisibility(false));
    LookDown(camera, 5000.0f, 5000.0f, 50.0f);
    ASSERT_TRUE(engine.UpdateVisibility(false));
    EXPECT_EQ(4u, engine.GetVisibleCount());
    for (uint32_t slot = 0; slot < engine.GetVisibleCount(); ++slot)
        EXPECT_FALSE(engine.GetVisiblePatch(slot)->IsVisible());
}

TEST_F(VX5TerrainEngineMap, ShouldBoundTheVisiblePatchesCornersThroughTheMatrix)
{
    const auto map = Map();
    float bounds[6] = {};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The six bounds are minimum and maximum for x, then y, then z. With no visible patch they
    // keep their starting values, minimum 1e10 and maximum -1e10, so an empty result shows as a
    // minimum above its maximum.
    engine.GetVisibleBounds(bounds[0], bounds[1], bounds[2], bounds[3], bounds[4], bounds[5], identity);
    EXPECT_EQ(1e10f, bounds[0]);
    EXPECT_EQ(-1e10f, bounds[5]);
    VX5Camera camera;
    LookDown(camera, 40.0f, 40.0f, 200.0f);
    engine.SetCamera(&camera);
    ASSERT_TRUE(engine.UpdateVisibility(false));
    // Moved 5 along x: the corners (v, 0, u) of the four patches.
    const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    // Points are multiplied as row vectors, so the translation sits in elements 12 to 14. The map
    // spans 0 to 80, which becomes 5 to 85 in x. The y bounds are 0 although the ground lies at
    // 100: only the corners' place in the grid counts, not their height.
    engine.GetVisibleBounds(bounds[0], bounds[1], bounds[2], bounds[3], bounds[4], bounds[5], moved);
    EXPECT_FLOAT_EQ(5.0f, bounds[0]);
    EXPECT_FLOAT_EQ(85.0f, bounds[1]);
    EXPECT_FLOAT_EQ(0.0f, bounds[2]);
    EXPECT_FLOAT_EQ(0.0f, bounds[3]);
    EXPECT_FLOAT_EQ(0.0f, bounds[4]);
    EXPECT_FLOAT_EQ(80.0f, bounds[5]);
}

// Think takes milliseconds. 250,000 of them are a quarter of the period; another 800,000 bring the
// phase to 1.05, of which only the fraction 0.05 is kept. The second tolerance is wider because
// taking off the whole part costs some float precision.
TEST_F(VX5TerrainEngineMap, ShouldAdvanceTheAnimationPhaseOnceEveryThousandSeconds)
{
    const auto map = Map();
    ASSERT_TRUE(engine.Init(&app));
    EXPECT_TRUE(engine.Think(250000.0f));
    EXPECT_NEAR(0.25f, engine.GetAnimationPhase(), 1e-6f);
    EXPECT_TRUE(engine.Think(800000.0f));
    EXPECT_NEAR(0.05f, engine.GetAnimationPhase(), 1e-5f);
}

TEST_F(VX5TerrainEngineMap, ShouldRefuseAPatchMarkedVisibleBeforeTheCheck)
{
    const auto map = Map();
    VX5Camera camera;
    LookDown(camera, 40.0f, 40.0f, 200.0f);
    engine.SetCamera(&camera);
    // The update hides only the patches of its own last list, so a mark set from elsewhere would
    // survive into the choice. The engine stops instead. The expected text must match its message
    // letter for letter.
    engine.GetPatch(1, 0)->SetVisible(true);
    EXPECT_EQ(L"Error building terrain. Patch (1, 0) should not be visible before visibilty check.",
              ThrownMessage([&] { engine.UpdateVisibility(false); }));
}

// A frame draws at most 50 patches. Here 144 compete, so 50 are chosen and 94 stay hidden.
TEST_F(VX5TerrainEngineMap, ShouldChooseTheFiftyPatchesNearestTheCamera)
{
    TerrainTestMap::Options options;
    options.patchesU = 12;
    options.patchesV = 12;
    const auto map = Map(options);
    VX5Camera camera;
    // High above a point near one corner of the 480-unit map, looking almost straight down with a
    // wide view: every patch is under the footprint.
    camera.SetFieldOfView(1.5f);
    camera.SetPosition(VX5Vector3D(100.0f, 600.0f, 100.0f));
    camera.LookAt(110.0f, 0.0f, 100.0f);
    camera.Update();
    engine.SetCamera(&camera);
    ASSERT_TRUE(engine.UpdateVisibility(false));
    ASSERT_EQ(50u, engine.GetVisibleCount());
    // The fifty chosen are nearer than every patch left out.
    const VX5Vector3D& eye = camera.GetPosition();
    // Squared distance on the ground from the eye to the middle of a patch, which is 40 units
    // wide. The patch x index runs along world z and the y index along world x, hence the crossed
    // axes. Patch (0, 0) has its middle at (20, 20), so du = dv = -80 and the result is 12,800.
    // The eye's height would add the same to each patch and is left out.
    const auto distance = [&](const VX5EntityTerrainPatch& patch) {
        const float du = (static_cast<float>(patch.GetPatchX()) + 0.5f) * 40.0f - eye.z;
        const float dv = (static_cast<float>(patch.GetPatchY()) + 0.5f) * 40.0f - eye.x;
        return du * du + dv * dv;
    };
    float farthestChosen = 0.0f;
    std::set<const VX5EntityTerrainPatch*> chosen;
    for (uint32_t slot = 0; slot < 50; ++slot)
    {
        const VX5EntityTerrainPatch* patch = engine.GetVisiblePatch(slot);
        EXPECT_TRUE(patch->IsVisible());
        farthestChosen = std::max(farthestChosen, distance(*patch));
        chosen.insert(patch);
    }
    // A set drops repeats, so a size of 50 shows that no patch is on the list twice.
    EXPECT_EQ(50u, chosen.size());
    uint32_t hidden = 0;
    for (const auto& [key, patch] : engine.GetPatches())
    {
        if (chosen.count(patch) != 0)
            continue;
        ++hidden;
        EXPECT_FALSE(patch->IsVisible());
        // Equal distances are allowed: the eye is straight above the middle of patch (2, 2), so
        // patches on opposite sides of it are equally far, and which of them is chosen last is not
        // fixed.
        EXPECT_GE(distance(*patch), farthestChosen);
    }
    EXPECT_EQ(94u, hidden);
}

// ---- Picks

TEST_F(VX5TerrainEngineMap, ShouldPickTheGroundUnderARay)
{
    const auto map = Map();
    BuildVertexMaps();
    VX5Vector3D hit;
    // Straight down onto (u, v) = (z, x) = (25, 15), ground at height 100.
    ASSERT_TRUE(engine.IntersectRay(VX5Vector3D(15.0f, 500.0f, 25.0f), VX5Vector3D(0.0f, -1.0f, 0.0f), hit));
    EXPECT_NEAR(25.0f, hit.x, 1e-3f);
    EXPECT_NEAR(15.0f, hit.y, 1e-3f);
    EXPECT_NEAR(100.0f, hit.z, 1e-3f);
    // A slanting ray from beside the map.
    ASSERT_TRUE(engine.IntersectRay(VX5Vector3D(-150.0f, 300.0f, 30.0f), VX5Vector3D(1.0f, -1.0f, 0.0f), hit));
    EXPECT_NEAR(30.0f, hit.x, 1e-3f);
    EXPECT_NEAR(50.0f, hit.y, 1e-3f);
    EXPECT_NEAR(100.0f, hit.z, 1e-3f);
}

// A miss still returns true, with a point at height 0.2. The ray falls 10 units from 10.2 and
// moves 10 along x, so v is 1010. A caller that needs real ground must check that the point lies
// on the map.
TEST_F(VX5TerrainEngineMap, ShouldEndARayThatMissesThePatchesWhereItReachesTheFloorHeight)
{
    const auto map = Map();
    BuildVertexMaps();
    VX5Vector3D hit;
    ASSERT_TRUE(engine.IntersectRay(VX5Vector3D(1000.0f, 10.2f, 1000.0f), VX5Vector3D(1.0f, -1.0f, 0.0f), hit));
    EXPECT_NEAR(1000.0f, hit.x, 1e-3f);
    EXPECT_NEAR(1010.0f, hit.y, 1e-3f);
    EXPECT_NEAR(0.2f, hit.z, 1e-4f);
}

TEST_F(VX5TerrainEngineMap, ShouldEndARayThatReachesFineCellsFromFarAway)
{
    // Cells of a thousandth of a unit, met a million units from the ray's origin, where adding
    // one cell to a float distance leaves it as it was.
    TerrainTestMap::Options options;
    options.spacing = 0.001f;
    const auto map = Map(options);
    BuildVertexMaps();
    VX5Vector3D hit;
    // At a distance of a million, neighbouring floats are 0.0625 apart, more than sixty of these
    // cells. The test asks only that the walk ends with finite numbers, not for an exact point.
    ASSERT_TRUE(engine.IntersectRay(VX5Vector3D(-1.0e6f, 50.0f, 0.004f), VX5Vector3D(1.0f, -2.5e-5f, 0.0f), hit));
    EXPECT_TRUE(std::isfinite(hit.x) && std::isfinite(hit.y) && std::isfinite(hit.z));
}

TEST_F(VX5TerrainEngineMap, ShouldRefuseAHorizontalRayInsteadOfWalkingForEver)
{
    const auto map = Map();
    VX5Vector3D hit(1.0f, 2.0f, 3.0f);
    // A level ray never reaches the floor height, so there is no end point to give. The result is
    // false and the hit keeps what the caller put in it.
    EXPECT_FALSE(engine.IntersectRay(VX5Vector3D(0.0f, 500.0f, 0.0f), VX5Vector3D(1.0f, 0.0f, 0.0f), hit));
    EXPECT_EQ(VX5Vector3D(1.0f, 2.0f, 3.0f), hit);
    // Almost horizontal: it comes down far beyond the map, and the walk stops at the map's edge.
    EXPECT_TRUE(engine.IntersectRay(VX5Vector3D(0.0f, 500.0f, 0.0f), VX5Vector3D(1.0f, -1e-30f, 0.0f), hit));
    // From far beyond the map, and coming down far beyond it: only the part over the patches
    // is walked.
    EXPECT_TRUE(engine.IntersectRay(VX5Vector3D(1e30f, 500.0f, -1e30f), VX5Vector3D(1.0f, -1e-30f, 0.0f), hit));
    float u = 7.0f;
    float v = 7.0f;
    // The coarse walk has no return value. The first call only has to come back; the second has a
    // level ray, for which u and v are set to 0.
    engine.IntersectRayCoarse(VX5Vector3D(1e30f, 500.0f, -1e30f), VX5Vector3D(1.0f, -1e-30f, 0.0f), u, v);
    engine.IntersectRayCoarse(VX5Vector3D(0.0f, 500.0f, 0.0f), VX5Vector3D(1.0f, 0.0f, 0.0f), u, v);
    EXPECT_EQ(0.0f, u);
    EXPECT_EQ(0.0f, v);
}

// The ray passes height 100 about halfway, at x = 5 + 70 * 100 / 199.8 = 40.04. The coarse walk
// may stop some cells away from that, so v has a wide range and u may be off by one cell of 10.
TEST_F(VX5TerrainEngineMap, ShouldPickTheCellOfTheGroundByTheCoarseWalk)
{
    const auto map = Map();
    float u = 0.0f;
    float v = 0.0f;
    // From above (x, z) = (5, 5) down toward (x, z) = (75, 5): the ray is below height 100 by
    // the time it crosses x = 70.
    engine.IntersectRayCoarse(VX5Vector3D(5.0f, 200.0f, 5.0f), VX5Vector3D(70.0f, -199.8f, 0.0f), u, v);
    EXPECT_GE(v, 30.0f);
    EXPECT_LT(v, 75.0f);
    EXPECT_NEAR(5.0f, u, 10.0f);
}

// ---- Drawing

class VX5TerrainEngineDraw : public VX5TerrainEngineMap
{
protected:
    // The order matters: Init provides the default shader, the visibility update chooses the
    // patches, and only then can their streams be built and cached for that shader. The call log
    // is cleared last, so the tests count nothing of this preparation.
    void SetUp() override
    {
        VX5TerrainEngineMap::SetUp();
        map = Map();
        ASSERT_TRUE(engine.Init(&app));
        LookDown(camera, 40.0f, 40.0f, 200.0f);
        engine.SetCamera(&camera);
        ASSERT_TRUE(engine.UpdateVisibility(false));
        for (uint32_t slot = 0; slot < engine.GetVisibleCount(); ++slot)
        {
            VX5EntityTerrainPatch* patch = engine.GetVisiblePatch(slot);
            patch->BuildVertexStreams();
            ASSERT_TRUE(patch->CacheDeviceObjects(false, engine.GetDefaultShader()));
        }
        app.Device().BeginScene();
        app.Device().GetCallLog().Clear();
    }


    // The logged text of the calls of one kind, in the order in which they were made.
    std::vector<std::string> Calls(PlatformGraphicsCall which)
    {
        std::vector<std::string> calls;
        for (const auto& record : app.Device().GetCallLog().GetRecords())
            if (record.call == which)
                calls.push_back(record.text);
        return calls;
    }

    // A member of the derived fixture, so it is destroyed before the engine and the application in
    // the base.
    std::unique_ptr<TerrainTestMap> map;
    VX5Camera camera;
};

TEST_F(VX5TerrainEngineDraw, ShouldDrawThePatchesAgainAfterTheyTookANewSize)
{
    // The capacity follows the new size at once: (9 + 1) * (9 + 1) = 100 vertices.
    engine.SetPatchSize(9, 9);
    EXPECT_EQ(100u, engine.GetVertexCapacity());
    // The meshes, dirty now, are tessellated and built again.
    ASSERT_TRUE(engine.UpdateVisibility(true));
    ASSERT_GT(engine.GetVisibleCount(), 0u);
    for (uint32_t slot = 0; slot < engine.GetVisibleCount(); ++slot)
    {
        VX5EntityTerrainPatch* patch = engine.GetVisiblePatch(slot);
        patch->BuildVertexStreams();
        ASSERT_TRUE(patch->CacheDeviceObjects(false, engine.GetDefaultShader()));
    }
    app.Device().GetCallLog().Clear();
    ASSERT_TRUE(engine.Draw(nullptr, 0));
    const std::vector<std::string> draws = Calls(PlatformGraphicsCall::DrawIndexedPrimitive);
    ASSERT_FALSE(draws.empty());
    for (const std::string& draw : draws)
    {
        uint32_t type = 0, base = 0, min = 0, vertices = 0, start = 0, count = 0;
        // All six numbers must be read; otherwise the checks below would run on the zeros they
        // started with.
        ASSERT_EQ(6, std::sscanf(draw.c_str(), "DrawIndexedPrimitive %u %u %u %u %u %u", &type, &base, &min, &vertices,
                                 &start, &count));
        // The flat sample ground needs few triangles; a patch never needs more than the new capacity.
        EXPECT_GT(count, 0u) << draw;
        EXPECT_LE(vertices, engine.GetVertexCapacity()) << draw;
    }
}

TEST_F(VX5TerrainEngineDraw, ShouldDrawEachLayerOfEachVisiblePatchOnce)
{
    ASSERT_TRUE(engine.Draw(nullptr, 0));
    const std::vector<std::string> draws = Calls(PlatformGraphicsCall::DrawIndexedPrimitive);
    // Four patches of two layers each. The two layers of a patch are drawn one after the other,
    // which is why the loop takes the calls in pairs.
    ASSERT_EQ(8u, draws.size());
    // Layer 0 of a patch: the 16 triangles of the first two columns of cells from its chunk's
    // start; layer 1: the other 16, from 48 indices on.
    std::vector<uint32_t> starts;
    for (size_t k = 0; k < draws.size(); k += 2)
    {
        uint32_t type = 0, base = 0, min = 0, vertices = 0, start0 = 0, count0 = 0;
        ASSERT_EQ(6, std::sscanf(draws[k].c_str(), "DrawIndexedPrimitive %u %u %u %u %u %u", &type, &base, &min,
                                 &vertices, &start0, &count0));
        uint32_t start1 = 0, count1 = 0;
        ASSERT_EQ(6, std::sscanf(draws[k + 1].c_str(), "DrawIndexedPrimitive %u %u %u %u %u %u", &type, &base, &min,
                                 &vertices, &start1, &count1));
        EXPECT_EQ(25u, vertices);
        EXPECT_EQ(16u, count0);
        EXPECT_EQ(16u, count1);
        // 16 triangles of 3 indices are 48, so the second layer starts right where the first one
        // ends.
        EXPECT_EQ(start0 + 48, start1);
        starts.push_back(start0);
    }
    // Each patch has its own chunk of the shared index buffer; two equal starts would mean that
    // one patch draws another's triangles.
    EXPECT_EQ(4u, std::set<uint32_t>(starts.begin(), starts.end()).size());
    for (const std::string& call : draws)
        EXPECT_EQ(0u, call.find("DrawIndexedPrimitive 4 0 0 ")) << call;
}

// The flag chooses whole patches, not layers: a patch that uses slot 0 anywhere is drawn with both
// its layers. That gives 8 draws at first and 3 * 2 = 6 once one patch no longer uses the slot.
TEST_F(VX5TerrainEngineDraw, ShouldDrawOnlyPatchesUsingSlotZeroWithTheFirstFlag)
{
    // The map's splat values are all 0, so every patch uses slot 0; no patch uses slot 0 after
    // its points are repainted.
    ASSERT_TRUE(engine.Draw(nullptr, VX5TerrainEngine::DrawSlotZeroOnly));
    EXPECT_EQ(8u, Calls(PlatformGraphicsCall::DrawIndexedPrimitive).size());
    VX5EntityTerrainPatchType* type = engine.GetPatch(0, 0)->GetType();
    for (uint32_t j = 0; j < 5; ++j)
        for (uint32_t i = 0; i < 5; ++i)
            type->SetSplatSample(i, j, 1);
    // Changing samples does not itself update which slots a patch uses; the list has to be
    // collected again before the draw sees the change.
    type->CollectSplatLayers();
    app.Device().GetCallLog().Clear();
    ASSERT_TRUE(engine.Draw(nullptr, VX5TerrainEngine::DrawSlotZeroOnly));
    EXPECT_EQ(6u, Calls(PlatformGraphicsCall::DrawIndexedPrimitive).size());
}

TEST_F(VX5TerrainEngineDraw, ShouldDrawEveryPatchWholeThroughTheCallersShader)
{
    // The layers are ignored here: each patch goes out in a single call of 4 * 4 cells * 2 = 32
    // triangles.
    ASSERT_TRUE(engine.DrawWithShader(nullptr, 0));
    const std::vector<std::string> draws = Calls(PlatformGraphicsCall::DrawIndexedPrimitive);
    ASSERT_EQ(4u, draws.size());
    for (const std::string& call : draws)
        EXPECT_EQ(" 32", call.substr(call.size() - 3)) << call;
    // Only the pass's own apply sets constants: none between the patches.
    EXPECT_EQ(1u, Calls(PlatformGraphicsCall::SetPixelShaderConstant).size());
}

TEST_F(VX5TerrainEngineDraw, ShouldRefuseLayersOfMoreThanFourSlots)
{
    // The setter accepts the number and the draw refuses it. A layer's scales and atlas cells each
    // travel in one constant of four components, one component for each slot.
    engine.SetSlotsPerLayer(5);
    EXPECT_EQ(L"Terrain engine does not currently support more than 4 texture slots.",
              ThrownMessage([&] { engine.Draw(nullptr, 0); }));
}

TEST_F(VX5TerrainEngineDraw, ShouldDrawNothingWithoutAUsableShaderOrDevice)
{
    VX5TerrainEngine bare;
    EXPECT_FALSE(bare.Draw(nullptr, 0));
    EXPECT_FALSE(bare.DrawWithShader(nullptr, 0));
    EXPECT_TRUE(Calls(PlatformGraphicsCall::DrawIndexedPrimitive).empty());
}

// A patch that leaves the view gives its index buffer back, so the patches without one must be
// exactly those not on the new list.
TEST_F(VX5TerrainEngineDraw, ShouldLetGoOfThePatchesThatLeaveTheView)
{
    LookDown(camera, 5.0f, 5.0f, 20.0f);
    camera.SetFieldOfView(0.1f);
    ASSERT_TRUE(engine.UpdateVisibility(false));
    ASSERT_LT(engine.GetVisibleCount(), 4u);
    uint32_t released = 0;
    for (const auto& [key, patch] : engine.GetPatches())
        released += patch->GetIndexBuffer() == nullptr ? 1 : 0;
    EXPECT_EQ(4u - engine.GetVisibleCount(), released);
    // This releases the buffers of the remaining patches but leaves the list itself in place. The
    // meshes are marked dirty, so they have to be built again before the next draw.
    engine.ReleaseVisiblePatches();
    for (uint32_t slot = 0; slot < engine.GetVisibleCount(); ++slot)
    {
        EXPECT_EQ(nullptr, engine.GetVisiblePatch(slot)->GetIndexBuffer());
        EXPECT_TRUE(engine.GetVisiblePatch(slot)->IsMeshDirty());
    }
}

TEST_F(VX5TerrainEngineDraw, ShouldSendThePatchOffsetsAndTheLayerSlotsBetweenTheDraws)
{
    ASSERT_TRUE(engine.Draw(nullptr, 0));
    std::vector<std::string> sequence;
    for (const auto& record : app.Device().GetCallLog().GetRecords())
    {
        // Other kinds of call are left out, so the lines expected below stand next to each other
        // even when something else is set between them.
        if (record.call == PlatformGraphicsCall::DrawIndexedPrimitive ||
            record.call == PlatformGraphicsCall::SetVertexShaderConstant ||
            record.call == PlatformGraphicsCall::SetPixelShaderConstant)
            sequence.push_back(record.text);
    }
    std::string joined;
    for (const std::string& text : sequence)
        joined += text + "\n";
    // Every draw follows the constants of its layer: layer 0 blends slot 0 alone (scale 1, the
    // other places -1); layer 1 blends slots 1 and 2 (atlas cells 1 and 2, scales 2 and 3).
    EXPECT_NE(std::string::npos, joined.find("SetVertexShaderConstantF 2 1 : 1 0 0 0\n"
                                             "SetPixelShaderConstantF 0 1 : 0 -1 -1 -1\n"
                                             "DrawIndexedPrimitive 4 0 0 25 96 16\n"
                                             "SetVertexShaderConstantF 1 1 : 0.25 0 0.5 0\n"
                                             "SetVertexShaderConstantF 2 1 : 2 3 0 0\n"
                                             "SetPixelShaderConstantF 0 1 : 1 2 -1 -1\n"
                                             "DrawIndexedPrimitive 4 0 0 25 144 16\n"))
        << joined;
    // Each patch's offset (u, v) of its origin precedes its layers.
    for (const char* offsets : {"0 0 0 0", "40 0 0 0", "0 40 0 0", "40 40 0 0"})
        EXPECT_NE(std::string::npos, joined.find(std::string("SetVertexShaderConstantF 0 1 : ") + offsets)) << offsets;
}
} // namespace
