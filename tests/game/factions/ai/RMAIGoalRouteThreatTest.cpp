// Tests of the route threat, the move tracking of the points' brigades and the route block scan.
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIPOIMoveTrackingData.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "support/AIForcesSupport.h"
#include "vx5/2d/VX5LineSegment.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A straight path from (x1, z1) to (x2, z2).
std::unique_ptr<VX5LineSegment> Line(float x1, float z1, float x2, float z2)
{
    // Returned as an owning pointer, so that a test can hold the path itself or move it straight
    // into a brigade, as the prediction test does.
    auto line = std::make_unique<VX5LineSegment>();
    line->SetPoints(x1, z1, x2, z2);
    return line;
}

// Gives each test one goal, a way to watch brigades through it, and a threat function that answers
// 1 for each sample. With such an answer the sums are plain sample counts, and the noted positions
// show where the route was sampled.
class RMAIGoalRouteThreatTest : public AIForcesWorld
{
protected:
    // The list of positions is static and outlives a test, so it has to be emptied before the next
    // one counts.
    RMAIGoalRouteThreatTest() : goal(MakeGoal()) { s_seen.clear(); }
    // The watched goal is a global link. Resetting it here also works after a failed assertion, so
    // the next test does not start with a goal already watched.
    ~RMAIGoalRouteThreatTest() override { RMDebuggedGoal.Reset(); }

    RMAIGoal::POILink Watch(RMBrigade& brigade)
    {
        return goal.AddObjectPOI(RMAIGoal::ObjectLink(brigade.gameListLink), false, nullptr, nullptr);
    }
    // One for every point sampled, the route position noted.
    static float CountOne(RMAIGoal&, void*, const VX5Vector* position, const VX5Vector*, const RMAIGoal::POILink&,
                          float)
    {
        // Noted once per sample and per point, so two watched brigades double the length of the
        // list.
        s_seen.push_back(*position);
        return 1.0f;
    }

    // Static because the threat function is passed as a plain function pointer and has no fixture
    // to write to.
    static std::vector<VX5Vector> s_seen;
    RMTestGoal& goal;
};

std::vector<VX5Vector> RMAIGoalRouteThreatTest::s_seen;

// Two points with 10 samples each make 20 calls. The divisor is one more than the 10 steps, so 20
// / 11, about 1.82, is added to the 0.5 already in the result.
TEST_F(RMAIGoalRouteThreatTest, ShouldSampleTenTimesAndDivideByElevenForAnEndOfTenAndAStepOfOne)
{
    Watch(Melee(10));
    Watch(Melee(11));
    float result = 0.5f;
    EXPECT_EQ(1, RMAIGoal::CalcRouteThreat(goal, &result, VX5Vector(), VX5Vector(1, 0), nullptr, nullptr, 10.0f,
                                           1.0f, &CountOne, 0.0f));
    EXPECT_EQ(20u, s_seen.size());
    EXPECT_NEAR(0.5f + 2.0f * 10.0f / 11.0f, result, 1e-5f) << "only added to";
}

// An end of 0.5 does not reach one step of 1, yet the tracking items must still be reset, or sums
// from an earlier calculation would stay behind.
TEST_F(RMAIGoalRouteThreatTest, ShouldSampleNothingBelowTheStepButResetEveryItemADeadObjectsToo)
{
    RMBrigade& lost = Melee(10);
    const RMAIGoal::POILink watched = Watch(Melee(11));
    const RMAIGoal::POILink dead = Watch(lost);
    // The point outlives its brigade, which leaves an item whose object is gone. The reset has to
    // handle it without reaching for the brigade.
    DropBrigade(lost);
    // Passing true creates the missing item. The 7 stands for a sum left by an earlier run.
    for (const RMAIGoal::POILink& poi : {watched, dead})
        poi->GetMoveTrackingData(true)->influenceSum = 7.0f;
    float result = 1.0f;
    RMAIGoal::CalcRouteThreat(goal, &result, VX5Vector(), VX5Vector(1, 0), nullptr, nullptr, 0.5f, 1.0f, &CountOne,
                              0.0f);
    EXPECT_TRUE(s_seen.empty());
    EXPECT_FLOAT_EQ(1.0f, result);
    EXPECT_FLOAT_EQ(0.0f, watched->GetMoveTrackingData(false)->influenceSum);
    EXPECT_FLOAT_EQ(0.0f, dead->GetMoveTrackingData(false)->influenceSum);
}

// With a step of 0 or below, time would not get any nearer to the end, so a loop that relied on
// reaching it would not stop. The result must also keep its 1, with no division by a zero step.
TEST_F(RMAIGoalRouteThreatTest, ShouldSampleNothingAndAddNothingForAStepThatDoesNotAdvance)
{
    Watch(Melee(10));
    struct Case
    {
        float endTime;
        float step;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{5.0f, 0.0f}, Case{5.0f, -1.0f}})
    {
        s_seen.clear();
        float result = 1.0f;
        RMAIGoal::CalcRouteThreat(goal, &result, VX5Vector(), VX5Vector(1, 0), nullptr, nullptr, c.endTime, c.step,
                                  &CountOne, 0.0f);
        EXPECT_TRUE(s_seen.empty()) << c.endTime << " / " << c.step;
        EXPECT_FLOAT_EQ(1.0f, result) << c.endTime << " / " << c.step;
    }
}

TEST_F(RMAIGoalRouteThreatTest, ShouldMarchFourADayAndNeverPastThePathsEnd)
{
    Watch(Melee(10));
    const auto path = Line(0, 0, 10, 0);
    float result = 0.0f;
    RMAIGoal::CalcRouteThreat(goal, &result, VX5Vector(0, 0), VX5Vector(1, 0), path.get(), nullptr, 5.0f, 1.0f,
                              &CountOne, 0.0f);
    // At 4 a day and a step of one day, the samples lie at 0, 4 and 8. Free marching would then
    // give 12 and 16, which the path's length of 10 has to hold back.
    ASSERT_EQ(5u, s_seen.size());
    EXPECT_FLOAT_EQ(0.0f, s_seen[0].x);
    EXPECT_FLOAT_EQ(4.0f, s_seen[1].x);
    EXPECT_FLOAT_EQ(8.0f, s_seen[2].x);
    for (const VX5Vector& seen : s_seen)
        EXPECT_LE(seen.x, 10.0f);
}

TEST_F(RMAIGoalRouteThreatTest, ShouldWriteTheSumsOnlyForTheWatchedGoal)
{
    const RMAIGoal::POILink watched = Watch(Melee(10));
    float result = 0.0f;
    RMAIGoal::CalcRouteThreat(goal, &result, VX5Vector(), VX5Vector(1, 0), nullptr, nullptr, 1.0f, 1.0f, &CountOne,
                              0.0f);
    EXPECT_TRUE(DebugOutput().Lines().empty());
    // The same calculation runs before and after this line, so the watched goal is the one
    // difference between silence and output.
    RMDebuggedGoal = goal.GetSelf();
    RMAIGoal::CalcRouteThreat(goal, &result, VX5Vector(), VX5Vector(1, 0), nullptr, nullptr, 1.0f, 1.0f, &CountOne,
                              0.0f);
    // One step gives one sample of 1, hence a sum of 1.00, followed by the id of the point. The
    // list holds this single line, so the first run added nothing.
    EXPECT_EQ((std::vector<std::string>{"\t1.00 (" + std::to_string(watched->GetId()) + ")\n"}),
              DebugOutput().Lines());
}

TEST_F(RMAIGoalRouteThreatTest, ShouldPredictABrigadeAlongItsOwnPathUpToItsEnd)
{
    RMBrigade& walker = Melee(10, VX5Vector(2, 0));
    walker.path = Line(0, 0, 10, 0);
    // Matches the brigade's position on the path: both the place and the distance walked say 2.
    walker.pathDistance = 2.0f;
    const RMAIGoal::POILink poi = Watch(walker);
    RMAIPOIMoveTrackingData& tracking = *poi->GetMoveTrackingData(true);
    EXPECT_EQ(&tracking, poi->GetMoveTrackingData(false));
    // The prediction starts from the brigade's current position and path distance, so Reset has to
    // come before any advance.
    tracking.Reset();
    EXPECT_EQ(VX5Vector(2, 0), tracking.position);
    EXPECT_FLOAT_EQ(2.0f, tracking.progress);
    // Far more than the 8 left on the path, so progress must stop at 10 with the position on the
    // end point and the direction still along the path.
    tracking.Advance(100.0f);
    EXPECT_FLOAT_EQ(10.0f, tracking.progress);
    EXPECT_EQ(VX5Vector(10, 0), tracking.position);
    EXPECT_EQ(VX5Vector(1, 0), tracking.direction);
}

// Asking with false creates nothing, so such callers have to expect null for a point that has not
// been tracked yet.
TEST_F(RMAIGoalRouteThreatTest, ShouldMakeNoTrackingItemWhenNotAskedTo)
{
    const RMAIGoal::POILink poi = Watch(Melee(10));
    EXPECT_EQ(nullptr, poi->GetMoveTrackingData(false));
}

// FindRouteBlock along the path from (0, 0) to (20, 0), with range 1.0.
struct BlockCase
{
    const char* name;
    // The blocking brigade's position, and the target's (none when the target is not set).
    VX5Vector blocker;
    // A separate flag is needed because a zero vector is a valid target position and could not
    // stand for "none".
    bool withTarget;
    VX5Vector target;
    // The distance along the path at which the block is found, or -1 when there is none.
    float expected;
};

class RMAIGoalRouteBlock : public RMAIGoalRouteThreatTest, public testing::WithParamInterface<BlockCase>
{
};

TEST_P(RMAIGoalRouteBlock, ShouldFindTheFirstWholeDistanceWithinReach)
{
    const auto path = Line(0, 0, 20, 0);
    std::list<RMAIGoal::POILink> listed{Watch(Melee(10, GetParam().blocker))};
    RMAIGoal::POILink target;
    if (GetParam().withTarget)
    {
        target = Watch(Melee(11, GetParam().target));
        // The target is in the list as well as named, so the scan meets it among the brigades and
        // must treat it as the goal of the route and not as a block.
        listed.push_back(target);
    }
    // Matches no expected value, so a scan that left the result untouched would fail, also in the
    // cases without a block.
    float result = 5.0f;
    EXPECT_EQ(1, RMAIGoal::FindRouteBlock(goal, &result, path.get(), 1.0f, listed, target));
    EXPECT_FLOAT_EQ(GetParam().expected, result);
}

// For the blocker at (10, 1) the gap is about 2.24 at distance 8 and 1.41 at 9, so 9 is the first
// whole distance within 2. A target at (5, 0) is reached before that and the route counts as free;
// one at (18, 0) lies behind the block.
INSTANTIATE_TEST_SUITE_P(
    Routes, RMAIGoalRouteBlock,
    testing::Values(
        // Reach 2.0 from (10, 1): |d - 10| below the square root of 3.
        BlockCase{"BlockerBeside", VX5Vector(10, 1), false, VX5Vector(), 9.0f},
        BlockCase{"BlockerFarOff", VX5Vector(10, 5), false, VX5Vector(), -1.0f},
        BlockCase{"TargetReachedFirst", VX5Vector(10, 1), true, VX5Vector(5, 0), -1.0f},
        BlockCase{"TargetBehindTheBlocker", VX5Vector(10, 1), true, VX5Vector(18, 0), 9.0f}),
    [](const testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

TEST_F(RMAIGoalRouteThreatTest, ShouldFindNoBlockWithoutAPath)
{
    float result = 5.0f;
    RMAIGoal::FindRouteBlock(goal, &result, nullptr, 1.0f, {Watch(Melee(10))}, {});
    // A missing path is answered like a free route: the result is overwritten with -1 and does not
    // keep its 5.
    EXPECT_FLOAT_EQ(-1.0f, result);
}
} // namespace
