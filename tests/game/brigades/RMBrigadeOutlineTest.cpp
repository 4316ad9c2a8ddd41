// Tests of a formation's outline band: its rows and their vertex and index counts, its colours, the slot squares, the cut-short outline when the room runs out, and the goal flag put back.
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMOutlineObjFile.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMUnitTestSupport.h"
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{
/*
 Land covers the whole 3 x 3 patch grid (34.56 a side); the terrain's grid spacing is 0.36, so an
 outline tiles every 0.72 at most. Brigades are of types of their own with one foot unit type and
 a line formation (kind 1) of box slots, facing +y.
*/
class RMBrigadeOutlineTest : public RMUnitFixture
{
protected:
    RMBrigadeOutlineTest()
    {
        VX5SRand(7);
        Box(1, 0x1, 0.0f, 0.0f, 34.56f, 34.56f);
        m_lineDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
        m_line = std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);
    }
    ~RMBrigadeOutlineTest() override { m_brigades.clear(); }

    RMSelfTypedBrigade& CachedBrigade(const VX5Vector& at, uint32_t count)
    {
        RMSelfTypedBrigade& brigade = Brigade(0);
        RMBrigadeType& type = brigade.OwnType();
        type.unit = {{&Type(), 0, 0, 1.0f}};
        type.formation[1] = m_line.get();
        type.defaultformation = 1;
        brigade.SetPosition(at);
        brigade.dir = VX5Vector(0.0f, 1.0f);
        brigade.InitUnits();
        brigade.RecruitUnits(count);
        brigade.Cache();
        return brigade;
    }
    // Writes the current formation's outline into buffers with the room given.
    bool Build(RMBrigade& brigade, uint32_t vertexRoom, uint32_t indexRoom, uint32_t outlineKind = 1,
               bool slots = false)
    {
        m_vertices.assign(vertexRoom, RMBrigade::OutlineVertex{});
        m_indices.assign(indexRoom, 0);
        m_writer = RMBrigade::OutlineWriter{m_vertices.data(), vertexRoom, m_indices.data(), indexRoom, 100};
        return brigade.BuildFormationOutline(m_writer, Kind, 0, outlineKind, slots, 0.0f, 0.0f, nullptr, nullptr);
    }
    // The rows the band has for the formation: front, band, every tile, back band, back.
    static uint32_t RowsOf(const RMEntityFormation& formation)
    {
        const float h = formation.GetLength();
        const float b = std::min(0.1f, 0.25f * formation.GetWidth());
        const float tile = std::min(h, 0.72f);
        uint32_t rows = 4;
        for (float depth = b + tile; depth <= h - b; depth += tile)
            ++rows;
        return rows;
    }

    // A brigade made and cached here holds its line formation as its own target.
    static constexpr uint32_t Kind = RMFormationManager::LocalTarget;
    ParsedDefinition m_lineDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
    std::vector<RMBrigade::OutlineVertex> m_vertices;
    std::vector<uint16_t> m_indices;
    RMBrigade::OutlineWriter m_writer;
};

TEST_F(RMBrigadeOutlineTest, ShouldWriteFourVerticesARowAndEighteenIndicesARowPairInWhite)
{
    static_assert(sizeof(RMBrigade::OutlineVertex) == 24);
    RMSelfTypedBrigade& brigade = CachedBrigade(VX5Vector(15.0f, 10.0f), 12);
    ASSERT_NE(nullptr, brigade.GetFormation(Kind));
    const RMEntityFormation& formation = *brigade.GetFormation(Kind);
    const uint32_t rows = RowsOf(formation);
    ASSERT_TRUE(Build(brigade, 400, 2000));
    EXPECT_EQ(4 * rows, m_writer.vertexCount);
    EXPECT_EQ(18 * (rows - 1), m_writer.indexCount);
    for (uint32_t i = 0; i < m_writer.vertexCount; ++i)
    {
        EXPECT_EQ(0xFFFFFFFFu, m_vertices[i].colour) << i;
        EXPECT_EQ(0.0f, m_vertices[i].y);
    }
    for (uint32_t i = 0; i < m_writer.indexCount; ++i)
    {
        EXPECT_GE(m_indices[i], 100u);
        EXPECT_LT(m_indices[i], 100u + m_writer.vertexCount);
    }
    // The front row spans the width, its band texture row at 0.75.
    const float w = formation.GetWidth();
    EXPECT_NEAR(w, std::hypot(m_vertices[3].x - m_vertices[0].x, m_vertices[3].z - m_vertices[0].z), 1e-4f);
    EXPECT_EQ(0.75f, m_vertices[0].v);
    EXPECT_EQ(0.0625f, m_vertices[3].u);
    // The back row stands the formation's depth behind, at the band's last texture row.
    const RMBrigade::OutlineVertex& back = m_vertices[4 * rows - 4];
    EXPECT_NEAR(formation.GetLength(), std::hypot(m_vertices[0].x - back.x, m_vertices[0].z - back.z), 1e-4f);
    EXPECT_EQ(0.875f, back.v);

    // The band written out for a look: a vertex line per vertex and a face per triangle.
    const std::filesystem::path obj = std::filesystem::temp_directory_path() / "quendral-outline-test.obj";
    ASSERT_TRUE(RMWriteOutlineObj(obj, m_writer));
    std::ifstream text(obj);
    uint32_t vertexLines = 0;
    uint32_t faceLines = 0;
    for (std::string line; std::getline(text, line);)
    {
        vertexLines += line.rfind("v ", 0) == 0 ? 1 : 0;
        faceLines += line.rfind("f ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(m_writer.vertexCount, vertexLines);
    EXPECT_EQ(m_writer.indexCount / 3, faceLines);
    std::filesystem::remove(obj);
}

TEST_F(RMBrigadeOutlineTest, ShouldFadeOtherOutlineKindsTakeTheirTextureBaseAndAddTheSlotSquares)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(VX5Vector(15.0f, 10.0f), 6);
    ASSERT_NE(nullptr, brigade.GetFormation(Kind));
    const uint32_t rows = RowsOf(*brigade.GetFormation(Kind));
    const uint32_t slots = static_cast<uint32_t>(brigade.GetFormation(Kind)->GetPositions().size());
    ASSERT_TRUE(Build(brigade, 400, 2000, 2, true));
    EXPECT_EQ(4 * rows + 4 * slots, m_writer.vertexCount);
    EXPECT_EQ(18 * (rows - 1) + 6 * slots, m_writer.indexCount);
    EXPECT_EQ(0xC4FFFFFFu, m_vertices[0].colour);
    EXPECT_EQ(0.0625f, m_vertices[0].u);
    EXPECT_EQ(0.875f, m_vertices[0].v);
    const RMBrigade::OutlineVertex* square = &m_vertices[4 * rows];
    EXPECT_NEAR(0.2f, std::hypot(square[0].x - square[2].x, square[0].z - square[2].z), 1e-4f);
    EXPECT_EQ(1.0f, square[3].v);
}

TEST_F(RMBrigadeOutlineTest, ShouldTurnRedWhenTheFrontIsBlocked)
{
    // Facing +y at the map's edge, the front stands where no region is.
    RMSelfTypedBrigade& brigade = CachedBrigade(VX5Vector(15.0f, 34.4f), 6);
    ASSERT_TRUE(Build(brigade, 400, 2000, 3));
    EXPECT_EQ(0xFFFF0000u, m_vertices[0].colour);
}

struct RoomCase
{
    const char* name;
    uint32_t vertexRoom;
    uint32_t indexRoom;
    uint32_t vertices;
    uint32_t indices;
};

class RMBrigadeOutlineRoomTest : public RMBrigadeOutlineTest, public testing::WithParamInterface<RoomCase>
{
};

TEST_P(RMBrigadeOutlineRoomTest, ShouldStopWhenTheRoomRunsOutKeepingWhatWasWrittenAndTheGoalFlag)
{
    const RoomCase& c = GetParam();
    RMSelfTypedBrigade& brigade = CachedBrigade(VX5Vector(15.0f, 10.0f), 12);
    for (bool goal : {false, true})
    {
        brigade.hasGoal = goal;
        EXPECT_FALSE(Build(brigade, c.vertexRoom, c.indexRoom));
        EXPECT_EQ(goal, brigade.hasGoal);
        EXPECT_EQ(c.vertices, m_writer.vertexCount);
        EXPECT_EQ(c.indices, m_writer.indexCount);
    }
}

INSTANTIATE_TEST_SUITE_P(Room, RMBrigadeOutlineRoomTest,
                         testing::Values(RoomCase{"NoVertexRoom", 3, 100, 0, 0},
                                         RoomCase{"TwoRowsOfVertices", 10, 100, 8, 18},
                                         RoomCase{"OneRowPairOfIndices", 100, 30, 8, 18}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RMBrigadeOutlineTest, ShouldAnswerTrueForADummyAndFalseForAnEmptySlotPuttingTheGoalFlagBack)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(VX5Vector(15.0f, 10.0f), 4);
    brigade.hasGoal = false;
    ASSERT_TRUE(Build(brigade, 400, 2000));
    EXPECT_FALSE(brigade.hasGoal);
    m_writer = RMBrigade::OutlineWriter{m_vertices.data(), 400, m_indices.data(), 2000, 0};
    EXPECT_FALSE(brigade.BuildFormationOutline(m_writer, RMFormationManager::Preview, 0, 3, false, 0.0f, 0.0f,
                                               nullptr, nullptr));
    EXPECT_EQ(0u, m_writer.vertexCount);
    RMSelfTypedBrigade& leader = Brigade(0);
    leader.dummy = true;
    EXPECT_TRUE(leader.BuildFormationOutline(m_writer, RMFormationManager::Preview, 0, 3, false, 0.0f, 0.0f,
                                             nullptr, nullptr));
    EXPECT_EQ(0u, m_writer.vertexCount);
}
} // namespace

namespace
{
TEST_F(RMBrigadeOutlineTest, ShouldBuildTheCurvedBandOfAStraightFrontWithFourColumnsAndFourRows)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(VX5Vector(15.0f, 10.0f), 12);
    m_vertices.assign(400, RMBrigade::OutlineVertex{});
    m_indices.assign(2000, 0);
    m_writer = RMBrigade::OutlineWriter{m_vertices.data(), 400, m_indices.data(), 2000, 0};
    brigade.hasGoal = false;
    ASSERT_TRUE(brigade.BuildCurvedFormationOutline(m_writer, Kind, 0, 1, false, 0.0f, 0.0f, nullptr, nullptr));
    EXPECT_FALSE(brigade.hasGoal);
    EXPECT_EQ(16u, m_writer.vertexCount);
    EXPECT_EQ(54u, m_writer.indexCount);
    // The outer columns are pushed out to the formation's full width.
    const float w = brigade.GetFormation(Kind)->GetWidth();
    EXPECT_NEAR(w, std::hypot(m_vertices[3].x - m_vertices[0].x, m_vertices[3].z - m_vertices[0].z), 1e-4f);
    EXPECT_EQ(0.0f, m_vertices[0].u);
    EXPECT_EQ(0.0234375f, m_vertices[1].u);
    EXPECT_EQ(0.0390625f, m_vertices[2].u);
    EXPECT_EQ(0.0625f, m_vertices[3].u);
    EXPECT_EQ(0.875f, m_vertices[15].v);
}

TEST_F(RMBrigadeOutlineTest, ShouldRefineSideAxesTowardsTheTurningEndUntilTheSamplesLieCloserThanAHundredth)
{
    RMSelfTypedBrigade& brigade = CachedBrigade(VX5Vector(15.0f, 10.0f), 12);
    VX5Vector side;
    brigade.GetFormationSide(side, Kind, 0, 0.0f, 0.0f, nullptr);
    std::list<RMBrigade::SideSample> samples{{-1.0f, side}, {1.0f, VX5Vector(-side.y, side.x)}};
    brigade.RefineSideAxes(samples, samples.begin(), std::prev(samples.end()), Kind, 0);
    std::vector<float> laterals;
    for (const RMBrigade::SideSample& sample : samples)
        laterals.push_back(sample.lateral);
    EXPECT_EQ((std::vector<float>{-1.0f, 0.0f, 0.5f, 0.75f, 0.875f, 0.9375f, 0.96875f, 0.984375f, 0.9921875f, 1.0f}),
              laterals);

    // Parallel axes, or samples closer than 0.01, are left as they are.
    std::list<RMBrigade::SideSample> parallel{{-1.0f, side}, {1.0f, side}};
    brigade.RefineSideAxes(parallel, parallel.begin(), std::prev(parallel.end()), Kind, 0);
    EXPECT_EQ(2u, parallel.size());
    std::list<RMBrigade::SideSample> close{{0.0f, side}, {0.009f, VX5Vector(-side.y, side.x)}};
    brigade.RefineSideAxes(close, close.begin(), std::prev(close.end()), Kind, 0);
    EXPECT_EQ(2u, close.size());
}
} // namespace
