// Tests of the hover highlight of trade routes: the route whose path passes nearest the pointer on the patch under it, on explored ground, in the 3-D view, only while nothing else is under the pointer and no route is being plotted.
#include "game/scene/RMEntityWorldScene.h"

#include "game/RMLoadingTestSupport.h"
#include "game/RMPatchWorldSupport.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "support/HeadlessApplication.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/GUI/VX5RootWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A scene whose pointer the tests place on the map themselves.
class RouteHoverScene : public RMEntityWorldScene
{
public:
    using RMEntityWorldScene::RMEntityWorldScene;
    void SetOverWorld(bool over) { mouseOverWorld = over; }
    void SetMouseMapPoint(const VX5Vector& point) { mouseMap.mapPoint = point; }
    MouseAction& Action() { return mouseAction; }
};

// A route that links nothing, in the game's route list.
class PlainRoute : public RMTradeRoute
{
public:
    explicit PlainRoute(RMApp* application) : RMWorldObject(application), RMTradeRoute(application) {}
};

// A running route along a straight path from (2, y) to (10, y), in two segments that meet at (6, y).
class StraightRoute
{
public:
    StraightRoute(RMApp* application, RMGame& game, float y) : route(application)
    {
        auto first = std::make_unique<VX5LineSegment>();
        auto second = std::make_unique<VX5LineSegment>();
        first->SetPoints(2.0f, y, 6.0f, y);
        second->SetPoints(6.0f, y, 10.0f, y);
        second->pathOffset = first->length;
        second->prev = first.get();
        first->next = second.release();
        route.path = std::move(first);
        route.state = RMTradeRoute::StateActive;
        for (auto it = game.GetTradeRoutes().begin(); it != game.GetTradeRoutes().end(); ++it)
            if (*it == &route)
                link = VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>(it);
    }

    PlainRoute route;
    VX5PtrListIterTypes::tracked_iterator<RMTradeRoute> link;
};

/*
 A running game on a headless display over the 3 x 3 patch grid, its render camera 8 up; the scene
 under the root window with "Items", the "Cursor" window and the pointer over the world. Two routes
 cross patch (0, 0), whose cells are all explored: "near" along y = 5 and "far" along y = 5.25, each
 listed over its whole path.
*/
class RMWorldSceneRouteHoverTest : public RMLoadingFixture
{
protected:
    void SetUp() override
    {
        AttachHeadlessRendering(*App(), 640, 480);
        ASSERT_EQ(1u, App()->VX5App::Init());
        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        auto* type = static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId));
        m_scene = new RouteHoverScene(type);
        Root().AddChild(m_scene, "world", 0.0f);
        m_scene->SetRect(0.0f, 0.0f, Root().GetWidth(), Root().GetHeight());
        m_scene->AddChild(new VX5EntityGUIWindow(App()), "Items", 0.0f);
        if (Root().FindChild("Cursor", VX5EntityBaseType::ClassId, false) == nullptr)
            Root().AddChild(new VX5EntityGUIWindow(App()), "Cursor", 0.0f);
        VX5Camera& camera = *Game().GetCamera();
        camera.SetPosition(VX5Vector3D(5.0f, 8.0f, 5.0f));
        camera.LookAt(5.0f, 0.0f, 15.0f);
        camera.Update();
        m_scene->SetOverWorld(true);
        // The grid's terrain engine comes after the scene's set-up, which stops without one.
        m_grid = std::make_unique<RMPatchGrid>(Game());
        m_patch = Game().FindGridCell(0, 0);
        ASSERT_NE(nullptr, m_patch);
        m_patch->GetFog().fill(0);
        m_near = std::make_unique<StraightRoute>(App(), Game(), 5.0f);
        m_far = std::make_unique<StraightRoute>(App(), Game(), 5.25f);
        m_patch->AddRouteSegment(m_near->link, 0.0f, 8.0f);
        m_patch->AddRouteSegment(m_far->link, 0.0f, 8.0f);
    }
    void TearDown() override
    {
        Game().ClearHoverOfKind(RMWorldObject::KindWorldObject);
        Root().DestroyAllChildren();
        m_patch->RemoveTradeRoute(m_near->route.GetID());
        m_patch->RemoveTradeRoute(m_far->route.GetID());
        m_near.reset();
        m_far.reset();
    }
    VX5RootWindow& Root() const { return *App()->GetRootWindow(); }
    std::vector<const RMCmdObject*> HoveredAt(const VX5Vector& point) const
    {
        m_scene->SetMouseMapPoint(point);
        m_scene->DoHighlight();
        std::vector<const RMCmdObject*> objects;
        for (const auto& link : Game().GetHover())
            objects.push_back(link.Get());
        return objects;
    }

    std::unique_ptr<RMPatchGrid> m_grid;
    RouteHoverScene* m_scene = nullptr;
    RMWorldPatch* m_patch = nullptr;
    std::unique_ptr<StraightRoute> m_near;
    std::unique_ptr<StraightRoute> m_far;
};

struct RouteHoverCase
{
    const char* name;
    VX5Vector point;
    // 0 none, 1 the near route, 2 the far one.
    int hovered;
};

class RMWorldSceneRouteHoverCases : public RMWorldSceneRouteHoverTest, public testing::WithParamInterface<RouteHoverCase>
{
};

TEST_P(RMWorldSceneRouteHoverCases, ShouldTakeTheRouteNearestThePointerWithinAQuarter)
{
    const std::vector<const RMCmdObject*> expected =
        GetParam().hovered == 0   ? std::vector<const RMCmdObject*>{}
        : GetParam().hovered == 1 ? std::vector<const RMCmdObject*>{&m_near->route}
                                  : std::vector<const RMCmdObject*>{&m_far->route};
    EXPECT_EQ(expected, HoveredAt(GetParam().point));
}

INSTANTIATE_TEST_SUITE_P(
    Points, RMWorldSceneRouteHoverCases,
    testing::Values(RouteHoverCase{"OnTheNearRoute", VX5Vector(4.0f, 5.0f), 1},
                    RouteHoverCase{"NearerTheFarRoute", VX5Vector(4.0f, 5.2f), 2},
                    RouteHoverCase{"ByTheSecondSegment", VX5Vector(8.0f, 4.8f), 1},
                    RouteHoverCase{"BeyondAQuarterOfBoth", VX5Vector(4.0f, 5.6f), 0},
                    RouteHoverCase{"PastThePathsEnd", VX5Vector(10.3f, 5.0f), 0}),
    [](const testing::TestParamInfo<RouteHoverCase>& info) { return std::string(info.param.name); });

TEST_F(RMWorldSceneRouteHoverTest, ShouldKeepTheEarlierRouteOfTwoEquallyNear)
{
    EXPECT_EQ(std::vector<const RMCmdObject*>{&m_near->route}, HoveredAt(VX5Vector(4.0f, 5.125f)));
}

TEST_F(RMWorldSceneRouteHoverTest, ShouldMeasureOnlyTheSegmentsOfTheStretchOverThePatch)
{
    // The near route's stretch here ends where its second segment begins.
    m_patch->RemoveTradeRoute(m_near->route.GetID());
    m_patch->AddRouteSegment(m_near->link, 0.0f, 4.0f);
    EXPECT_EQ(std::vector<const RMCmdObject*>{&m_near->route}, HoveredAt(VX5Vector(4.0f, 5.0f)));
    EXPECT_TRUE(HoveredAt(VX5Vector(8.0f, 4.8f)).empty());
}

struct RouteStateCase
{
    const char* name;
    RMTradeRoute::RouteState state;
    bool hovered;
};

class RMWorldSceneRouteStateCases : public RMWorldSceneRouteHoverTest, public testing::WithParamInterface<RouteStateCase>
{
};

TEST_P(RMWorldSceneRouteStateCases, ShouldTakeOnlyARouteUnderConstructionOrRunning)
{
    m_near->route.state = GetParam().state;
    m_far->route.state = GetParam().state;
    EXPECT_EQ(GetParam().hovered, !HoveredAt(VX5Vector(4.0f, 5.0f)).empty());
}

INSTANTIATE_TEST_SUITE_P(States, RMWorldSceneRouteStateCases,
                         testing::Values(RouteStateCase{"Initializing", RMTradeRoute::StateInitializing, false},
                                         RouteStateCase{"Building", RMTradeRoute::StateBuilding, true},
                                         RouteStateCase{"Active", RMTradeRoute::StateActive, true},
                                         RouteStateCase{"Detaching", RMTradeRoute::StateDetaching, false}),
                         [](const testing::TestParamInfo<RouteStateCase>& info) { return std::string(info.param.name); });

TEST_F(RMWorldSceneRouteHoverTest, ShouldTakeNoRouteOverUnexploredGround)
{
    uint32_t column = 0;
    uint32_t row = 0;
    uint32_t cell = 0;
    Game().GetTerrainCell(4.0f, 5.0f, column, row, cell, RMWorldPatch::FogDivisions);
    m_patch->GetFog()[cell] = RMWorldPatch::Undiscovered;
    EXPECT_TRUE(HoveredAt(VX5Vector(4.0f, 5.0f)).empty());
    m_patch->GetFog()[cell] = RMWorldPatch::Fogged;
    EXPECT_FALSE(HoveredAt(VX5Vector(4.0f, 5.0f)).empty()) << "explored ground in fog shows its routes";
}

TEST_F(RMWorldSceneRouteHoverTest, ShouldTakeNoRouteOutsideTheSelectModeOrTheThreeDView)
{
    m_scene->Action().mode = RMEntityWorldScene::ActionMoveBrigade;
    EXPECT_TRUE(HoveredAt(VX5Vector(4.0f, 5.0f)).empty()) << "while a brigade is moved";
    m_scene->Action().mode = RMEntityWorldScene::ActionSelect;
    m_scene->SetStrategyMapBlend(1.0f);
    EXPECT_TRUE(HoveredAt(VX5Vector(4.0f, 5.0f)).empty()) << "on the strategic map";
}
} // namespace
