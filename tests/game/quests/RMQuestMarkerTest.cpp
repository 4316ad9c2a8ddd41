// Tests of the objective markers: the pillar's pieces (heights, scales, colours, crown), the fire and its missing type, and the screen hit test.
#include "game/quests/RMQuestMarker.h"

#include "game/quests/RMQuestTestSupport.h"
#include "vx5/types/VX5MapPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Mesh = RMQuestMarker::Mesh;
using Pieces = std::vector<RMQuestMarker::Piece>;

// An objective "pillar" at (10, 20) of tasks t0, t1, ... each of one goal "g".
class RMQuestMarkerTest : public RMQuestFixture
{
protected:
    // Writes and loads a one-objective quest and returns that objective. Critical marks t0 alone,
    // so completing just the first task is enough to finish all the critical ones. With zero tasks
    // the objective has no task element at all.
    RMQuestObjective& LoadPillar(size_t tasks, bool critical = false)
    {
        std::string text = "<o><name>pillar</name><pos><x>10</x><y>20</y></pos>";
        for (size_t i = 0; i < tasks; ++i)
            text += "<task><name>t" + std::to_string(i) + "</name>" + (critical && i == 0 ? "<critical>true</critical>" : "") +
                    "<testsimple><name>g</name></testsimple></task>";
        LoadQuests({WriteObjective("pillar.xml", text + "</o>")});
        return Objective(L"pillar");
    }
    // Sets the goal's record directly, so a task counts as complete through its only goal. The
    // tasks are filled in order from t0, and count must not exceed the number loaded, since each
    // goal is looked up by name.
    void CompleteTasks(size_t count) const
    {
        for (size_t i = 0; i < count; ++i)
            SubTask<RMQuestTestKinds::Simple>(L"pillar.t" + std::to_wstring(i) + L".g").GetRecord()->complete = true;
    }
    // Copies the matching pieces in their original order, so index i of the segments is the i-th
    // one up from the base. Being copies, they outlive a temporary list passed in.
    static Pieces Of(const Pieces& pieces, Mesh mesh)
    {
        Pieces found;
        for (const RMQuestMarker::Piece& piece : pieces)
            if (piece.mesh == mesh)
                found.push_back(piece);
        return found;
    }
};

// The expected height of every segment and the foot of each one, lowest first.
struct SegmentCase
{
    size_t tasks;
    float height;
    std::vector<float> feet;
};

class RMQuestMarkerSegmentTest : public RMQuestMarkerTest, public testing::WithParamInterface<SegmentCase>
{
};

TEST_P(RMQuestMarkerSegmentTest, ShouldStackOneScaledSegmentPerTaskInTheTwelveUnitsAboveTheBase)
{
    const SegmentCase& c = GetParam();
    const Pieces pieces = RMQuestMarker::Pieces(LoadPillar(c.tasks), 0.0f, true);
    const Pieces segments = Of(pieces, Mesh::Segment);
    // Fatal on purpose: the loop below indexes c.feet by the segment's number.
    ASSERT_EQ(segments.size(), c.feet.size());
    for (size_t i = 0; i < segments.size(); ++i)
    {
        const VX5Matrix& world = segments[i].world;
        // The segment mesh is 1.77 tall at scale 1, so the Y scale times 1.77 is the drawn height:
        // with four tasks the scale is about 1.61, for 2.85 units.
        EXPECT_NEAR(world.m[1][1] * 1.77f, c.height, 1e-4f) << i;
        EXPECT_NEAR(world.m[3][1], c.feet[i], 1e-4f) << i;
        // Only the height is stretched; the segment's width and depth stay those of the mesh
        // however many tasks there are.
        EXPECT_EQ(world.m[0][0], 1.0f);
        EXPECT_EQ(world.m[2][2], 1.0f);
        // The map's (10, 20) stands at the world's (20, h, 10).
        EXPECT_EQ(world.m[3][0], 20.0f);
        EXPECT_EQ(world.m[3][2], 10.0f);
    }
    ASSERT_EQ(Of(pieces, Mesh::Base).size(), 1u);
    EXPECT_EQ(Of(pieces, Mesh::Base)[0].world.m[3][1], 0.0f);
    ASSERT_EQ(Of(pieces, Mesh::Cap).size(), 1u);
    // The cap's height does not depend on the number of tasks, because the segments always share
    // the same 12 units, from 1.63 to 13.63.
    EXPECT_NEAR(Of(pieces, Mesh::Cap)[0].world.m[3][1], 13.63f, 1e-5f);
    EXPECT_TRUE(Of(pieces, Mesh::Crown).empty()) << "no critical task";
}

// Each task gets 12 / tasks units, less a gap of 0.15 split evenly above and below. For four tasks
// that is 3 - 0.15 = 2.85, with the first foot at 1.63 + 0.075 = 1.705 and the next ones 3 higher
// each. For one task it is 12 - 0.15 = 11.85.
INSTANTIATE_TEST_SUITE_P(Cases, RMQuestMarkerSegmentTest,
                         testing::Values(SegmentCase{1, 11.85f, {1.705f}},
                                         SegmentCase{4, 2.85f, {1.705f, 4.705f, 7.705f, 10.705f}}));

TEST_F(RMQuestMarkerTest, ShouldDrawNothingForAnObjectiveWithoutTasks)
{
    // Base and cap are left out too, even though the crown mesh is said to exist.
    EXPECT_TRUE(RMQuestMarker::Pieces(LoadPillar(0), 0.5f, true).empty());
}

// Lit is the grey level expected of the base and the cap; segments holds the level of each segment
// from the bottom up.
struct ColourCase
{
    const char* label;
    bool discovered;
    size_t completed;
    float lit;
    std::vector<float> segments;
};

class RMQuestMarkerColourTest : public RMQuestMarkerTest, public testing::WithParamInterface<ColourCase>
{
};

TEST_P(RMQuestMarkerColourTest, ShouldLightOneSegmentPerCompletedTaskOfADiscoveredObjective)
{
    const ColourCase& c = GetParam();
    RMQuestObjective& pillar = LoadPillar(4);
    pillar.GetRecord()->discovered = c.discovered;
    CompleteTasks(c.completed);
    const float pulse = 0.25f;
    const Pieces pieces = RMQuestMarker::Pieces(pillar, pulse, true);
    // Base and cap follow discovery alone and ignore progress. The pulse travels unchanged as the
    // fourth component of every colour checked here.
    for (Mesh mesh : {Mesh::Base, Mesh::Cap})
        EXPECT_EQ(Of(pieces, mesh)[0].colour, (std::array<float, 4>{c.lit, c.lit, c.lit, pulse}));
    const Pieces segments = Of(pieces, Mesh::Segment);
    ASSERT_EQ(segments.size(), c.segments.size());
    for (size_t i = 0; i < segments.size(); ++i)
        EXPECT_EQ(segments[i].colour, (std::array<float, 4>{c.segments[i], c.segments[i], c.segments[i], pulse})) << i;
}

// The label becomes part of the test's name, so it must be unique within the suite and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestMarkerColourTest,
    testing::Values(ColourCase{"discovered_none_done", true, 0, 0.9f, {0.3f, 0.3f, 0.3f, 0.3f}},
                    ColourCase{"discovered_one_of_four", true, 1, 0.9f, {0.9f, 0.3f, 0.3f, 0.3f}},
                    ColourCase{"discovered_all_done", true, 4, 0.9f, {0.9f, 0.9f, 0.9f, 0.9f}},
                    ColourCase{"undiscovered_stands_dark_whatever_its_progress", false, 3, 0.1f,
                               {0.1f, 0.1f, 0.1f, 0.1f}}),
    [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.label); });

TEST_F(RMQuestMarkerTest, ShouldCrownACriticalObjectiveOnlyWhenTheCrownMeshExists)
{
    RMQuestObjective& pillar = LoadPillar(2, true);
    pillar.GetRecord()->discovered = true;
    const Pieces crowned = Of(RMQuestMarker::Pieces(pillar, 0.0f, true), Mesh::Crown);
    ASSERT_EQ(crowned.size(), 1u);
    // Unlike the segments, the crown mesh is enlarged twelvefold, and it stands 1.455 above the
    // cap's origin.
    EXPECT_EQ(crowned[0].world.m[0][0], 12.0f);
    EXPECT_EQ(crowned[0].world.m[1][1], 12.0f);
    EXPECT_NEAR(crowned[0].world.m[3][1], 15.085f, 1e-5f);
    EXPECT_EQ(crowned[0].colour[0], 0.9f);
    // The objective is still critical here; the last argument alone removes the crown.
    EXPECT_TRUE(Of(RMQuestMarker::Pieces(pillar, 0.0f, false), Mesh::Crown).empty());
}

// The fire is asked for once every critical task is complete; a type the game lacks is logged once
// and never asked for again, and the pillar still stands.
TEST_F(RMQuestMarkerTest, ShouldRememberAFireWhoseTypeIsMissingAndNotTryAgain)
{
    RMQuestObjective& pillar = LoadPillar(2, true);
    RMQuestMarker marker;
    RMQuestMarker::View view;
    view.entities = App()->GetEntityManager();
    ASSERT_NE(view.entities, nullptr);
    view.fireLevel = 1.0f;
    marker.UpdateFire(pillar, view);
    EXPECT_FALSE(marker.HasFireFailed()) << "the critical task is open: no fire yet";
    // Completes t0, the only critical task, and leaves t1 open: the fire does not wait for the
    // whole objective.
    CompleteTasks(1);
    EXPECT_NO_THROW(marker.UpdateFire(pillar, view));
    EXPECT_TRUE(marker.HasFireFailed());
    EXPECT_EQ(marker.GetFire(), nullptr);
    EXPECT_NO_THROW(marker.UpdateFire(pillar, view));
    EXPECT_FALSE(RMQuestMarker::Pieces(pillar, 0.0f, true).empty());
}

// A pillar's map position and a cursor in screen coordinates, with the answer expected.
struct HitCase
{
    const char* label;
    VX5Vector position;
    VX5Vector cursor;
    bool hit;
};

class RMQuestMarkerHitTest : public testing::TestWithParam<HitCase>
{
};

// Through the identity matrix the screen is the world's (X, Y): the pillar at map (10, 20) spans
// X 18.4 to 21.6 and Y 0 to 15, its foot at depth 8.4 and its top at 11.6.
TEST_P(RMQuestMarkerHitTest, ShouldHitInsideTheQuadEdgesIncludedButNeverAtTheOrigin)
{
    const HitCase& c = GetParam();
    // A value no hit in these cases gives, so a miss that wrote to it would show.
    float depth = -1.0f;
    EXPECT_EQ(RMQuestMarker::HitTest(c.position, c.cursor, VX5Vector(1.0f, 0.0f), VX5Vector(0.0f, 1.0f),
                                     VX5Matrix::Identity(), depth),
              c.hit);
    if (c.hit)
        EXPECT_NEAR(depth, 10.0f, 1e-5f);
    else
        EXPECT_EQ(depth, -1.0f) << "the depth is left alone on a miss";
}

// The misses lie 0.01 outside one edge each, except the last. There the cursor would be within a
// pillar spanning X -1.6 to 1.6, so the map position (0, 0) itself is what rules it out.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMQuestMarkerHitTest,
    testing::Values(HitCase{"inside", {10.0f, 20.0f}, {20.0f, 7.0f}, true},
                    HitCase{"bottom_left_edge", {10.0f, 20.0f}, {18.4f, 0.0f}, true},
                    HitCase{"top_right_edge", {10.0f, 20.0f}, {21.6f, 15.0f}, true},
                    HitCase{"left_of_it", {10.0f, 20.0f}, {18.39f, 7.0f}, false},
                    HitCase{"right_of_it", {10.0f, 20.0f}, {21.61f, 7.0f}, false},
                    HitCase{"above_it", {10.0f, 20.0f}, {20.0f, 15.01f}, false},
                    HitCase{"below_it", {10.0f, 20.0f}, {20.0f, -0.01f}, false},
                    HitCase{"at_the_origin", {0.0f, 0.0f}, {0.0f, 7.0f}, false}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.label); });

// Map x becomes world z and map y becomes world x, so (3, -4) at height 2.5 stands at (-4, 2.5,
// 3). The way back drops the height. Two different values of opposite sign reveal a missed swap or
// a flipped sign.
TEST(RMMapPlacementTest, ShouldSwapTheMapsAxesIntoTheWorldAndBack)
{
    const VX5Vector3D world = VX5MapToWorld(VX5Vector(3.0f, -4.0f), 2.5f);
    EXPECT_EQ(world.x, -4.0f);
    EXPECT_EQ(world.y, 2.5f);
    EXPECT_EQ(world.z, 3.0f);
    const VX5Vector map = VX5WorldToMap(world);
    EXPECT_EQ(map.x, 3.0f);
    EXPECT_EQ(map.y, -4.0f);
}
} // namespace
