// System test on a real display (directly when there is one, under a virtual display with Mesa's
// software rasteriser otherwise): the world scene's AI overlay draws the watched goal's ready routes
// from straight above through the sample game's "NodeLines.shd" and leaves out a route not found
// yet; and each of the goal's plans is shown once.
#include "game/scene/RMEntityWorldScene.h"

#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/units/RMPathFinder.h"
#include "support/AIWorldModelSupport.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The window shows map units 0 to 10 on both axes over its 64 x 64 pixels.
constexpr int32_t Size = 64;
constexpr float MapSpan = 10.0f;
constexpr RMMapPixels PixelOf{Size, MapSpan};

/*
 A ready world scene with the sample line shader and a watched goal of a computer faction with
 three points over one land region: a straight route from (2, 2) to (8, 2) is found, the route
 from (2, 8) to (8, 8) is only asked for (state 0).
*/
class RMAIDebugViewOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        m_scene = AddReadyDebugLineScene();
        ASSERT_NE(nullptr, m_scene);
        App()->SetAITargetManager(new RMAITargetManager(App()));
        Game().SetPathFinder(std::make_unique<RMPathFinder>(App()));
        auto land = std::make_unique<RMPathRegion>(nullptr, 1);
        land->SetFlags(RMPathRegion::FlagLand);
        land->SetOutline({VX5Vector(0.0f, 0.0f), VX5Vector(MapSpan, 0.0f), VX5Vector(MapSpan, MapSpan),
                          VX5Vector(0.0f, MapSpan)});
        m_region = Game().AddPathRegion(std::move(land));
        RMEntityFaction& faction = AIAddFaction(*App(), Game(), "Wardens");
        m_goal = new RMTestGoal(&faction);
        m_readyFrom = Point(2.0f, 2.0f);
        m_readyTo = Point(8.0f, 2.0f);
        m_waitingFrom = Point(2.0f, 8.0f);
        m_waitingTo = Point(8.0f, 8.0f);
        ASSERT_EQ(1, m_readyFrom->GetRoute(m_readyTo, false).FindPathToObject(Game(), RMPOIRoute::ModeStraight));
        m_waitingFrom->GetRoute(m_waitingTo, false);
        RMDebuggedGoal = m_goal->GetSelf();
    }
    void TearDown() override
    {
        RMDebuggedGoal.Reset();
        // The goals go with their plans while the target manager is whole.
        Game().GetFactions().clear();
        App()->SetAITargetManager(nullptr);
    }

    RMAIGoal::POILink Point(float x, float y) const
    {
        return m_goal->AddPOI(VX5Vector(x, y), m_region, false, nullptr, nullptr);
    }
    // The red pixels (the overlays' line colour) of the window area of map units [x0, x1] x [y0, y1].
    static int32_t RedIn(const PlatformImage& frame, float x0, float y0, float x1, float y1)
    {
        const PixelArea area{PixelOf(x0), PixelOf(y0), PixelOf(x1) - PixelOf(x0), PixelOf(y1) - PixelOf(y0)};
        return CountPixelsIn(frame, area, [](const PlatformRGBA& pixel) { return IsPixelNear(pixel, OpaqueRGB(255, 0, 0)); });
    }
    // A plan of one step from the ready route's start to its end, owned by the target manager.
    RMAIGoal::PlanLink Plan() const
    {
        auto* plan = new RMTestPlan(m_goal->GetSelf(), {0});
        plan->AddStep(new RMAISubPlan(m_readyFrom, m_readyTo, nullptr, false, 0.0f));
        return App()->GetAITargetManager()->AddPlan(plan, true);
    }

    RMEntityWorldScene* m_scene = nullptr;
    RMPathRegion* m_region = nullptr;
    RMTestGoal* m_goal = nullptr;
    RMAIGoal::POILink m_readyFrom;
    RMAIGoal::POILink m_readyTo;
    RMAIGoal::POILink m_waitingFrom;
    RMAIGoal::POILink m_waitingTo;
};

TEST_F(RMAIDebugViewOnDisplay, ShouldDrawTheReadyRouteAndNothingForARouteInStateZero)
{
    const PlatformImage frame = DrawFromAbove(MapSpan, [&] { m_scene->DrawAIGoalOverlay(); });
    // The ready route's line runs from just short of (2, 2) to just beyond its label 1.5 along it.
    EXPECT_GT(RedIn(frame, 1.5f, 1.5f, 4.0f, 2.5f), 3) << "along the ready route";
    EXPECT_EQ(0, RedIn(frame, 1.0f, 7.0f, 9.0f, 9.0f)) << "the route in state 0";
    EXPECT_EQ(0, RedIn(frame, 5.0f, 0.0f, 10.0f, 5.0f)) << "beyond the ready route's label";
}

TEST_F(RMAIDebugViewOnDisplay, ShouldDrawNothingOnceTheWatchedGoalIsGone)
{
    RMDebuggedGoal.Reset();
    const PlatformImage frame = DrawFromAbove(MapSpan, [&] { m_scene->DrawAIGoalOverlay(); });
    EXPECT_EQ(0, RedIn(frame, 0.0f, 0.0f, MapSpan, MapSpan));
}

TEST_F(RMAIDebugViewOnDisplay, ShouldShowEachPlanOfTheGoalOnce)
{
    // One plan the goal carries out (its own drawing shows it), one the target manager still scores.
    const RMAIGoal::PlanLink active = Plan();
    m_goal->GetActivePlans().push_back(active);
    const RMAIGoal::PlanLink pending = Plan();
    DebugLineList lines(RMEntityWorldScene::OverlayLineCapacity);
    DebugLabelList labels(RMEntityWorldScene::OverlayLabelCapacity);
    m_scene->CollectAIGoalDebug(lines, labels);
    const auto count = [&labels](const RMAIGoal::PlanLink& plan)
    {
        const std::string head = std::to_string(plan->GetGoalPlanNumber()) + " test plan";
        return std::count_if(labels.GetLabels().begin(), labels.GetLabels().end(),
                             [&head](const DebugLabel& label) { return label.text.starts_with(head); });
    };
    EXPECT_EQ(1, count(active));
    EXPECT_EQ(1, count(pending));
}

TEST_F(RMAIDebugViewOnDisplay, DebugTextShouldStopTheGoalsPlansPastThirtyAndStillStartItsLaterSteps)
{
    std::vector<RMAIGoal::PlanLink> plans;
    for (int i = 0; i < 40; ++i)
    {
        plans.push_back(Plan());
        m_goal->GetActivePlans().push_back(plans.back());
    }
    m_scene->SetDrawFlags(DrawAIActions);
    const std::string text = m_scene->BuildDebugInfoText();
    size_t shown = 0;
    size_t lines = 0;
    for (const RMAIGoal::PlanLink& plan : plans)
    {
        const std::string head = "\n" + std::to_string(plan->GetGoalPlanNumber()) + " test plan";
        size_t count = 0;
        for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1))
            ++count;
        shown += count > 0 ? 1 : 0;
        lines += count;
    }
    // The first step writes 31 of the 40 active plans; the target manager's step, past the limit
    // already, still writes its first plan of the goal.
    EXPECT_EQ(31u, shown);
    EXPECT_EQ(32u, lines);
}
} // namespace

TEST(RMAIDebugViewOnVirtualDisplay, ShouldPassTheAIDebugViewDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the AI debug view drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The AI debug view is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMAIDebugViewOnDisplay.*"));
}
