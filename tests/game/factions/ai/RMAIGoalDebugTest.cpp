// Tests of the goal debug view: the watched goal, the AI pause state's rule at a plan choice, the goal's text and its labels and lines.
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "support/AIForcesSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One combination of run mode and asking goal, with the answer, the skip flag and the run mode
// expected after the call.
struct PauseCase
{
    const char* name;
    // True when the goal that asks is the watched one; otherwise a second goal is watched in its
    // place.
    bool watched;
    int32_t state;
    bool chooses;
    bool skipped;
    int32_t stateAfter;
};

// The watched goal and the run mode are globals that outlive a test, so this fixture puts both
// back.
class RMAIGoalDebugPause : public AIWorldModelWorld, public testing::WithParamInterface<PauseCase>
{
protected:
    // A destructor runs after a failed assertion too, and before the base fixture takes its world
    // down. The test of the starting state reads the same globals and would see leftovers without
    // this.
    ~RMAIGoalDebugPause() override
    {
        RMDebuggedGoal.Reset();
        RMAIDebugRunMode = RMAIDebugPlay;
    }
};

TEST_P(RMAIGoalDebugPause, ShouldChooseWaitOrSkipByTheState)
{
    RMTestGoal& goal = MakeGoal();
    RMTestGoal& other = MakeGoal();
    RMDebuggedGoal = (GetParam().watched ? goal : other).GetSelf();
    RMAIDebugRunMode = GetParam().state;
    // Starts as the opposite of the expected value, so the call has to write the flag in both
    // directions; an untouched flag fails the test.
    bool skipped = !GetParam().skipped;
    EXPECT_EQ(GetParam().chooses, RMAIDebugMayChoose(goal, &skipped));
    EXPECT_EQ(GetParam().skipped, skipped);
    EXPECT_EQ(GetParam().stateAfter, RMAIDebugRunMode);
}

// Step is used up by the watched goal alone: it skips one choice and falls back to pause, while
// another goal chooses and leaves the step pending. Act falls back to pause whichever goal
// chooses. Pause holds only the watched goal, and an unknown state such as 7 makes it wait and
// stays as it is.
INSTANTIATE_TEST_SUITE_P(
    States, RMAIGoalDebugPause,
    testing::Values(PauseCase{"WatchedPause", true, RMAIDebugPause, false, false, RMAIDebugPause},
                    PauseCase{"WatchedPlay", true, RMAIDebugPlay, true, false, RMAIDebugPlay},
                    PauseCase{"WatchedStep", true, RMAIDebugStep, false, true, RMAIDebugPause},
                    PauseCase{"WatchedAct", true, RMAIDebugAct, true, false, RMAIDebugPause},
                    PauseCase{"WatchedUnknown", true, 7, false, false, 7},
                    PauseCase{"OtherPause", false, RMAIDebugPause, true, false, RMAIDebugPause},
                    PauseCase{"OtherPlay", false, RMAIDebugPlay, true, false, RMAIDebugPlay},
                    PauseCase{"OtherStep", false, RMAIDebugStep, true, false, RMAIDebugStep},
                    PauseCase{"OtherAct", false, RMAIDebugAct, true, false, RMAIDebugPause}),
    [](const testing::TestParamInfo<PauseCase>& info) { return info.param.name; });

TEST(RMAIGoalDebug, ShouldStartInPlayWithNoWatchedGoal)
{
    EXPECT_EQ(RMAIDebugPlay, RMAIDebugRunMode);
    EXPECT_EQ(nullptr, RMDebuggedGoal.Get());
}

class RMAIGoalDebugWatched : public AIWorldModelWorld
{
};

TEST_F(RMAIGoalDebugWatched, ShouldForgetTheWatchedGoalOnceItIsDeleted)
{
    RMTestGoal& goal = MakeGoal();
    RMDebuggedGoal = goal.GetSelf();
    EXPECT_TRUE(RMIsDebuggedGoal(goal));
    goal.SetFinished(true);
    // The finished goal goes away during this call, so the local reference must not be used
    // afterwards. The global handle has to empty itself; nothing here resets it.
    Wardens().Think(0.0f);
    EXPECT_EQ(nullptr, RMDebuggedGoal.Get());
}
} // namespace

namespace
{
// One goal with two points 20 apart along the first axis. The points are added in the order from,
// to, and the label checks depend on that order.
class RMAIGoalDebugView : public AIForcesWorld
{
protected:
    RMAIGoalDebugView() : goal(MakeGoal())
    {
        Game().SetPathFinder(std::make_unique<RMPathFinder>(App()));
        MakeGrid(3, 1);
        from = goal.AddPOI(VX5Vector(5, 5), &Region(0, 0), false, nullptr, nullptr);
        to = goal.AddPOI(VX5Vector(25, 5), &Region(2, 0), false, nullptr, nullptr);
    }
    // Keeps the drawing order, so comparing the whole list also checks which label comes first.
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> texts;
        for (const RMAIDebugLabel& label : buffers.labels)
            texts.push_back(label.text);
        return texts;
    }
    // An object id of 0 stands for a point without an object, as both points of the fixture are.
    std::string PointLabel(const RMAIGoal::POILink& poi, uint32_t objectId = 0) const
    {
        return "POI:" + std::to_string(poi->GetId()) + " (" + std::to_string(objectId) + ")";
    }

    RMTestGoal& goal;
    RMAIGoal::POILink from;
    RMAIGoal::POILink to;
    // Drawing calls append here, so a test that draws twice empties the buffers in between to see
    // the second result alone.
    RMAIDebugBuffers buffers;
};

TEST_F(RMAIGoalDebugView, ShouldLabelAStraightRouteAndDrawItsLineAtTheSwappedAxes)
{
    // The straight mode gives its answer at once, without a path request. The distance from (5, 5)
    // to (25, 5) is the 20.00 in the label.
    ASSERT_EQ(1, from->GetRoute(to, false).FindPathToObject(Game(), RMPOIRoute::ModeStraight));
    goal.DrawPOIDebug(buffers);
    EXPECT_EQ((std::vector<std::string>{PointLabel(from), "RT:" + std::to_string(to->GetId()) + " 20.00 (St)",
                                        PointLabel(to)}),
              Labels());
    // A line is a pair of vertices: entry 0 is its start at the point and entry 1 its end at the
    // route's label.
    ASSERT_EQ(1u, buffers.GetLineCount());
    // (5, 5) less 0.1 each way, drawn at (b, height, a).
    EXPECT_FLOAT_EQ(4.9f, buffers.vertices[0].x);
    EXPECT_FLOAT_EQ(4.9f, buffers.vertices[0].z);
    EXPECT_FLOAT_EQ(0.1f, buffers.vertices[0].height);
    // The label 1.5 along (1, 0), plus 0.1: a = 6.6, b = 5.1.
    EXPECT_FLOAT_EQ(5.1f, buffers.vertices[1].x);
    EXPECT_FLOAT_EQ(6.6f, buffers.vertices[1].z);
    EXPECT_EQ(RMAIDebugVertex::White, buffers.vertices[1].colour);
    // The label itself sits at 5 + 1.5 = 6.5; the extra 0.1 belongs to the line's end only.
    EXPECT_FLOAT_EQ(6.5f, buffers.labels[1].z);
    EXPECT_FLOAT_EQ(1.0f, buffers.labels[0].height);
}

// Routes that are not ready: none gets a label or a line.
struct UnreadyCase
{
    const char* name;
    // Brings the route into the wanted state before the drawing. It takes the base fixture because
    // the derived one is declared further down.
    std::function<void(RMAIGoalDebugView&, RMPOIRoute&)> make;
};

// The using declaration makes Game public, because the lambdas in the case table are not members
// and could not call it otherwise. Their downcast holds since the test body passes an object of
// this very class.
class RMAIGoalDebugUnready : public RMAIGoalDebugView, public testing::WithParamInterface<UnreadyCase>
{
public:
    using RMAIGoalDebugView::Game;
};

TEST_P(RMAIGoalDebugUnready, ShouldDrawNothingForTheRoute)
{
    GetParam().make(*this, from->GetRoute(to, false));
    goal.DrawPOIDebug(buffers);
    // Both points keep their labels; only the route's entry between them is absent.
    EXPECT_EQ((std::vector<std::string>{PointLabel(from), PointLabel(to)}), Labels());
    EXPECT_EQ(0u, buffers.GetLineCount());
}

INSTANTIATE_TEST_SUITE_P(
    States, RMAIGoalDebugUnready,
    testing::Values(UnreadyCase{"Nothing", [](RMAIGoalDebugView&, RMPOIRoute&) {}},
                    UnreadyCase{"RequestRunning",
                                [](RMAIGoalDebugView& view, RMPOIRoute& route)
                                { route.RequestPath(static_cast<RMAIGoalDebugUnready&>(view).Game(), 0.0f); }},
                    UnreadyCase{"Failed",
                                [](RMAIGoalDebugView& view, RMPOIRoute& route)
                                {
                                    RMGame& game = static_cast<RMAIGoalDebugUnready&>(view).Game();
                                    route.RequestPath(game, 0.0f);
                                    // Ends the request without a path. The second RequestPath
                                    // below then lets the route take up that result, so this case
                                    // differs from a request still running.
                                    route.GetRequest()->Finish(true, nullptr);
                                    route.RequestPath(game, 0.0f);
                                }}),
    [](const testing::TestParamInfo<UnreadyCase>& info) { return info.param.name; });

TEST_F(RMAIGoalDebugView, ShouldLabelAPointWhoseObjectWentWithObjectIdZero)
{
    RMBrigade& brigade = Plain(40);
    const RMAIGoal::POILink poi = goal.AddObjectPOI(RMAIGoal::ObjectLink(brigade.gameListLink), false, nullptr, nullptr);
    goal.DrawPOIDebug(buffers);
    // The new point was added last, so its label is at the back of the list.
    EXPECT_EQ(PointLabel(poi, 40), Labels().back());
    // The point itself outlives its brigade: it is still drawn under its own id, and only the
    // object id in brackets changes from 40 to 0.
    DropBrigade(brigade);
    buffers = {};
    goal.DrawPOIDebug(buffers);
    EXPECT_EQ(PointLabel(poi, 0), Labels().back());
}

TEST_F(RMAIGoalDebugView, ShouldLabelEachVisitedRegionAQuarterAboveItsCentre)
{
    goal.AddRegion(&Region(1, 0));
    // The drawing covers visited regions, so the added region has to be searched first.
    goal.SearchRegions(1.0f, nullptr, nullptr);
    goal.DrawRegionDebug(buffers);
    ASSERT_FALSE(buffers.labels.empty());
    EXPECT_EQ("R:" + std::to_string(Region(1, 0).GetID()), buffers.labels.front().text);
    EXPECT_FLOAT_EQ(0.25f, buffers.labels.front().height);
    // The axes are swapped here as well: the label's x comes from the centre's y.
    EXPECT_FLOAT_EQ(Region(1, 0).GetCenter().y, buffers.labels.front().x);
}

TEST_F(RMAIGoalDebugView, ShouldNameTheGoalsOwnClassInItsText)
{
    std::string text = "> ";
    // The text is appended, so what the caller already had in the string stays in front.
    EXPECT_EQ("> Goal: " + std::to_string(goal.GetId()) + " - RMTestGoal\n", goal.GetDebugText(text));
}
} // namespace

namespace
{
// Adds plans to the goal and its two points, for the plan's own label and lines.
class RMAIPlanDebug : public RMAIGoalDebugView
{
protected:
    // A plan of one step moving the from point's agent to the to point, the command heading so.
    RMTestPlan& Plan(const VX5Vector& direction)
    {
        auto* plan = new RMTestPlan(goal.GetSelf(), {1}, 0.5f);
        // The fixture takes ownership at once, so the returned reference stays valid until the
        // test ends.
        m_plans.emplace_back(plan);
        std::unique_ptr<RMEntityCommand> command = Command("move", to->GetPos());
        command->SetTargetDir(direction);
        // The command is released into the step, and the step is handed to the plan as a raw
        // pointer, so neither may be deleted here.
        plan->AddStep(new RMAISubPlan(from, to, command.release(), false, 0.0f));
        return *plan;
    }

private:
    // Declared in the derived fixture, so the plans are destroyed before the goal link and points
    // of the base.
    std::vector<std::unique_ptr<RMTestPlan>> m_plans;
};

TEST_F(RMAIPlanDebug, ShouldLabelThePlanAtItsFirstLiveTargetWithALinePerStep)
{
    RMTestPlan& plan = Plan(VX5Vector());
    // Replaces the score given at construction and shows the three decimals of the label: 0.25
    // becomes "0.250".
    plan.SetScore(0.25f);
    plan.GetDebugText(buffers);
    ASSERT_EQ(1u, buffers.labels.size());
    EXPECT_EQ("1 test plan (0.250)\n    move (25.00, 5.00)", buffers.labels[0].text);
    EXPECT_FLOAT_EQ(5.0f, buffers.labels[0].x);
    EXPECT_FLOAT_EQ(25.0f, buffers.labels[0].z);
    // Only the target goes; the step and its agent's point remain. Without a live target there is
    // no place for a label, so the whole text is left out.
    goal.DeletePOI(to);
    buffers = {};
    plan.GetDebugText(buffers);
    EXPECT_TRUE(buffers.labels.empty()) << "no live target";
}

struct ArrowCase
{
    const char* name;
    float squaredLength;
    bool drawn;
};

class RMAIPlanDebugArrow : public RMAIPlanDebug, public testing::WithParamInterface<ArrowCase>
{
};

TEST_P(RMAIPlanDebugArrow, ShouldDrawAnArrowAndCrossBarOnlyForAUnitDirection)
{
    const float length = std::sqrt(GetParam().squaredLength);
    Plan(VX5Vector(length, 0.0f)).AddDebugLines(buffers);
    // The arrow takes vertices 0 and 1 and the cross-bar 2 and 3, which is why the checks below
    // start at index 2.
    EXPECT_EQ(GetParam().drawn ? 2u : 0u, buffers.GetLineCount());
    if (!GetParam().drawn)
        return;
    // The cross-bar runs 2 either side across (1, 0) at the target (25, 5): b from 3 to 7, scaled by the
    // direction's length, which passes for a unit one within a few hundredths.
    EXPECT_NEAR(3.0f, buffers.vertices[2].x, 2.0f * std::fabs(length - 1.0f) + 1e-4f);
    EXPECT_NEAR(7.0f, buffers.vertices[3].x, 2.0f * std::fabs(length - 1.0f) + 1e-4f);
    EXPECT_FLOAT_EQ(0.1f, buffers.vertices[2].height);
}

INSTANTIATE_TEST_SUITE_P(Directions, RMAIPlanDebugArrow,
                         testing::Values(ArrowCase{"Zero", 0.0f, false}, ArrowCase{"JustShort", 0.97f, false},
                                         ArrowCase{"LowEdge", 0.98f, true}, ArrowCase{"Inside", 1.01f, true},
                                         ArrowCase{"HighEdge", 1.02f, false}),
                         [](const testing::TestParamInfo<ArrowCase>& info) { return info.param.name; });
} // namespace

namespace
{
class RMAIGoalWatchedDebug : public RMAIGoalDebugView
{
protected:
    // Clears the global handle before the goal's world is taken down, so that later tests start
    // with no goal watched.
    ~RMAIGoalWatchedDebug() override { RMDebuggedGoal.Reset(); }
};

TEST_F(RMAIGoalWatchedDebug, ShouldCollectTheWatchedGoalsDrawingsAndTextOnly)
{
    std::string text;
    // With no goal watched the call reports false and adds no label, although the goal has points
    // that could be drawn.
    EXPECT_FALSE(RMCollectWatchedGoalDebug(buffers, text));
    EXPECT_TRUE(buffers.labels.empty());
    RMDebuggedGoal = goal.GetSelf();
    goal.AddRegion(&Region(0, 0));
    // Marks the region as visited; without it the list would hold the two point labels alone.
    goal.SearchRegions(1.0f, nullptr, nullptr);
    EXPECT_TRUE(RMCollectWatchedGoalDebug(buffers, text));
    EXPECT_EQ("Goal: " + std::to_string(goal.GetId()) + " - RMTestGoal\n", text);
    // The points first, then the regions.
    ASSERT_EQ(3u, buffers.labels.size());
    EXPECT_EQ(PointLabel(from), buffers.labels[0].text);
    EXPECT_EQ("R:" + std::to_string(Region(0, 0).GetID()), buffers.labels[2].text);
}
} // namespace
