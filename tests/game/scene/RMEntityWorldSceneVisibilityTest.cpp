// Tests of what the world scene sees: the view polygon and planes of a fixed camera, the
// registers' listing by blend and zoom, the render lists' filing rules and the map point under
// the mouse, the units filed by their distance, and the check of the cached draw buffers.
#include "game/scene/RMEntityWorldScene.h"

#include "game/RMLoadingTestSupport.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitDrawState.h"
#include "game/units/RMUnitMode.h"
#include "platform/PlatformDebugOutput.h"
#include "support/EntityTestSupport.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5SharedVBChunk.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A scene whose per-frame mouse step the tests may run on their own.
class MouseScene : public RMEntityWorldScene
{
public:
    using RMEntityWorldScene::CacheMouseMapPos;
    using RMEntityWorldScene::RMEntityWorldScene;
};

float Plane(const RMWorldObject::Plane2D& plane, const VX5Vector& point)
{
    return plane.a * point.x + plane.b * point.y + plane.c;
}

// The distance of the point from the line through a and b.
float LineDistance(const VX5Vector& point, const VX5Vector& a, const VX5Vector& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::fabs(dx * (point.y - a.y) - dy * (point.x - a.x)) / std::sqrt(dx * dx + dy * dy);
}

// A running game on a headless display; its camera stands 50 up at map (100, 100) and looks
// along u (the world's z) down at the ground 100 ahead.
class RMWorldSceneVisibilityTest : public RMLoadingFixture
{
protected:
    void SetUp() override
    {
        AttachHeadlessRendering(*App(), 64, 48);
        ASSERT_EQ(1u, App()->VX5App::Init());
        DefineType("RMWorldScene", "world");
        // The game's render camera, without the rest of a game's load.
        ASSERT_TRUE(Game().VX5Game::Prepare());
        m_scene.reset(new MouseScene(Type()));
        PlaceCamera(VX5Vector3D(100.0f, 50.0f, 100.0f));
    }
    void TearDown() override
    {
        // The scene clears the game's registers before the test's objects go.
        m_scene.reset();
    }
    RMEntityWorldSceneType* Type() const
    {
        return static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId));
    }
    // The camera at the world position, looking 100 ahead along z at the ground.
    void PlaceCamera(const VX5Vector3D& position) const
    {
        VX5Camera& camera = *Game().GetCamera();
        camera.SetAspectRatio(1.0f);
        camera.SetNearDistance(1.0f);
        camera.SetPosition(position);
        camera.LookAt(position.x, 0.0f, position.z + 100.0f);
        camera.Update();
    }
    // A city at the map point, listed with the map's objects.
    RMCity& AddCity(const VX5Vector& point)
    {
        m_cities.push_back(std::make_unique<RMCity>(App()));
        m_cities.back()->SetPosition(point);
        Game().GetCities().Add(m_cities.back().get(), false);
        Game().GetCities().Rebuild();
        return *m_cities.back();
    }
    bool Listed(const RMCity& city) const
    {
        const auto& visible = Game().GetCities().GetVisible();
        return std::find(visible.begin(), visible.end(), &city) != visible.end();
    }
    MouseScene& Scene() const { return *m_scene; }

    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::unique_ptr<MouseScene> m_scene;
};
} // namespace

TEST_F(RMWorldSceneVisibilityTest, ShouldLayTheViewPolygonOnTheGroundFarEdgeFirst)
{
    const std::unique_ptr<VX5StaticPoly> polygon = Scene().GetViewPolygon(1.0f, 0.0f);
    ASSERT_NE(nullptr, polygon);
    ASSERT_EQ(4u, polygon->GetCount());
    const VX5Vector* corner = polygon->GetPoints();
    // Far corners lie farther along u than the near ones, and the view is symmetric about v = 100.
    EXPECT_GT(corner[0].x, corner[3].x + 50.0f);
    EXPECT_NEAR(corner[0].x, corner[1].x, 1e-3f);
    EXPECT_NEAR(corner[2].x, corner[3].x, 1e-3f);
    EXPECT_NEAR(200.0f, corner[0].y + corner[1].y, 1e-2f);
    EXPECT_NEAR(200.0f, corner[2].y + corner[3].y, 1e-2f);
    EXPECT_LT(corner[3].x, 200.0f);
    EXPECT_GT(corner[3].x, 100.0f);

    // Grown, every corner stands 10 off both of its edges.
    const std::unique_ptr<VX5StaticPoly> grown = Scene().GetViewPolygon(1.0f, 10.0f);
    for (uint32_t i = 0; i < 4; ++i)
    {
        const VX5Vector& point = grown->GetPoints()[i];
        EXPECT_NEAR(10.0f, LineDistance(point, corner[i], corner[(i + 1) % 4]), 1e-2f) << i;
        EXPECT_NEAR(10.0f, LineDistance(point, corner[(i + 3) % 4], corner[i]), 1e-2f) << i;
    }
    float inner[4];
    float outer[4];
    polygon->GetBoundingRect(inner);
    grown->GetBoundingRect(outer);
    EXPECT_LT(outer[0], inner[0]);
    EXPECT_GT(outer[2], inner[2]);
}

TEST_F(RMWorldSceneVisibilityTest, ShouldBoundTheViewByItsFourPlanes)
{
    Scene().UpdateViewPlanes();
    const auto& planes = Scene().GetViewPlanes();
    const std::unique_ptr<VX5StaticPoly> polygon = Scene().GetViewPolygon(1.0f, 0.0f);
    const VX5Vector* corner = polygon->GetPoints();
    // The sides pass through their corners; near lies 1 ahead of the camera; far through the
    // far edge's middle.
    EXPECT_NEAR(0.0f, Plane(planes[2], corner[0]), 1e-2f);
    EXPECT_NEAR(0.0f, Plane(planes[2], corner[3]), 1e-2f);
    EXPECT_NEAR(0.0f, Plane(planes[3], corner[1]), 1e-2f);
    EXPECT_NEAR(0.0f, Plane(planes[3], corner[2]), 1e-2f);
    EXPECT_NEAR(0.0f, Plane(planes[0], VX5Vector(101.0f, 100.0f)), 1e-4f);
    EXPECT_NEAR(0.0f, Plane(planes[1], VX5Vector(corner[0].x, 100.0f)), 1e-2f);
    for (const RMWorldObject::Plane2D& plane : planes)
        EXPECT_NEAR(1.0f, std::hypot(plane.a, plane.b), 1e-4f);

    struct PointCase
    {
        VX5Vector point;
        float margin;
        bool inView;
    };
    const float farU = corner[0].x;
    const PointCase cases[] = {
        {VX5Vector(150.0f, 100.0f), 0.0f, true},
        {VX5Vector(50.0f, 100.0f), 0.0f, false},
        {VX5Vector(farU + 5.0f, 100.0f), 0.0f, false},
        {VX5Vector(farU + 5.0f, 100.0f), 6.0f, true},
        {VX5Vector(150.0f, 1000.0f), 0.0f, false},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(c.inView, Scene().IsPointInView(c.point, c.margin)) << c.point.x << ", " << c.point.y;
}

TEST_F(RMWorldSceneVisibilityTest, ShouldListCitiesInViewByTheBlendAndTheZoom)
{
    RMCity& ahead = AddCity(VX5Vector(150.0f, 100.0f));
    RMCity& behind = AddCity(VX5Vector(20.0f, 100.0f));
    struct ListingCase
    {
        float blend;
        float zoom;
        uint32_t viewId;
    };
    const ListingCase cases[] = {{0.0f, 300.0f, 1}, {0.6f, 100.0f, 2}, {0.6f, 220.0f, 0}, {0.4f, 220.0f, 1}};
    for (const ListingCase& c : cases)
    {
        Scene().SetStrategyMapBlend(c.blend);
        Game().GetStrategyCamera().SetZoom(c.zoom);
        Scene().MakeVisibleLists(0.0f);
        EXPECT_EQ(c.viewId, Scene().GetListingViewId());
        EXPECT_EQ(c.viewId != 0, Listed(ahead)) << c.blend << " " << c.zoom;
        EXPECT_EQ(c.viewId, ahead.viewLevel);
        EXPECT_EQ(c.viewId != 0 ? 2u : 0u, ahead.viewState);
        EXPECT_FALSE(Listed(behind));
        EXPECT_EQ(0u, behind.viewLevel);
    }
}

TEST_F(RMWorldSceneVisibilityTest, ShouldListThePathRegionsInViewBelowTheFullMapUpTo500)
{
    // A region ahead of the camera and one far away, small enough to sit in the tree's small nodes
    // (a node's loose bounds, not the region, decide what is listed).
    const auto region = [&](float u, float v)
    {
        auto made = std::make_unique<RMPathRegion>(nullptr, static_cast<uint32_t>(Game().GetPathRegions().size() + 1));
        made->SetCenter(VX5Vector(u, v));
        made->SetRadius(0.5f);
        return Game().AddPathRegion(std::move(made));
    };
    RMPathRegion* ahead = region(150.0f, 100.0f);
    region(1800.0f, 1800.0f);
    Scene().SetStrategyMapBlend(0.0f);
    Scene().MakeVisibleLists(0.0f);
    // The tree is filled from the game's regions the first time it is found empty.
    EXPECT_TRUE(Game().GetSceneRegionTree().GetRoot().HasChildren());
    const std::span<RMPathRegion* const> listed = Scene().GetPathRegionsInView();
    EXPECT_EQ((std::vector<RMPathRegion*>{ahead}), std::vector<RMPathRegion*>(listed.begin(), listed.end()));
    // The full map lists none.
    Scene().SetStrategyMapBlend(1.0f);
    Scene().MakeVisibleLists(0.0f);
    EXPECT_TRUE(Scene().GetPathRegionsInView().empty());
    // More regions in view than the array holds: the first 500, and the frame goes on.
    Game().GetSceneRegionTree().Clear();
    for (int k = 0; k < 520; ++k)
        region(140.0f + static_cast<float>(k % 20), 95.0f + static_cast<float>(k / 20) * 0.4f);
    Scene().SetStrategyMapBlend(0.0f);
    Scene().MakeVisibleLists(0.0f);
    EXPECT_EQ(RMEntityWorldScene::PathRegionCapacity, Scene().GetPathRegionsInView().size());
}

TEST_F(RMWorldSceneVisibilityTest, ShouldListCitiesNearTheCameraWithinThirty)
{
    RMCity& close = AddCity(VX5Vector(125.0f, 110.0f));
    RMCity& far = AddCity(VX5Vector(400.0f, 100.0f));
    Scene().MakeVisibleLists(0.0f);
    const auto& nearby = Game().GetCities().GetNear();
    EXPECT_NE(nearby.end(), std::find(nearby.begin(), nearby.end(), &close));
    EXPECT_EQ(nearby.end(), std::find(nearby.begin(), nearby.end(), &far));
    EXPECT_EQ(2u, close.mapViewState);
}

TEST_F(RMWorldSceneVisibilityTest, ShouldFileNothingWithoutAMeshAndEmptyEveryList)
{
    Scene().AddRenderObject(27, 1, 2, nullptr, nullptr, nullptr, RenderRecord(), 0);
    EXPECT_EQ(0u, Scene().GetRenderList(27).GetCount());
    for (uint32_t slot : {0u, 1u, 2u, 3u, 5u})
        EXPECT_TRUE(RMEntityWorldScene::IsUnitSlot(slot)) << slot;
    for (uint32_t slot : {4u, 6u, 27u, 49u})
        EXPECT_FALSE(RMEntityWorldScene::IsUnitSlot(slot)) << slot;
}

TEST_F(RMWorldSceneVisibilityTest, ShouldLogADrawBufferMismatchOnceWhenItBeginsAndGoOnWithTheFrame)
{
    VX5ResourceManager& resources = *App()->GetResourceManager();
    ASSERT_TRUE(resources.CreateSharedVB(64 * 1024));
    std::vector<std::string> lines;
    const PlatformDebugSink previous =
        PlatformSetDebugSink([&lines](const std::string& line) { lines.push_back(line); });
    const auto frame = [&]
    {
        lines.clear();
        EXPECT_NO_THROW(Scene().MakeVisibleLists(16.0f));
        return lines;
    };
    const auto cachedChunk = [&](const char* name)
    {
        VX5ResourceHolder<VX5SharedVBChunk> chunk = resources.CreateSharedVBChunkNoFVF(256, name);
        EXPECT_TRUE(chunk && (chunk->IsCached() || chunk->Cache())) << name;
        return chunk;
    };
    using Lines = std::vector<std::string>;
    // Other shared buffers are no patch's or route's: no terrain patch nor route is in view.
    VX5ResourceHolder<VX5SharedVBChunk> other = cachedChunk("Boundary VB");
    EXPECT_EQ(Lines{}, frame());

    VX5ResourceHolder<VX5SharedVBChunk> patch = cachedChunk("Patch (0, 0)");
    EXPECT_EQ(Lines{"Num patch buffers doesn't match num visible patches. (1/0)\r\n"}, frame());
    EXPECT_EQ(Lines{}, frame()) << "logged once while the mismatch lasts";
    patch->Flush();
    EXPECT_EQ(Lines{}, frame());
    ASSERT_TRUE(patch->Cache());
    EXPECT_EQ(Lines{"Num patch buffers doesn't match num visible patches. (1/0)\r\n"}, frame())
        << "a new mismatch is logged again";

    patch->Flush();
    VX5ResourceHolder<VX5SharedVBChunk> route = cachedChunk("Trade Route");
    EXPECT_EQ(Lines{"Num trade route buffers doesn't match num visible trade routes. (1/0)\r\n"}, frame());
    EXPECT_EQ(Lines{}, frame());
    route->Flush();
    other->Flush();
    PlatformSetDebugSink(previous);
}

TEST_F(RMWorldSceneVisibilityTest, ShouldKeepTheMousePointUntilTheCursorOrTheCameraMoves)
{
    App()->GetCursorManager().SetCursorPosition(VX5Vector(0.0f, 0.0f));
    Scene().CacheMouseMapPos();
    VX5Vector first;
    float height = 0.0f;
    Scene().GetMouseMapPos(first, &height);
    // Without terrain the ray meets the ground plane, which is below the floor of 0.11.
    EXPECT_EQ(RMEntityWorldScene::MouseHeightFloor, height);
    EXPECT_NEAR(first.x, Scene().GetScreenCentreMapPos().x, 1e-3f);
    EXPECT_NEAR(100.0f, first.y, 1e-3f);

    Game().GetGameTime().Advance(1000.0f);
    Scene().CacheMouseMapPos();
    VX5Vector still;
    Scene().GetMouseMapPos(still);
    EXPECT_EQ(first.x, still.x);
    EXPECT_GT(Scene().GetMouseMapPosAge(), 0.0f);

    // Panning under a still cursor finds the point anew.
    PlaceCamera(VX5Vector3D(100.0f, 50.0f, 140.0f));
    Scene().CacheMouseMapPos();
    VX5Vector panned;
    Scene().GetMouseMapPos(panned);
    EXPECT_NEAR(first.x + 40.0f, panned.x, 1e-2f);
    EXPECT_EQ(0.0f, Scene().GetMouseMapPosAge());

    // And so does a moved cursor.
    App()->GetCursorManager().SetCursorPosition(VX5Vector(0.0f, -0.5f));
    Scene().CacheMouseMapPos();
    VX5Vector lower;
    Scene().GetMouseMapPos(lower);
    EXPECT_LT(lower.x, panned.x);
    EXPECT_TRUE(Scene().IsNearMouse(lower, 0.1f));
    EXPECT_FALSE(Scene().IsNearMouse(VX5Vector(lower.x + 500.0f, lower.y), 0.1f));
}

TEST_F(RMWorldSceneVisibilityTest, ShouldFileTheUnitsInViewWithTheirMeshByTheirDistance)
{
    const ParsedDefinition unitDefinition = ParseDefinition(
        App(), "<entity><class>unit</class><type>walker</type><mode><id>foot</id><action actiontype=\"Idle\"/></mode>"
               "</entity>");
    RMEntityUnitType type(App(), unitDefinition.definition);
    const ParsedDefinition meshDefinition = ParseDefinition(
        App(), "<entity><class>objectmesh</class><type>body</type><numfaces>1</numfaces>"
               "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>3</numvertices></entity>");
    VX5EntityObjectMeshType mesh(App(), meshDefinition.definition);
    mesh.IncrementUseCount();
    auto entry = std::make_unique<RMUnitLod>();
    entry->mesh = &mesh;
    type.GetMode(0)->lod.push_back(std::move(entry));
    // The camera stands 50 up over (100, 100): a unit 50 ahead is about 70.7 away.
    App()->GetSettings().unitShaderLODDist = 71.0f;
    auto* ahead = new RMEntityUnit(&type);
    ahead->position = VX5Vector(150.0f, 100.0f);
    auto* farther = new RMEntityUnit(&type);
    farther->position = VX5Vector(160.0f, 100.0f);
    auto* behind = new RMEntityUnit(&type);
    behind->position = VX5Vector(20.0f, 100.0f);
    g_unitDrawState.unitsDrawn = 5;
    Scene().MakeVisibleLists(0.0f);
    Scene().GetRenderObjects();

    EXPECT_EQ(0u, g_unitDrawState.unitsDrawn) << "a new frame counts anew";
    EXPECT_EQ(1, ahead->visible);
    EXPECT_EQ(1, farther->visible);
    EXPECT_EQ(0, behind->visible);
    EXPECT_EQ(nullptr, behind->lodMesh);
    ASSERT_NE(nullptr, ahead->lodMesh);
    EXPECT_EQ(&mesh, ahead->lodMesh->GetType());
    ASSERT_EQ(1u, Scene().GetRenderList(0).GetCount());
    EXPECT_EQ(ahead, Scene().GetRenderList(0).GetObjects().front().a);
    EXPECT_NEAR(5000.0f, Scene().GetRenderList(0).GetObjects().front().c.GetDistance(), 1e-2f);
    ASSERT_EQ(1u, Scene().GetRenderList(1).GetCount());
    EXPECT_EQ(farther, Scene().GetRenderList(1).GetObjects().front().a);
    // The low mesh is the same single entry, filed for the shadow pass.
    EXPECT_EQ(2u, Scene().GetRenderList(5).GetCount());
    EXPECT_EQ(4u, Scene().GetRenderList(5).GetObjects().front().c.values[1]);
    Scene().ClearRenderLists();
    Game().ClearUnits();
}
