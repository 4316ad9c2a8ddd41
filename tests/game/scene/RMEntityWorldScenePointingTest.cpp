// Tests of pointing at the world: presses and releases, the action mode, the selection of what is
// highlighted, the scene's own command, the cursor, the hover highlight (trade routes too) and the drag box; and the
// HUD that frames it: the panels and frame strips, the minimap area and jump, the compass strip
// and the season wheel.
#include "game/scene/RMEntityWorldScene.h"

#include "game/RMLoadingTestSupport.h"
#include "game/RMPatchWorldSupport.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/camera/CameraLogic.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMScreenBox.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMPointingTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationType.h"
#include "game/units/RMFormationManager.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUIElementType.h"
#include "vx5/GUI/VX5EntityGUISpriteType.h"
#include "vx5/GUI/VX5EntityGUIWindowType.h"
#include "vx5/GUI/VX5RootWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A scene whose per-frame inputs the tests set themselves.
class PointingScene : public RMEntityWorldScene
{
public:
    using RMEntityWorldScene::CacheMouseMapPos;
    using RMEntityWorldScene::RMEntityWorldScene;
    // These helpers write the scene's own protected fields directly, so a value holds only until a
    // scene method computes the same field. CacheMouseMapPos, for instance, finds the map point
    // again, which is why a test that sets the map point by hand does so after placing the cursor.
    void SetOverWorld(bool over) { mouseOverWorld = over; }
    void SetMouseMapPoint(const VX5Vector& point) { mouseMap.mapPoint = point; }
    // Hands out a reference, so a test both sets up and reads back the live press state: mode,
    // drag state, start and press positions. Setting dragState here stands in for the per-frame
    // step that turns an armed press into a drag.
    MouseAction& Action() { return mouseAction; }
    void SetPanelFlags(uint32_t shown, uint32_t enabled, uint32_t wanted)
    {
        panelsShown = shown;
        panelsEnabled = enabled;
        panelsWanted = wanted;
    }
};

// A window type that counts as a sprite's, for the frame strips.
class SpriteLikeType : public VX5EntityGUIWindowType
{
public:
    using VX5EntityGUIWindowType::VX5EntityGUIWindowType;
    // Answers yes for the sprite class and leaves other ids to the base, so a window of this type
    // passes a check for sprites while it is still built as a plain window type.
    bool IsKindOf(uint32_t classId) const override
    {
        return classId == VX5EntityGUISpriteType::ClassId || VX5EntityGUIWindowType::IsKindOf(classId);
    }
};

// A running game on a 640 x 480 headless display with its render camera 8 up at map (100, 100)
// looking along u at the ground 10 ahead; the scene under the root window, as wide as the screen,
// with "Items" holding a "DragWindow", and the cursor's "Cursor" window.
class RMWorldScenePointingTest : public RMLoadingFixture
{
protected:
    // Builds the fixture from the outside in: display, application, scene type, game, scene, its
    // child windows and last the camera, which takes its aspect ratio from the root window. A
    // failed ASSERT leaves only this function, so a derived SetUp that goes on has to check for
    // it.
    void SetUp() override
    {
        AttachHeadlessRendering(*App(), 640, 480);
        // The qualified call runs VX5App's own Init instead of an override further down; Prepare
        // below is called on VX5Game in the same way. The rendering is attached before it.
        ASSERT_EQ(1u, App()->VX5App::Init());
        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        auto* type = static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId));
        m_scene = new PointingScene(type);
        // Without a terrain engine the scene's own set-up stops; the window stays in the tree.
        Root().AddChild(m_scene, "world", 0.0f);
        m_scene->SetRect(0.0f, 0.0f, Root().GetWidth(), Root().GetHeight());
        m_items = AddWindow(*m_scene, "Items");
        m_items->SetRect(0.0f, 0.0f, Root().GetWidth(), Root().GetHeight());
        // The drag window starts hidden, so a test that finds it visible knows that DoHighlight
        // showed it.
        m_drag = AddWindow(*m_items, "DragWindow");
        m_drag->SetVisible(false);
        // Adds the cursor window only when the root has none, so a lookup by this name has one
        // window to find.
        if (Root().FindChild("Cursor", VX5EntityBaseType::ClassId, false) == nullptr)
            AddWindow(Root(), "Cursor");
        // The engine's vectors are (v, height, u) while map points are (u, v). The target (100, 0,
        // 110) is therefore map point (110, 100), ten units ahead of the camera, and that is where
        // many of the tests place their units.
        PlaceCamera(VX5Vector3D(100.0f, 8.0f, 100.0f), VX5Vector3D(100.0f, 0.0f, 110.0f));
        m_scene->SetOverWorld(true);
    }
    void TearDown() override
    {
        // The brigades leave the game's list before the scene clears the game.
        m_brigades.clear();
        // Destroys the scene and all windows while the element types held as members of the
        // fixtures still exist; members go only after TearDown has ended. The placed units are
        // released last because the brigades cleared above point to them.
        Root().DestroyAllChildren();
        m_units.reset();
    }
    VX5RootWindow& Root() const { return *App()->GetRootWindow(); }
    // The new window is handed to the parent as a raw pointer and goes with the window tree; the
    // returned pointer is only for access and is dead once the root's children are destroyed.
    static VX5EntityGUIWindow* AddWindow(VX5EntityGUIWindow& parent, const std::string& name)
    {
        auto* window = new VX5EntityGUIWindow(parent.GetApplication());
        parent.AddChild(window, name, 0.0f);
        return window;
    }
    // Points the game's camera at a target. The aspect ratio follows the root window, 640 / 480
    // here, and Update comes last, after the settings it has to take in and before a test reads
    // the view-projection matrix.
    void PlaceCamera(const VX5Vector3D& position, const VX5Vector3D& target) const
    {
        VX5Camera& camera = *Game().GetCamera();
        camera.SetAspectRatio(Root().GetWidth() / Root().GetHeight());
        camera.SetNearDistance(0.5f);
        camera.SetPosition(position);
        camera.LookAt(target.x, target.y, target.z);
        camera.Update();
    }
    // A discovered, unfogged brigade of the faction with one unit at each map point.
    RMBrigade& AddBrigade(std::initializer_list<VX5Vector> unitPoints, int32_t faction = 0)
    {
        // The brigade starts discovered and out of the fog because hovering passes over hidden
        // ones; tests of the fog change these fields afterwards. Faction 0, the default, is the
        // one the tests treat as the player's.
        auto brigade = std::make_unique<RMSelfTypedBrigade>(App());
        brigade->discovered = 1;
        brigade->fogHidden = 0;
        brigade->faction = faction;
        VX5Vector sum;
        for (const VX5Vector& point : unitPoints)
        {
            brigade->units.push_back(RMBrigade::UnitEntry{nullptr, m_units->At(point)});
            sum = VX5Vector(sum.x + point.x, sum.y + point.y);
        }
        // The centre is the mean of the unit points, so the list must hold at least one: an empty
        // list would divide by zero. Units at (110, 100) and (110, 101) give the centre (110,
        // 100.5).
        const float count = static_cast<float>(unitPoints.size());
        brigade->centre = VX5Vector(sum.x / count, sum.y / count);
        brigade->radius = 1.0f;
        m_brigades.push_back(std::move(brigade));
        // The vector holds pointers, so adding further brigades may move the pointers but not the
        // brigades. References returned earlier stay good until TearDown clears the list.
        return *m_brigades.back();
    }
    // The view point of the middle of a unit's box at the map point.
    VX5Vector ViewPointOf(const VX5Vector& point) const
    {
        // Swaps the map point into engine order, (v, height, u), and lifts it by half the box
        // height. Projecting the foot of the unit instead would put the pointer on the lower edge
        // of its box, where a hit is a matter of rounding.
        const VX5Vector3D world(point.y, 0.5f * RMEntityWorldScene::UnitBoxHeight, point.x);
        const VX5Vector3D projected = VX5Matrix::TransformCoord(world, Game().GetCamera()->GetViewProjectionMatrix());
        return VX5Vector(projected.x, projected.y);
    }
    // The cursor at the view point, and the map point under it found again.
    void PointAt(const VX5Vector& view) const
    {
        // The cursor has to move first, because CacheMouseMapPos works from the cursor's current
        // position. Calling this also overwrites a map point set through SetMouseMapPoint.
        App()->GetCursorManager().SetCursorPosition(view);
        m_scene->CacheMouseMapPos();
    }
    VX5Vector SceneUnits(const VX5Vector& view) const { return m_scene->ScreenToLocal(view); }
    static RMGame::CmdLinkList LinksOf(std::initializer_list<RMBrigade*> brigades)
    {
        RMGame::CmdLinkList links;
        for (RMBrigade* brigade : brigades)
            links.push_back(brigade->GetGameListLink());
        return links;
    }
    // Copies the hover list into plain pointers in list order, so a whole list can be compared
    // with an expected one in a single check; this also catches extra entries and, where two are
    // expected, their order.
    std::vector<const RMCmdObject*> Hovered() const
    {
        std::vector<const RMCmdObject*> objects;
        for (const auto& link : Game().GetHover())
            objects.push_back(link.Get());
        return objects;
    }
    std::vector<const RMCmdObject*> Selected() const
    {
        std::vector<const RMCmdObject*> objects;
        for (const auto& link : Game().GetSelection())
            objects.push_back(link.Get());
        return objects;
    }
    // A drag box from one view point to another: pressed, moved past the threshold, highlighted.
    void DragBox(const VX5Vector& from, const VX5Vector& to)
    {
        PointAt(from);
        // The press must happen while the cursor is at the first corner, since BeginMouseAction
        // keeps that position as the start of the box. The state is then set to dragging by hand,
        // as no frame runs here to notice that the threshold was passed. The mode has to be the
        // select mode and the pointer over the world.
        m_scene->BeginMouseAction(0);
        PointAt(to);
        m_scene->Action().dragState = RMEntityWorldScene::PressDragging;
        m_scene->DoHighlight();
    }

    // The type of elements a test adds; the root's children go before it.
    std::unique_ptr<VX5EntityGUIElementType> m_miniMapType;
    PointingScene* m_scene = nullptr;
    VX5EntityGUIWindow* m_items = nullptr;
    VX5EntityGUIWindow* m_drag = nullptr;
    // Created with the fixture object, before SetUp runs, so AddBrigade can place units at any
    // time. It must outlive the entries in m_brigades, which hold pointers to its units.
    std::unique_ptr<RMPlacedUnits> m_units = std::make_unique<RMPlacedUnits>(App());
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};
} // namespace

// ---- Screen boxes

TEST_F(RMWorldScenePointingTest, ShouldHitAnUprightBoxOnlyBetweenItsProjectedCorners)
{
    const VX5Matrix& viewProjection = Game().GetCamera()->GetViewProjectionMatrix();
    // The camera looks along +u, so the axis must come out as (1, 0) on the map although the view
    // also points down at the ground: only the horizontal part of the direction counts, and it is
    // scaled to length 1.
    const RMScreenBox::Axes axes = RMScreenBox::AxesOf(Game().GetCamera()->GetDirection());
    EXPECT_NEAR(1.0f, axes.forward.x, 1e-5f);
    EXPECT_NEAR(0.0f, axes.forward.y, 1e-5f);
    const VX5Vector p(110.0f, 100.0f);
    const VX5Vector middle = ViewPointOf(p);
    // Starts at a value outside the expected range, so the two checks on depth below fail if a hit
    // leaves it unwritten.
    float depth = -1.0f;
    EXPECT_TRUE(RMHitTestScreenBox(middle.x, middle.y, p, 0.2f, 0.0f, 0.5f, axes, viewProjection, depth));
    EXPECT_GT(depth, 0.0f);
    EXPECT_LT(depth, 1.0f);
    // Beside it, above it and below it nothing is hit.
    for (const VX5Vector& off : {VX5Vector(0.1f, 0.0f), VX5Vector(-0.1f, 0.0f), VX5Vector(0.0f, 0.2f),
                                 VX5Vector(0.0f, -0.2f)})
        EXPECT_FALSE(RMHitTestScreenBox(middle.x + off.x, middle.y + off.y, p, 0.2f, 0.0f, 0.5f, axes,
                                        viewProjection, depth));
}

// ---- Presses and releases

TEST_F(RMWorldScenePointingTest, ShouldArmADragBoxAndKeepThePressPositionsOverTheWorld)
{
    PointAt(VX5Vector(0.25f, -0.5f));
    // Leftovers of an earlier drag are put in first; the checks at the end then show that the
    // press cleared them, and not merely that they began at zero.
    m_scene->Action().dragAmount = 3.0f;
    m_scene->Action().dragOffset = VX5Vector(1.0f, 1.0f);
    m_scene->BeginMouseAction(0);
    EXPECT_EQ(RMEntityWorldScene::PressArmed, m_scene->Action().dragState);
    VX5Vector map;
    m_scene->GetMouseMapPos(map);
    EXPECT_FLOAT_EQ(map.x, m_scene->Action().pressMap.x);
    EXPECT_FLOAT_EQ(map.y, m_scene->Action().pressMap.y);
    // The start is kept in the scene's local units and the press map position in map units. The
    // expected value comes from the cursor manager instead of from (0.25, -0.5), because the
    // cursor may have been moved to a whole pixel.
    const VX5Vector local = SceneUnits(App()->GetCursorManager().GetCursorPosition());
    EXPECT_FLOAT_EQ(local.x, m_scene->Action().start.x);
    EXPECT_FLOAT_EQ(local.y, m_scene->Action().start.y);
    EXPECT_EQ(0.0f, m_scene->Action().dragAmount);
    EXPECT_EQ(0.0f, m_scene->Action().dragOffset.x);
}

TEST_F(RMWorldScenePointingTest, ShouldOnlyResetThePressStateOverTheHud)
{
    // The highlighted brigade is there to be picked up by mistake: with the pointer over the HUD
    // neither the press nor the release may select it, though it is still in the hover list.
    RMBrigade& brigade = AddBrigade({VX5Vector(110.0f, 100.0f)});
    Game().AddHover(brigade.GetGameListLink(), false);
    m_scene->SetOverWorld(false);
    m_scene->Action().dragState = RMEntityWorldScene::PressDragging;
    m_scene->Action().start = VX5Vector(0.5f, 0.5f);
    m_scene->BeginMouseAction(0);
    EXPECT_EQ(RMEntityWorldScene::PressIdle, m_scene->Action().dragState);
    // Still the value set above, so a press over the HUD resets the drag state but leaves the
    // start position of the last press alone.
    EXPECT_FLOAT_EQ(0.5f, m_scene->Action().start.x);
    m_scene->EndMouseAction(false);
    EXPECT_TRUE(Game().GetSelection().empty());
}

TEST_F(RMWorldScenePointingTest, ShouldCentreTheCursorForAnEdgeHandleAndPutItBackOnTheRelease)
{
    PointAt(VX5Vector(0.5f, -0.25f));
    // Read back instead of reusing (0.5, -0.25): the cursor stands on whole pixels, and this is
    // the position the release has to restore.
    const VX5Vector pressed = App()->GetCursorManager().GetCursorPosition();
    m_scene->Action().mode = RMEntityWorldScene::ActionResizeRight;
    m_scene->BeginMouseAction(0);
    EXPECT_EQ(RMEntityWorldScene::PressIdle, m_scene->Action().dragState);
    // The view runs from -1 to 1, so (0, 0) is the middle of the screen. One pixel is 2 / 640 =
    // 0.003 wide and 2 / 480 = 0.004 high, which the tolerance of 0.01 covers.
    EXPECT_NEAR(0.0f, App()->GetCursorManager().GetCursorPosition().x, 0.01f);
    EXPECT_NEAR(0.0f, App()->GetCursorManager().GetCursorPosition().y, 0.01f);
    // Makes the state look like a drag in progress with its window showing, so the release has
    // something to hide and a state it could wrongly change.
    m_scene->Action().dragState = RMEntityWorldScene::PressDragging;
    m_drag->SetVisible(true);
    m_scene->EndMouseAction(false);
    EXPECT_FALSE(m_drag->IsVisible());
    EXPECT_NEAR(pressed.x, App()->GetCursorManager().GetCursorPosition().x, 0.01f);
    EXPECT_NEAR(pressed.y, App()->GetCursorManager().GetCursorPosition().y, 0.01f);
    // The release leaves the press state to the next press.
    EXPECT_EQ(RMEntityWorldScene::PressDragging, m_scene->Action().dragState);
}

// ---- Selecting what is highlighted

struct SelectCase
{
    // The flags are bits. With 0 the highlighted objects replace the selection. Bit 0 adds an
    // object that is not selected and removes one that is. In these cases 2 gives the same result
    // as 0, and 3 the same as 1.
    uint32_t flags;
    bool alreadySelected;
    bool expectSelected;
    // The number selected afterwards, counted together with the second brigade, which is selected
    // before the call. It tells replacing from adding: both leave the hovered brigade selected,
    // but with 1 object against 2.
    size_t expectCount;
};

class RMWorldSceneSelectTest : public RMWorldScenePointingTest, public testing::WithParamInterface<SelectCase>
{
};

TEST_P(RMWorldSceneSelectTest, ShouldSelectTheHoverListByItsFlags)
{
    const SelectCase& c = GetParam();
    RMBrigade& other = AddBrigade({VX5Vector(120.0f, 100.0f)});
    RMBrigade& hovered = AddBrigade({VX5Vector(110.0f, 100.0f)});
    // The other brigade is selected in either case and is not highlighted. It drops out when the
    // selection is replaced and stays when the hovered one is only added or removed.
    Game().Select(c.alreadySelected ? LinksOf({&other, &hovered}) : LinksOf({&other}), false, true);
    Game().AddHover(hovered.GetGameListLink(), false);
    m_scene->SelectHighlighted(c.flags);
    EXPECT_EQ(c.expectSelected, hovered.IsSelected());
    EXPECT_EQ(c.expectCount, Selected().size());
}

INSTANTIATE_TEST_SUITE_P(Flags, RMWorldSceneSelectTest,
                         testing::Values(SelectCase{0, false, true, 1}, SelectCase{1, false, true, 2},
                                         SelectCase{1, true, false, 1}, SelectCase{2, false, true, 1},
                                         SelectCase{3, true, false, 1}, SelectCase{0, true, true, 1}));

TEST_F(RMWorldScenePointingTest, ShouldSelectWhatIsHighlightedOnAClickButNotAfterAHandleDrag)
{
    RMBrigade& brigade = AddBrigade({VX5Vector(110.0f, 100.0f)});
    Game().AddHover(brigade.GetGameListLink(), false);
    // Rotating is one of the handle modes: its release ends the handle's drag and must not count
    // as a click on the brigade that happens to be highlighted.
    m_scene->Action().mode = RMEntityWorldScene::ActionRotate;
    m_scene->Action().dragState = RMEntityWorldScene::PressDragging;
    m_scene->EndMouseAction(false);
    EXPECT_FALSE(brigade.IsSelected());
    // Only the mode changes between the two releases. The drag state is still dragging, because a
    // release does not reset it, so the different outcome comes from the mode alone.
    m_scene->Action().mode = RMEntityWorldScene::ActionSelect;
    m_scene->EndMouseAction(false);
    EXPECT_TRUE(brigade.IsSelected());
}

// ---- The scene's own command

TEST_F(RMWorldScenePointingTest, ShouldHandleOnlyCenterCameraSelect)
{
    const ScopedSampleGameStrings strings;
    // Both definitions share their last argument, so the different answers below cannot come from
    // it. The sample strings are created before the definitions and last until the test ends.
    ASSERT_TRUE(RMDefineCommandType(*App(), RMCommandDefinition("centre", "CenterCameraSelect", "Command_Move")));
    ASSERT_TRUE(RMDefineCommandType(*App(), RMCommandDefinition("move", "Move", "Command_Move")));
    const auto centre = RMEntityCommand::CreateIfKnown(App(), "centre", RMEntityCommandType::ClassId);
    const auto move = RMEntityCommand::CreateIfKnown(App(), "move", RMEntityCommandType::ClassId);
    ASSERT_NE(nullptr, centre);
    ASSERT_NE(nullptr, move);
    EXPECT_EQ(0, m_scene->RunSceneCommand(nullptr));
    EXPECT_EQ(0, m_scene->RunSceneCommand(move.get()));
    // With nothing selected the command still counts as handled, but there is nothing to centre on
    // and the camera's focus stays where it was. With a brigade selected, the last step checks
    // only that the command is handled.
    const VX5Vector focus = Game().GetStrategyCamera().GetFocus();
    EXPECT_EQ(1, m_scene->RunSceneCommand(centre.get()));
    EXPECT_EQ(focus.x, Game().GetStrategyCamera().GetFocus().x);
    RMBrigade& brigade = AddBrigade({VX5Vector(110.0f, 100.0f)});
    Game().Select(LinksOf({&brigade}), false, true);
    EXPECT_EQ(1, m_scene->RunSceneCommand(centre.get()));
}

// ---- Action mode and cursor

TEST_F(RMWorldScenePointingTest, ShouldChooseTheMoveModeForTheHoveredBrigadeOfThePlayerOrUnderDebug)
{
    RMBrigade& own = AddBrigade({VX5Vector(110.0f, 100.0f)});
    RMBrigade& enemy = AddBrigade({VX5Vector(111.0f, 100.0f)}, 1);
    // Nothing is highlighted yet, so this sets the baseline: the select mode, from which the hover
    // list alone moves the mode in the steps below.
    m_scene->UpdateActionMode();
    EXPECT_EQ(RMEntityWorldScene::ActionSelect, m_scene->Action().mode);
    Game().AddHover(own.GetGameListLink(), false);
    m_scene->UpdateActionMode();
    EXPECT_EQ(RMEntityWorldScene::ActionMoveBrigade, m_scene->Action().mode);
    Game().AddHover(enemy.GetGameListLink(), false);
    m_scene->UpdateActionMode();
    EXPECT_EQ(RMEntityWorldScene::ActionSelect, m_scene->Action().mode);
    // Under debug mode the owner no longer matters: the same highlighted enemy brigade that gave
    // the select mode a moment ago now gives the move mode.
    App()->SetDebugMode(true);
    m_scene->UpdateActionMode();
    EXPECT_EQ(RMEntityWorldScene::ActionMoveBrigade, m_scene->Action().mode);
    App()->SetDebugMode(false);
}

// The formation handles. A brigade of the player's at map (100, 100) facing +v, in a formation 4
// wide and 2 deep as its local target, selected; the pointer at a handle's point and an offset.
struct HandleCase
{
    const char* name;
    // The handle's formation point (forward, lateral) and the pointer's offset from it along u.
    float forward;
    // The brigade faces +v, so its lateral axis runs along u and the offset slides the pointer
    // sideways along the formation's front. Forward 0 is the front line and the formation reaches
    // back to -2.
    float lateral;
    float offset;
    size_t units;
    bool box;
    bool heldInGroup;
    float blend;
    // The expected mode as a number: 0 when no handle is offered, 7 for a corner, and 2, 3, 4 and
    // 5 for the left, right, back and front edges.
    uint32_t mode;
};

// Brigades with formations of their own, and the pointer at a formation point.
class RMWorldSceneFormationTest : public RMWorldScenePointingTest
{
protected:
    // Makes a brigade of the player's at the camera's own map position, facing +v, with its
    // formation in the given slot. Tests that need the pointer on the formation set the map point
    // themselves.
    RMBrigade& FramedBrigade(size_t units, bool box, uint32_t slot = RMFormationManager::LocalTarget)
    {
        RMBrigade& brigade =
            AddBrigade({VX5Vector(100.0f, 100.0f)}, static_cast<int32_t>(Game().GetPlayerFaction()));
        brigade.SetPosition(VX5Vector(100.0f, 100.0f));
        brigade.SetDirection(VX5Vector(0.0f, 1.0f));
        Footprint(brigade, slot, 4.0f, 2.0f, box);
        // Sets only the number of entries the choice of handles depends on. A count of 2 appends
        // an empty entry after the one placed unit, so just the first entry has a position on the
        // map.
        brigade.units.resize(units);
        return brigade;
    }
    void Footprint(RMBrigade& brigade, uint32_t slot, float width, float depth, bool box = true) const
    {
        const char* className = box ? "formationbox" : "formationwedge";
        // The type is defined on first use only, so several brigades in one test share it. The
        // assertion below can stand here because this helper returns nothing; if it fails, only
        // the helper ends and the calling test runs on.
        if (App()->GetEntityManager()->FindType({className, "shape"}, VX5EntityBaseType::ClassId) == nullptr)
            DefineType(className, "shape");
        auto* type = dynamic_cast<RMEntityFormationType*>(
            App()->GetEntityManager()->FindType({className, "shape"}, VX5EntityBaseType::ClassId));
        ASSERT_NE(nullptr, type);
        std::unique_ptr<RMEntityFormation> formation(type->CreateFormation(1));
        formation->SetMeasurements(width, depth, 1.0f, 1.0f);
        // The slot takes the formation over. A second call for the same slot puts a new shape in
        // place of the old one, as the test of the tie does.
        brigade.SetFormation(std::move(formation), slot);
    }
    // The pointer at the formation point of the slot, moved along u.
    void PointNear(const RMBrigade& brigade, uint32_t slot, float forward, float lateral, float offset) const
    {
        // Lets the brigade turn (forward, lateral) into a map point, so the tests need not repeat
        // its rotation, and then adds the offset to u. Only the map point is set; the cursor stays
        // where it was.
        VX5Vector point;
        brigade.GetFormationPos(point, slot, 0, forward, lateral, nullptr, nullptr);
        m_scene->SetMouseMapPoint(VX5Vector(point.x + offset, point.y));
    }
    void SelectOnly(std::initializer_list<RMBrigade*> brigades) const
    {
        Game().Select(LinksOf(brigades), false, false);
    }
};

class RMWorldSceneHandleTest : public RMWorldSceneFormationTest,
                               public testing::WithParamInterface<HandleCase>
{
};

TEST_P(RMWorldSceneHandleTest, ShouldOfferTheHandleUnderThePointerByTheBrigadesShapeAndPlace)
{
    const HandleCase& c = GetParam();
    // The slot must match the way the brigade is held: alone it is framed by its local target, in
    // a group by its group target. The same choice is made again for the pointer below.
    RMBrigade* brigade = &FramedBrigade(
        c.units, c.box, c.heldInGroup ? RMFormationManager::GroupTarget : RMFormationManager::LocalTarget);
    if (c.heldInGroup)
    {
        // A dummy leader whose group slot holds the brigade, at the same place and facing, with a
        // second member beside it that stays unselected: the group is not selected whole.
        RMBrigade& dummy =
            AddBrigade({VX5Vector(100.0f, 100.0f)}, static_cast<int32_t>(Game().GetPlayerFaction()));
        dummy.dummy = true;
        dummy.units.clear();
        dummy.SetPosition(VX5Vector(100.0f, 100.0f));
        dummy.SetDirection(VX5Vector(0.0f, 1.0f));
        RMBrigade& other = FramedBrigade(c.units, c.box, RMFormationManager::GroupTarget);
        other.formationManager.SetGroupOffset(RMFormationManager::GroupTarget, VX5Vector(20.0f, 0.0f));
        // The links form a chain: the dummy leader to the tested brigade, and that brigade to the
        // second member. Slot 0 in the check below must see the tested brigade as part of the
        // leader's group.
        dummy.formationManager.Link(RMFormationManager::right, 0, brigade->GetAnchorLink());
        brigade->formationManager.Link(RMFormationManager::right, 0, other.GetAnchorLink());
        ASSERT_TRUE(brigade->IsInGroup(0));
    }
    SelectOnly({brigade});
    // Guards the set-up: a handle of a single brigade is offered only when one brigade is
    // selected, so a wrong count would make the cases that expect mode 0 pass for the wrong
    // reason.
    ASSERT_EQ(1u, Game().CountSelected(RMWorldObject::KindBrigade));
    // A blend of 0 is the pure 3D view. The case with 0.01 shows that the slightest turn towards
    // the strategy map already takes the handles away.
    m_scene->SetStrategyMapBlend(c.blend);
    const uint32_t slot = c.heldInGroup ? RMFormationManager::GroupTarget : RMFormationManager::LocalTarget;
    PointNear(*brigade, slot, c.forward, c.lateral, c.offset);
    m_scene->UpdateActionMode();
    EXPECT_EQ(c.mode, m_scene->Action().mode);
    m_scene->SetStrategyMapBlend(0.0f);
}

// Corners stand 0.2 out of the formation's corners, edge handles 0.2 out of its edges' middles
// (hw = 2 + 0.2; the back at -2 - 0.2).
INSTANTIATE_TEST_SUITE_P(
    Handles, RMWorldSceneHandleTest,
    testing::Values(HandleCase{"FrontLeftCorner", 0.2f, -2.2f, 0.0f, 2, true, false, 0.0f, 7},
                    HandleCase{"BackRightCorner", -2.2f, 2.2f, 0.25f, 2, true, false, 0.0f, 7},
                    HandleCase{"LeftEdge", -1.0f, -2.2f, 0.0f, 2, true, false, 0.0f, 2},
                    HandleCase{"RightEdge", -1.0f, 2.2f, 0.0f, 2, true, false, 0.0f, 3},
                    HandleCase{"BackEdge", -2.2f, 0.0f, 0.0f, 2, true, false, 0.0f, 4},
                    HandleCase{"FrontEdge", 0.2f, 0.0f, 0.29f, 2, true, false, 0.0f, 5},
                    HandleCase{"JustOutOfReach", 0.2f, 0.0f, 0.31f, 2, true, false, 0.0f, 0},
                    HandleCase{"OnTheStrategyMap", 0.2f, -2.2f, 0.0f, 2, true, false, 0.01f, 0},
                    HandleCase{"OneUnitHasOnlyCorners", -1.0f, -2.2f, 0.0f, 1, true, false, 0.0f, 0},
                    HandleCase{"OneUnitCorner", 0.2f, 2.2f, 0.0f, 1, true, false, 0.0f, 7},
                    HandleCase{"WedgeHasOnlyCorners", 0.2f, 0.0f, 0.0f, 2, false, false, 0.0f, 0},
                    HandleCase{"WedgeCorner", 0.2f, -2.2f, 0.0f, 2, false, false, 0.0f, 7},
                    HandleCase{"HeldInAGroupHasNoCorners", 0.2f, -2.2f, 0.0f, 2, true, true, 0.0f, 0},
                    HandleCase{"HeldInAGroupEdge", -1.0f, 2.2f, 0.0f, 2, true, true, 0.0f, 3}),
    [](const testing::TestParamInfo<HandleCase>& info) { return std::string(info.param.name); });

TEST_F(RMWorldSceneFormationTest, ShouldHighlightASelectedBrigadeByItsTargetFormationWithThatSlot)
{
    RMBrigade& brigade = FramedBrigade(2, true);
    VX5Vector inside;
    // The formation is 4 wide and 2 deep with its front at forward 0, so (-1, 1) lies inside it,
    // midway in depth and halfway from the middle to the side.
    brigade.GetFormationPos(inside, RMFormationManager::LocalTarget, 0, -1.0f, 1.0f, nullptr, nullptr);
    ASSERT_TRUE(brigade.IsPointInFormation(RMFormationManager::LocalTarget, inside));
    // The cursor away from the units, the map point inside the target formation.
    App()->GetCursorManager().SetCursorPosition(VX5Vector(0.9f, -0.9f));
    // Set directly and not through PointAt, which would replace it by the map point under the
    // cursor. That leaves the target formation as the only thing that can match, since the cursor
    // is on no unit.
    m_scene->SetMouseMapPoint(inside);
    m_scene->DoHighlight();
    EXPECT_TRUE(Hovered().empty()) << "not selected";
    SelectOnly({&brigade});
    m_scene->DoHighlight();
    EXPECT_EQ(std::vector<const RMCmdObject*>{&brigade}, Hovered());
    // The brigade remembers which slot it was found by, so whoever draws the highlight can frame
    // the target formation and not the units.
    EXPECT_EQ(RMFormationManager::LocalTarget, brigade.GetHighlight());
    Game().ClearHoverOfKind(RMWorldObject::KindWorldObject);
}

TEST_F(RMWorldSceneFormationTest, ShouldTakeAMarchingBrigadeByTheSlotsOfItsTargetInADragBox)
{
    const ScopedSampleGameStrings strings;
    ASSERT_TRUE(RMDefineCommandType(*App(), RMCommandDefinition("move", "Move", "Command_Move")));
    const auto move = RMEntityCommand::CreateIfKnown(App(), "move", RMEntityCommandType::ClassId);
    ASSERT_NE(nullptr, move);
    // Its one unit stands under the camera, out of view; it marches to a point ahead.
    RMBrigade& brigade = FramedBrigade(1, true);
    // The goal is 12 ahead of the camera and 1 to the side, facing along u, so the local target
    // formation now lies in view while the unit itself does not.
    brigade.goalPos = VX5Vector(112.0f, 101.0f);
    brigade.goalDir = VX5Vector(1.0f, 0.0f);
    const RMEntityFormation* target = brigade.GetFormation(RMFormationManager::LocalTarget);
    ASSERT_NE(nullptr, target);
    ASSERT_FALSE(target->GetPositions().empty());
    const RMEntityFormation::FormationPos& first = target->GetPositions().front();
    VX5Vector slot;
    // A formation position stores its lateral part in x and its forward part in y, while
    // GetFormationPos takes forward first. The two are therefore passed in swapped order.
    brigade.GetFormationPos(slot, RMFormationManager::LocalTarget, 0, first.offset.y, first.offset.x, nullptr, nullptr);
    // A small box about the slot on the ground.
    const VX5Vector3D projected = VX5Matrix::TransformCoord(VX5Vector3D(slot.y, 0.0f, slot.x),
                                                            Game().GetCamera()->GetViewProjectionMatrix());
    const auto dragAboutTheSlot = [&]
    {
        DragBox(VX5Vector(projected.x - 0.02f, projected.y + 0.02f), VX5Vector(projected.x + 0.02f, projected.y - 0.02f));
    };

    SelectOnly({&brigade});
    // The goal is already set at this point; only the order is missing. The box finds nothing, so
    // it is the current command that makes the target count.
    dragAboutTheSlot();
    EXPECT_TRUE(Hovered().empty()) << "without an order its target is not taken";
    brigade.currentCommand = move.get();
    dragAboutTheSlot();
    EXPECT_EQ(std::vector<const RMCmdObject*>{&brigade}, Hovered());
    // The command is a local of this test and ends with it, while the brigade lives on until
    // TearDown, so the pointer is cleared here.
    brigade.currentCommand = nullptr;
    Game().ClearHoverOfKind(RMWorldObject::KindWorldObject);
}

TEST_F(RMWorldSceneFormationTest, ShouldGiveTheFirstListedHandleATie)
{
    // A formation of no size puts the front-left corner, the front-right corner and the front edge
    // at one point 0.2 ahead: the corner, listed first, wins.
    RMBrigade& brigade = FramedBrigade(2, true);
    // Half the width of -0.4 is -0.2, and the handles stand 0.2 further out, so both front corners
    // land on lateral 0. The depth of 0 leaves them 0.2 ahead, where the front edge's handle is as
    // well.
    Footprint(brigade, RMFormationManager::LocalTarget, -0.4f, 0.0f);
    SelectOnly({&brigade});
    PointNear(brigade, RMFormationManager::LocalTarget, 0.2f, 0.0f, 0.0f);
    m_scene->UpdateActionMode();
    EXPECT_EQ(RMEntityWorldScene::ActionRotate, m_scene->Action().mode);
}

TEST_F(RMWorldSceneFormationTest, ShouldOfferNoHandleForAnEnemyOrForSeveralBrigadesOutsideOneGroup)
{
    RMBrigade& enemy = FramedBrigade(2, true);
    // The brigade was made for the player, and its faction is changed before the selection. The
    // pointer is exactly on its front-left corner, which would offer the rotate handle to its
    // owner.
    enemy.faction = static_cast<int32_t>(Game().GetPlayerFaction()) + 1;
    SelectOnly({&enemy});
    PointNear(enemy, RMFormationManager::LocalTarget, 0.2f, -2.2f, 0.0f);
    m_scene->UpdateActionMode();
    EXPECT_EQ(RMEntityWorldScene::ActionSelect, m_scene->Action().mode);
    enemy.faction = static_cast<int32_t>(Game().GetPlayerFaction());
    // The second brigade has the same place and shape, so the pointer is on a corner of both. With
    // two selected and no group between them, no handle is offered.
    RMBrigade& other = FramedBrigade(2, true);
    SelectOnly({&enemy, &other});
    m_scene->UpdateActionMode();
    EXPECT_EQ(RMEntityWorldScene::ActionSelect, m_scene->Action().mode);
}

TEST_F(RMWorldSceneFormationTest, ShouldOfferTheGroupsCornersOnlyWhileTheWholeGroupIsSelected)
{
    // A dummy leader and three members side by side 6 apart, each 4 wide and 2 deep in its group
    // slot: the group is 16 wide and 2 deep about the leader.
    RMBrigade& leader =
        AddBrigade({VX5Vector(100.0f, 100.0f)}, static_cast<int32_t>(Game().GetPlayerFaction()));
    leader.dummy = true;
    leader.units.clear();
    leader.SetPosition(VX5Vector(100.0f, 100.0f));
    leader.SetDirection(VX5Vector(0.0f, 1.0f));
    RMBrigade* members[3] = {};
    RMBrigade* previous = &leader;
    for (int32_t i = 0; i < 3; ++i)
    {
        RMBrigade& member = FramedBrigade(2, true, RMFormationManager::GroupTarget);
        // The offsets are -6, 0 and 6. With members 4 wide, the outer two reach from -8 to -4 and
        // from 4 to 8, so the group spans -8 to 8 about the leader.
        member.formationManager.SetGroupOffset(RMFormationManager::GroupTarget,
                                               VX5Vector(6.0f * (i - 1), 0.0f));
        previous->formationManager.Link(RMFormationManager::right, 0, member.GetAnchorLink());
        members[i] = previous = &member;
    }
    float bounds[4] = {};
    // Asks the leader for the bounds instead of assuming them; the entries 0 and 2 are the lateral
    // ends. The corner is then pointed at 0.4 outside them, twice as far out as the corners of a
    // single brigade.
    leader.CalcGroupBounds(bounds, RMFormationManager::GroupTarget, 0, 0);
    ASSERT_LT(bounds[0], bounds[2]);
    const auto pointAtCorner = [&](float offset)
    { PointNear(leader, RMFormationManager::GroupTarget, 0.4f, bounds[2] + 0.4f, offset); };

    // The leader is selected along with the members in both halves of this test, so the missing
    // third member is the only difference.
    SelectOnly({&leader, members[0], members[1]});
    pointAtCorner(0.0f);
    m_scene->UpdateActionMode();
    EXPECT_EQ(RMEntityWorldScene::ActionSelect, m_scene->Action().mode) << "two of the three members";

    SelectOnly({&leader, members[0], members[1], members[2]});
    m_scene->UpdateActionMode();
    EXPECT_EQ(RMEntityWorldScene::ActionRotate, m_scene->Action().mode);
    // The group's corners reach 0.6 (a squared 0.36, not included).
    pointAtCorner(0.59f);
    m_scene->UpdateActionMode();
    EXPECT_EQ(RMEntityWorldScene::ActionRotate, m_scene->Action().mode);
    pointAtCorner(0.61f);
    m_scene->UpdateActionMode();
    EXPECT_EQ(RMEntityWorldScene::ActionSelect, m_scene->Action().mode);
}

TEST_F(RMWorldScenePointingTest, ShouldShowTheNormalCursorAndAnswerFalseOnlyOverTheWorld)
{
    // The cursor id stays 0 in both places; only the answer differs, false over the world and true
    // over the HUD.
    EXPECT_FALSE(m_scene->UpdateCursor());
    EXPECT_EQ(0, App()->GetCursorManager().GetCurrentId());
    m_scene->SetOverWorld(false);
    EXPECT_TRUE(m_scene->UpdateCursor());
    EXPECT_EQ(0, App()->GetCursorManager().GetCurrentId());
}

// ---- Hover highlight

TEST_F(RMWorldScenePointingTest, ShouldHighlightTheBrigadeWhoseUnitIsUnderThePointer)
{
    // Two units one apart, and another brigade four further along v. Pointing at the second unit
    // shows that every unit of a brigade is tried and not just its first or its centre.
    RMBrigade& brigade = AddBrigade({VX5Vector(110.0f, 100.0f), VX5Vector(110.0f, 101.0f)});
    AddBrigade({VX5Vector(110.0f, 104.0f)});
    PointAt(ViewPointOf(VX5Vector(110.0f, 101.0f)));
    m_scene->DoHighlight();
    EXPECT_EQ(std::vector<const RMCmdObject*>{&brigade}, Hovered());
    EXPECT_TRUE(brigade.IsHovered());
    // Between the units nothing is under the pointer.
    PointAt(ViewPointOf(VX5Vector(110.0f, 102.5f)));
    m_scene->DoHighlight();
    EXPECT_TRUE(Hovered().empty());
    EXPECT_FALSE(brigade.IsHovered());
}

TEST_F(RMWorldScenePointingTest, ShouldHighlightNothingOverTheHudOrWithoutAVisibleCursor)
{
    AddBrigade({VX5Vector(110.0f, 100.0f)});
    PointAt(ViewPointOf(VX5Vector(110.0f, 100.0f)));
    m_scene->SetOverWorld(false);
    m_scene->DoHighlight();
    EXPECT_TRUE(Hovered().empty());
    // Puts the first condition back before the second is broken, so each of the two is seen to
    // stop the highlight by itself.
    m_scene->SetOverWorld(true);
    Root().FindChild("Cursor", VX5EntityBaseType::ClassId, false)->SetVisible(false);
    m_scene->DoHighlight();
    EXPECT_TRUE(Hovered().empty());
}

TEST_F(RMWorldScenePointingTest, ShouldSkipABrigadeTheFogHides)
{
    RMBrigade& fogged = AddBrigade({VX5Vector(110.0f, 100.0f)});
    fogged.fogHidden = 1;
    PointAt(ViewPointOf(VX5Vector(110.0f, 100.0f)));
    m_scene->DoHighlight();
    EXPECT_TRUE(Hovered().empty());
}

// ---- Drag box

TEST_F(RMWorldScenePointingTest, ShouldPreferTheCityWhoseAreaHoldsThePointerInTheThreeDView)
{
    RMBrigade& brigade = AddBrigade({VX5Vector(110.0f, 100.0f)});
    RMCity city(App());
    city.discovered = 1;
    city.SetPosition(VX5Vector(110.0f, 100.0f));
    // The wall points are relative to the city's position: a square reaching 3 to each side, so
    // the city at (110, 100) covers the pointer. Moving the city later takes the walls along, with
    // no change to the points.
    for (const auto& [x, y] :
         {std::pair{-3.0f, -3.0f}, std::pair{3.0f, -3.0f}, std::pair{3.0f, 3.0f}, std::pair{-3.0f, 3.0f}})
        city.wallPoints.push_back(RMCity::WallPoint{x, y});
    // The city is a local, so its entry has to leave the game's list, and the hover list has to be
    // emptied, before the test returns.
    const auto entry = Game().GetCities().Add(&city, true);
    PointAt(ViewPointOf(VX5Vector(110.0f, 100.0f)));
    m_scene->DoHighlight();
    EXPECT_EQ(std::vector<const RMCmdObject*>{&city}, Hovered()) << "the city, found after the brigade";
    // Outside its walls the brigade's unit is found again.
    city.SetPosition(VX5Vector(130.0f, 100.0f));
    m_scene->DoHighlight();
    EXPECT_EQ(std::vector<const RMCmdObject*>{&brigade}, Hovered());
    Game().ClearHoverOfKind(RMWorldObject::KindWorldObject);
    Game().GetCities().Remove(entry);
}

TEST_F(RMWorldScenePointingTest, ShouldHighlightABuildingOrTheOtherFactionsCityThatHoldsIt)
{
    const std::unique_ptr<VX5ConfigNode> keys =
        VX5ConfigNode::FromXMLText(App(), "<blockradius>1.0</blockradius>");
    RMEntityBuildingType type(App(), keys.get());
    type.IncrementUseCount();
    std::unique_ptr<RMEntityBuilding> building(static_cast<RMEntityBuilding*>(type.CreateEntity()));
    building->CheckIDConflict(0x50001);
    // The building stands on the pointed place, while the city is put 20 away. The city can
    // therefore be highlighted only through the building that it holds, not by its own area.
    building->position = VX5Vector(110.0f, 100.0f);
    building->discovered = 1;
    building->viewState = 1;
    const auto entry = Game().GetBuildings().Add(building.get(), false);
    RMCity city(App());
    city.CheckIDConflict(0x40001);
    city.discovered = 1;
    city.fogHidden = 0;
    city.viewState = 1;
    city.SetPosition(VX5Vector(130.0f, 100.0f));
    const auto cityEntry = Game().GetCities().Add(&city, false);
    PointAt(ViewPointOf(VX5Vector(110.0f, 100.0f)));

    m_scene->DoHighlight();
    EXPECT_EQ(std::vector<const RMCmdObject*>{building.get()}, Hovered()) << "a building of its own";
    // From here the building belongs to the city's cluster, and the city decides: another
    // faction's city is highlighted in place of its building, the player's own gives way to the
    // building, and a city hidden by the fog hides both.
    building->containerLink = city.GetGameListLink();
    city.faction = static_cast<int32_t>(Game().GetPlayerFaction()) + 1;
    m_scene->DoHighlight();
    EXPECT_EQ(std::vector<const RMCmdObject*>{&city}, Hovered()) << "another faction's cluster building";
    city.faction = static_cast<int32_t>(Game().GetPlayerFaction());
    m_scene->DoHighlight();
    EXPECT_EQ(std::vector<const RMCmdObject*>{building.get()}, Hovered()) << "the player's cluster building";
    city.fogHidden = 1;
    m_scene->DoHighlight();
    EXPECT_TRUE(Hovered().empty()) << "its city in the fog";

    Game().ClearHoverOfKind(RMWorldObject::KindWorldObject);
    // Undone in this order before the locals end: the highlight, the link from the building to the
    // city, and then the entries in the game's lists.
    building->containerLink = RMCmdObject::Link();
    Game().GetCities().Remove(cityEntry);
    Game().GetBuildings().Remove(entry);
}

TEST_F(RMWorldScenePointingTest, ShouldHighlightAPileNearThePointerButNeverAfterAnExactHit)
{
    auto pile = std::make_unique<RMEntityCargoPile>(App());
    pile->discovered = 1;
    pile->SetPosition(VX5Vector(110.5f, 100.0f));
    const auto entry = Game().AddCargoPile(pile.get());
    PointAt(ViewPointOf(VX5Vector(110.0f, 100.0f)));
    m_scene->DoHighlight();
    EXPECT_EQ(std::vector<const RMCmdObject*>{pile.get()}, Hovered());
    // Out of the camera's reach (a fifth of its altitude of 8) it is passed over.
    pile->SetPosition(VX5Vector(112.0f, 100.0f));
    m_scene->DoHighlight();
    EXPECT_TRUE(Hovered().empty());
    // A unit under the pointer is an exact hit: no pile comes after it.
    pile->SetPosition(VX5Vector(110.5f, 100.0f));
    RMBrigade& brigade = AddBrigade({VX5Vector(110.0f, 100.0f)});
    m_scene->DoHighlight();
    EXPECT_EQ(std::vector<const RMCmdObject*>{&brigade}, Hovered());
    Game().ClearHoverOfKind(RMWorldObject::KindWorldObject);
    Game().GetCargoPiles().erase(entry);
}

TEST_F(RMWorldScenePointingTest, ShouldHighlightEveryBrigadeOfThePlayerInTheBoxAndShowTheDragWindow)
{
    RMBrigade& left = AddBrigade({VX5Vector(110.0f, 99.0f)});
    RMBrigade& right = AddBrigade({VX5Vector(110.0f, 101.0f)});
    AddBrigade({VX5Vector(110.0f, 106.0f)});
    DragBox(VX5Vector(-0.6f, 0.6f), VX5Vector(0.6f, -0.9f));
    std::vector<const RMCmdObject*> hovered = Hovered();
    // Both lists are sorted by address, since the order in which the box finds the brigades is not
    // part of what is checked here.
    std::sort(hovered.begin(), hovered.end());
    std::vector<const RMCmdObject*> expected{&left, &right};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, hovered);
    EXPECT_TRUE(m_drag->IsVisible());
    // The window is shown but disabled, so it only draws the box. Its corner is the upper left of
    // the drag, turned from view to scene units.
    EXPECT_TRUE(m_drag->IsDisabled());
    const VX5Vector topLeft = SceneUnits(VX5Vector(-0.6f, 0.6f));
    EXPECT_NEAR(topLeft.x, m_drag->GetPosition().x, 0.01f);
    EXPECT_NEAR(topLeft.y, m_drag->GetPosition().y, 0.01f);
    // The whole path of a box selection ends here: the release hides the window and selects what
    // the last highlight collected, without searching the box again with the cursor.
    m_scene->EndMouseAction(false);
    EXPECT_FALSE(m_drag->IsVisible());
    EXPECT_TRUE(left.IsSelected());
    EXPECT_TRUE(right.IsSelected());
}

TEST_F(RMWorldScenePointingTest, ShouldTakeOnlyThePlayersBrigadesWhenAnEnemyIsInTheBox)
{
    RMBrigade& own = AddBrigade({VX5Vector(110.0f, 99.0f)});
    AddBrigade({VX5Vector(110.0f, 101.0f)}, 1);
    DragBox(VX5Vector(-0.6f, 0.6f), VX5Vector(0.6f, -0.9f));
    EXPECT_EQ(std::vector<const RMCmdObject*>{&own}, Hovered());
}

TEST_F(RMWorldScenePointingTest, ShouldTakeOnlyTheSurrenderedBrigadeWhenItComesFirst)
{
    RMBrigade& surrendered = AddBrigade({VX5Vector(110.0f, 99.0f)});
    // It is added before the other brigade and so comes first in the game's list. Once a
    // surrendered brigade has been taken, the ordinary brigade that is also in the box is left
    // out.
    surrendered.SetCaptiveState(RMBrigade::CaptiveSurrendered);
    AddBrigade({VX5Vector(110.0f, 101.0f)});
    DragBox(VX5Vector(-0.6f, 0.6f), VX5Vector(0.6f, -0.9f));
    EXPECT_EQ(std::vector<const RMCmdObject*>{&surrendered}, Hovered());
}

TEST_F(RMWorldScenePointingTest, ShouldKeepATinyBoxHiddenButStillSelectWhatItTouches)
{
    RMBrigade& brigade = AddBrigade({VX5Vector(110.0f, 100.0f)});
    const VX5Vector middle = ViewPointOf(VX5Vector(110.0f, 100.0f));
    // The box measures 0.008 each way, about 2.6 pixels wide and 1.9 high on this display. It is
    // too small to be drawn but still catches the unit it lies on.
    DragBox(VX5Vector(middle.x - 0.004f, middle.y + 0.004f), VX5Vector(middle.x + 0.004f, middle.y - 0.004f));
    EXPECT_FALSE(m_drag->IsVisible());
    EXPECT_EQ(std::vector<const RMCmdObject*>{&brigade}, Hovered());
}

TEST_F(RMWorldScenePointingTest, ShouldKeepAGrabAddDragToTheKindAndOwnerOfTheSelection)
{
    // This one stands behind the camera, so the box cannot reach it. It is there only to make the
    // selection one of brigades of faction 1.
    RMBrigade& selected = AddBrigade({VX5Vector(90.0f, 100.0f)}, 1);
    RMBrigade& enemy = AddBrigade({VX5Vector(110.0f, 99.0f)}, 1);
    AddBrigade({VX5Vector(110.0f, 101.0f)});
    // Debug mode is on just for the selection of another faction's brigade and is off again before
    // the drag, so it cannot influence what the box takes.
    App()->SetDebugMode(true);
    Game().Select(LinksOf({&selected}), false, true);
    App()->SetDebugMode(false);
    ASSERT_TRUE(selected.IsSelected());
    PointAt(VX5Vector(-0.6f, 0.6f));
    // The 1 is the adding form of a press. The result is the reverse of an ordinary box: the
    // brigade of the selection's faction is taken and the player's own is passed over.
    m_scene->BeginMouseAction(1);
    PointAt(VX5Vector(0.6f, -0.9f));
    m_scene->Action().dragState = RMEntityWorldScene::PressDragging;
    m_scene->DoHighlight();
    EXPECT_EQ(std::vector<const RMCmdObject*>{&enemy}, Hovered());
}

// Whether the group-member bindings may act: one highlighted brigade of the player's, in a group,
// not the group's dummy leader.
struct GroupMemberCase
{
    const char* name;
    bool grouped;
    int32_t faction;
    bool dummy;
    // Adds the partner to the highlight, which alone must turn the answer to false even though
    // both brigades are the player's and belong to one group.
    bool partnerHighlighted;
    bool expected;
};

class RMWorldSceneGroupMemberTest : public RMWorldScenePointingTest,
                                    public testing::WithParamInterface<GroupMemberCase>
{
};

TEST_P(RMWorldSceneGroupMemberTest, ShouldAllowTheGroupMemberBindingsOnlyForOneOwnGroupedBrigade)
{
    const GroupMemberCase& c = GetParam();
    RMBrigade& hovered = AddBrigade({VX5Vector(110.0f, 100.0f)}, c.faction);
    RMBrigade& partner = AddBrigade({VX5Vector(112.0f, 100.0f)});
    hovered.dummy = c.dummy;
    if (c.grouped)
        hovered.formationManager.Link(RMFormationManager::LinkDir::right, 0, partner.GetAnchorLink());
    // Checked first with an empty hover list, so a later true can come only from the highlighted
    // brigade.
    EXPECT_FALSE(m_scene->GroupMemberCondition()) << "nothing highlighted";
    Game().AddHover(hovered.GetGameListLink(), false);
    if (c.partnerHighlighted)
        Game().AddHover(partner.GetGameListLink(), true);
    EXPECT_EQ(c.expected, m_scene->GroupMemberCondition());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMWorldSceneGroupMemberTest,
    testing::Values(GroupMemberCase{"OwnGroupedBrigade", true, 0, false, false, true},
                    GroupMemberCase{"UngroupedBrigade", false, 0, false, false, false},
                    GroupMemberCase{"AnotherFactionsBrigade", true, 1, false, false, false},
                    GroupMemberCase{"DummyLeader", true, 0, true, false, false},
                    GroupMemberCase{"TwoHighlighted", true, 0, false, true, false}),
    [](const testing::TestParamInfo<GroupMemberCase>& info) { return std::string(info.param.name); });

// ---- The HUD frame and panels

namespace
{
class RMWorldSceneHudTest : public RMWorldScenePointingTest
{
protected:
    void SetUp() override
    {
        RMWorldScenePointingTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from there. Without this check the lines
        // below would use m_items while it is still null.
        if (HasFatalFailure())
            return;
        for (const char* name : {"LeftPillar", "RightPillar", "FarLeftPillar", "MiniMapIcons", "GUIDetailsBackground",
                                 "FarRightPillar", "GUICommandsBackground"})
            AddWindow(*m_items, name);
        for (const char* name : {"FrameBottom", "FrameTopLeft", "FrameTopRight"})
        {
            // The strips need a type that passes as a sprite's, unlike the plain windows above.
            // That type is a member of the fixture, so it outlives the strips, which go in
            // TearDown.
            auto* strip = new VX5EntityGUIWindow(&m_stripType);
            m_items->AddChild(strip, name, 0.0f);
        }
    }
    VX5EntityGUIWindow& Window(const char* name) const
    {
        return *m_items->FindChild(name, VX5EntityBaseType::ClassId, false);
    }
    // x and width of a strip, or (-1, -1) while hidden.
    std::pair<float, float> Strip(const char* name) const
    {
        const VX5EntityGUIWindow& strip = Window(name);
        if (!strip.IsVisible())
            return {-1.0f, -1.0f};
        return {strip.GetPosition().x, strip.GetSize().x};
    }
    void SetPanels(uint32_t shown, uint32_t enabled, uint32_t wanted)
    {
        m_scene->SetPanelFlags(shown, enabled, wanted);
    }
    SpriteLikeType m_stripType{App(), nullptr};
};

struct HudCase
{
    // The panel bits, followed by the expected place and width of the left and then the right top
    // strip. A pair of -1 means that the strip is hidden.
    uint32_t shown;
    float leftX, leftWidth, rightX, rightWidth;
};

class RMWorldSceneHudTableTest : public RMWorldSceneHudTest, public testing::WithParamInterface<HudCase>
{
};
} // namespace

TEST_P(RMWorldSceneHudTableTest, ShouldPlaceTheTopFramesByTheShownPanels)
{
    const HudCase& c = GetParam();
    const float w = m_scene->GetSize().x;
    // Enabled 6 keeps bit 0 of the shown flags as the case gives it.
    SetPanels(c.shown, (c.shown & 1u) != 0 ? 7u : 6u, c.shown);
    m_scene->UpdateGUI();
    // Lets one table serve any scene width W. The hidden mark -1 is above -1.5 and passes through
    // unchanged; -2.390625 becomes W - 0.390625, and -2.0 becomes the whole width W.
    const auto resolve = [w](float value) { return value < -1.5f ? w + (value + 2.0f) : value; };
    const auto left = Strip("FrameTopLeft");
    const auto right = Strip("FrameTopRight");
    EXPECT_NEAR(resolve(c.leftX), left.first, 1e-5f);
    EXPECT_NEAR(resolve(c.leftWidth), left.second, 1e-5f);
    EXPECT_NEAR(resolve(c.rightX), right.first, 1e-5f);
    EXPECT_NEAR(resolve(c.rightWidth), right.second, 1e-5f);
    if (left.first >= 0.0f)
    {
        // Checked only for a visible strip, since a hidden one has no place that matters.
        EXPECT_FLOAT_EQ(0.8f, Window("FrameTopLeft").GetPosition().y);
    }
}

// Values below -1.5 stand for the width W plus (value + 2): -2.5 is W - 0.5.
INSTANTIATE_TEST_SUITE_P(
    Flags, RMWorldSceneHudTableTest,
    testing::Values(HudCase{0, -1, -1, -1, -1}, HudCase{1, 0, 0.2359375f, -1, -1},
                    HudCase{2, 0.2078125f, -2.390625f, -1, -1}, HudCase{3, 0, -2.1828125f, -1, -1},
                    HudCase{5, 0, 0.2359375f, -2.2109375f, 0.2109375f},
                    HudCase{6, -1, -1, 0.2078125f, -2.2359375f}, HudCase{4, -1, -1, -2.2109375f, 0.2109375f},
                    HudCase{7, 0, -2.0f, -1, -1}, HudCase{15, 0, -2.196875f, 0.2078125f, -2.2359375f}));

TEST_F(RMWorldSceneHudTest, ShouldShowThePanelWindowsByTheShownFlagsAndRefreshBitZero)
{
    // Nothing is wanted here, yet bits 1 and 2 stay as shown: the update takes only bit 0 anew
    // from the wanted and enabled flags. In the second half that same rule turns shown 0 with
    // wanted 1 into 1.
    SetPanels(6, 7, 0);
    m_scene->UpdateGUI();
    EXPECT_EQ(6u, m_scene->GetPanelsShown());
    EXPECT_TRUE(Window("LeftPillar").IsVisible());
    EXPECT_TRUE(Window("RightPillar").IsVisible());
    EXPECT_FALSE(Window("FarLeftPillar").IsVisible());
    EXPECT_FALSE(Window("MiniMapIcons").IsVisible());
    EXPECT_TRUE(Window("GUIDetailsBackground").IsVisible());
    EXPECT_TRUE(Window("FarRightPillar").IsVisible());
    EXPECT_TRUE(Window("GUICommandsBackground").IsVisible());
    SetPanels(0, 7, 1);
    m_scene->UpdateGUI();
    EXPECT_EQ(1u, m_scene->GetPanelsShown());
    EXPECT_TRUE(Window("LeftPillar").IsVisible());
    EXPECT_FALSE(Window("RightPillar").IsVisible());
    EXPECT_TRUE(Window("FarLeftPillar").IsVisible());
}

TEST_F(RMWorldSceneHudTest, ShouldStretchTheBottomFrameWithTheWantedPanelsAndTheWidth)
{
    SetPanels(1, 7, 1);
    m_scene->UpdateGUI();
    EXPECT_EQ(std::make_pair(0.0f, 0.2359375f), Strip("FrameBottom"));
    // The strip starts at 0.9875 and is 0.0125 high, so it ends at 1, the lower edge of the scene.
    EXPECT_FLOAT_EQ(0.9875f, Window("FrameBottom").GetPosition().y);
    EXPECT_FLOAT_EQ(0.0125f, Window("FrameBottom").GetSize().y);
    SetPanels(7, 7, 7);
    m_scene->UpdateGUI();
    EXPECT_FLOAT_EQ(m_scene->GetSize().x, Strip("FrameBottom").second);
    // A wider scene is followed on the next update.
    m_scene->SetRect(0.0f, 0.0f, 1.6f, 1.0f);
    m_scene->UpdateGUI();
    EXPECT_FLOAT_EQ(1.6f, Strip("FrameBottom").second);
    EXPECT_FLOAT_EQ(1.6f, Strip("FrameTopLeft").second);
}

TEST_F(RMWorldSceneHudTest, ShouldSkipPanelWindowsTheLayoutLacks)
{
    // One panel window and one strip are taken away. The update must pass over the missing names
    // and still reach the windows that are there.
    m_items->DestroyChildByName("GUIDetailsBackground");
    m_items->DestroyChildByName("FrameTopRight");
    SetPanels(2, 7, 2);
    m_scene->UpdateGUI();
    EXPECT_TRUE(Window("LeftPillar").IsVisible());
}

// ---- The minimap

TEST_F(RMWorldScenePointingTest, ShouldGrowTheMapBoundsToTheMinimapAspect)
{
    float area[4];
    Game().SetMapBounds(VX5Vector(0.0f, 0.0f), VX5Vector(200.0f, 100.0f));
    // The area is minimum u, minimum v, maximum u, maximum v. The bounds first gain 20 on every
    // side, giving 240 x 140. That is wider than the aspect of 1.1805208, so the height grows to
    // 240 / 1.1805208 = 203.3 around the middle at 50.
    m_scene->GetMiniMapArea(area);
    EXPECT_FLOAT_EQ(-20.0f, area[0]);
    EXPECT_FLOAT_EQ(220.0f, area[2]);
    EXPECT_NEAR(240.0f / 1.1805208f, area[3] - area[1], 1e-3f);
    EXPECT_NEAR(50.0f, 0.5f * (area[1] + area[3]), 1e-4f);
    // Turned on its side, the map is 140 x 240 with its margin and too narrow for the aspect. Now
    // the height stays and the width grows to 240 x 1.1805208 = 283.3.
    Game().SetMapBounds(VX5Vector(0.0f, 0.0f), VX5Vector(100.0f, 200.0f));
    m_scene->GetMiniMapArea(area);
    EXPECT_FLOAT_EQ(-20.0f, area[1]);
    EXPECT_NEAR(240.0f * 1.1805208f, area[2] - area[0], 1e-2f);
    // Exactly the aspect: unchanged.
    const float height = 100.0f;
    const float width = height * 1.1805208f;
    // The bounds are set 20 inside the wanted area, so the margin alone restores it to 0..118.05
    // by 0..100. As that already has the right aspect, neither side may grow.
    Game().SetMapBounds(VX5Vector(20.0f, 20.0f), VX5Vector(20.0f + width - 40.0f, 20.0f + height - 40.0f));
    m_scene->GetMiniMapArea(area);
    EXPECT_NEAR(0.0f, area[0], 1e-4f);
    EXPECT_NEAR(0.0f, area[1], 1e-4f);
    EXPECT_NEAR(width, area[2], 1e-3f);
    EXPECT_NEAR(height, area[3], 1e-3f);
}

TEST_F(RMWorldScenePointingTest, ShouldGiveTheMinimapAreaAsARectangleOfTheMinimapTexture)
{
    // The area (-20, -51.65, 220, 151.65) of a 200 x 100 map.
    Game().SetMapBounds(VX5Vector(0.0f, 0.0f), VX5Vector(200.0f, 100.0f));
    float rect[4];
    m_scene->ViewRectToMiniMap(rect);
    // The rectangle is 0.1850791 wide and 0.1567774 high, a ratio of 1.1805 like that of the map
    // area, so both axes are scaled alike and the minimap is not distorted.
    EXPECT_NEAR(-0.2021565f, rect[0], 1e-5f);
    EXPECT_NEAR(-0.2142969f, rect[1], 1e-5f);
    EXPECT_NEAR(-0.0170774f, rect[2], 1e-5f);
    EXPECT_NEAR(-0.0575195f, rect[3], 1e-5f);
}

TEST_F(RMWorldScenePointingTest, ShouldTurnMinimapPixelsIntoMapAreaWidths)
{
    const VX5Vector corner = RMEntityWorldScene::MiniMapPixelsToMap(242.145f, 226.238f);
    EXPECT_NEAR(0.0f, corner.x, 1e-6f);
    EXPECT_NEAR(0.0f, corner.y, 1e-6f);
    // Both axes are divided by the same width: 1098.45 / 1296.7429 = 0.8470838. The second value
    // therefore stops short of 1 at the far corner and equals one over the minimap's aspect.
    const VX5Vector far = RMEntityWorldScene::MiniMapPixelsToMap(242.145f + 1296.7429f, 226.238f + 1098.45f);
    EXPECT_NEAR(1.0f, far.x, 1e-5f);
    EXPECT_NEAR(0.8470838f, far.y, 1e-5f);
}

struct JumpCase
{
    VX5Vector local;
    bool instant;
    // The expected target as fractions of the minimap area, 0 at its minimum and 1 at its maximum,
    // along u and v.
    float a;
    float b;
};

class RMWorldSceneJumpTest : public RMWorldScenePointingTest, public testing::WithParamInterface<JumpCase>
{
};

TEST_P(RMWorldSceneJumpTest, ShouldAimTheCameraAtTheMinimapPointUnderTheCursor)
{
    const JumpCase& c = GetParam();
    m_miniMapType = std::make_unique<VX5EntityGUIElementType>(App(), nullptr);
    auto* miniMap = new VX5EntityGUIElement(m_miniMapType.get());
    // The test hands the scene no pointer to the element; it goes into the tree under the name
    // "MiniMap". Its rectangle is given as position (0.1, 0.5) and size (0.4, 0.3).
    m_items->AddChild(miniMap, "MiniMap", 0.0f);
    miniMap->SetRect(0.1f, 0.5f, 0.4f, 0.3f);
    Game().SetMapBounds(VX5Vector(0.0f, 0.0f), VX5Vector(200.0f, 100.0f));
    float area[4];
    m_scene->GetMiniMapArea(area);
    CameraLogic& camera = Game().GetStrategyCamera();
    camera.SetZoom(50.0f);
    // Zoom and angle are read back before the jump, because a jump may move only the focus; both
    // are compared again at the end.
    const float zoom = camera.GetZoom();
    const float angle = camera.GetAngle();
    // Turns a fraction of the minimap into a cursor position: (0.5, 0.5) is (0.3, 0.65) in the
    // root's units. The area is -20 to 220 by -51.65 to 151.65, so the target is then (100, 50).
    App()->GetCursorManager().SetCursorPosition(
        Root().LocalToScreen(VX5Vector(0.1f + c.local.x * 0.4f, 0.5f + c.local.y * 0.3f)));
    m_scene->MiniMapJump(c.instant);
    const VX5Vector target(area[0] + (area[2] - area[0]) * c.a, area[1] + (area[3] - area[1]) * c.b);
    // The instant move lands on the camera's next step; the animated jump flies there over a few
    // seconds.
    camera.Think(16.0f);
    if (!c.instant)
    {
        // After a single step an animated jump must still be on its way, which means that at least
        // one axis is 2 or more from the target. The 600 steps of 16 that follow are enough for it
        // to arrive.
        EXPECT_FALSE(std::fabs(target.x - camera.GetFocus().x) < 2.0f && std::fabs(target.y - camera.GetFocus().y) < 2.0f);
        for (int frame = 0; frame < 600; ++frame)
            camera.Think(16.0f);
    }
    // The cursor stands on whole pixels: one is about 1.4 map units of this minimap.
    EXPECT_NEAR(target.x, camera.GetFocus().x, 2.0f);
    EXPECT_NEAR(target.y, camera.GetFocus().y, 2.0f);
    EXPECT_NEAR(angle, camera.GetAngle(), 1e-4f);
    EXPECT_NEAR(zoom, camera.GetZoom(), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Points, RMWorldSceneJumpTest,
                         testing::Values(JumpCase{VX5Vector(0.0f, 0.0f), true, 0.0f, 0.0f},
                                         JumpCase{VX5Vector(0.5f, 0.5f), true, 0.5f, 0.5f},
                                         JumpCase{VX5Vector(0.5f, 0.5f), false, 0.5f, 0.5f}));

// ---- Compass strip and season wheel

struct CompassCase
{
    VX5Vector3D direction;
    // A quarter plus the heading as a fraction of a full turn: 0.25 for +z, 0.5 for +x at a
    // quarter turn. Height and length do not count, and a view straight down has no heading and
    // gives 0.25.
    float offset;
};

class RMWorldSceneCompassTest : public testing::TestWithParam<CompassCase>
{
};

TEST_P(RMWorldSceneCompassTest, ShouldScrollTheStripWithTheHeading)
{
    const CompassCase& c = GetParam();
    const float offset = RMEntityWorldScene::CompassOffset(c.direction);
    // Straight back the heading is +pi or -pi: the offset is 0.75 or -0.25.
    if (c.offset == 0.75f)
    {
        // The two values are one whole turn apart, 0.75 and -0.25, and differ only in the sign
        // given to a heading of half a turn.
        EXPECT_TRUE(std::fabs(offset - 0.75f) < 1e-5f || std::fabs(offset + 0.25f) < 1e-5f) << offset;
    }
    else
    {
        EXPECT_NEAR(c.offset, offset, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Headings, RMWorldSceneCompassTest,
                         testing::Values(CompassCase{VX5Vector3D(0.0f, 0.0f, 1.0f), 0.25f},
                                         CompassCase{VX5Vector3D(1.0f, -0.5f, 0.0f), 0.5f},
                                         CompassCase{VX5Vector3D(0.0f, 0.3f, -2.0f), 0.75f},
                                         CompassCase{VX5Vector3D(0.0f, -1.0f, 0.0f), 0.25f}));

TEST_F(RMWorldScenePointingTest, ShouldTurnTheSeasonWheelAQuarterTurnASeason)
{
    m_miniMapType = std::make_unique<VX5EntityGUIElementType>(App(), nullptr);
    auto* wheel = new VX5EntityGUIElement(m_miniMapType.get());
    m_items->AddChild(wheel, "SeasonWheel", 0.0f);
    // The terrain engine carries the season, so it has to be in place before the update. It is set
    // only now, after the scene has been added without one.
    Game().SetTerrainEngine(std::make_unique<VX5TerrainEngine>());
    // The value 3.5 shows that the wheel turns smoothly within a season and not in steps: 3.5
    // quarter turns are about 5.498 radians.
    for (const float season : {0.0f, 1.0f, 3.5f})
    {
        Game().GetTerrainEngine()->SetSeasonTime(season);
        m_scene->UpdateCompassAndSeason();
        EXPECT_NEAR(season * 3.1415927f / 2.0f, wheel->GetRotation(), 1e-5f);
    }
}

// ---- Trade routes under the pointer

namespace
{
// A route that links nothing, in the game's route list.
class PlainRoute : public RMTradeRoute
{
public:
    // RMWorldObject is a virtual base, so the most derived class has to construct it, whatever
    // RMTradeRoute's constructor passes on.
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
        // The second segment begins where the first ends, 4 along the path, and the whole path is
        // 8 long. Its offset and its link back are filled in before release() empties the local
        // pointer.
        second->pathOffset = first->length;
        second->prev = first.get();
        first->next = second.release();
        route.path = std::move(first);
        route.state = RMTradeRoute::StateActive;
        // Looks for the route's own entry in the game's list, which must already hold it, and
        // keeps a tracked iterator to it. The patch takes this link, not the route itself, when a
        // stretch is added.
        for (auto it = game.GetTradeRoutes().begin(); it != game.GetTradeRoutes().end(); ++it)
            if (*it == &route)
                link = VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>(it);
    }

    PlainRoute route;
    VX5PtrListIterTypes::tracked_iterator<RMTradeRoute> link;
};

/*
 The pointing scene over the 3 x 3 patch grid. Two routes cross patch (0, 0), whose cells are all
 explored: "near" along y = 5 and "far" along y = 5.25, each listed over its whole path; the tests
 put the pointer's map point themselves.
*/
class RMWorldSceneRouteHoverTest : public RMWorldScenePointingTest
{
protected:
    void SetUp() override
    {
        // The order matters: the scene first, then the grid with its terrain engine, then the
        // patch it holds, and last the routes, whose stretches are entered on that patch. Near is
        // entered before far, which decides a tie.
        RMWorldScenePointingTest::SetUp();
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
        // The highlight is dropped first, while the routes still exist. They are destroyed after
        // the scene, and the grid goes last, with the fixture's members.
        Game().ClearHoverOfKind(RMWorldObject::KindWorldObject);
        RMWorldScenePointingTest::TearDown();
        m_near.reset();
        m_far.reset();
    }
    std::vector<const RMCmdObject*> HoveredAt(const VX5Vector& point) const
    {
        // Sets the map point directly; calling CacheMouseMapPos afterwards would replace it by the
        // point under the cursor. DoHighlight then searches with this point.
        m_scene->SetMouseMapPoint(point);
        m_scene->DoHighlight();
        return Hovered();
    }

    std::unique_ptr<RMPatchGrid> m_grid;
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
    // The point is 0.125 from both routes. The numbers are exact in binary, so this is a true tie,
    // and the route entered first on the patch keeps it.
    EXPECT_EQ(std::vector<const RMCmdObject*>{&m_near->route}, HoveredAt(VX5Vector(4.0f, 5.125f)));
}

TEST_F(RMWorldSceneRouteHoverTest, ShouldMeasureOnlyTheSegmentsOfTheStretchOverThePatch)
{
    // The near route's stretch here ends where its second segment begins.
    m_patch->RemoveTradeRoute(m_near->route.GetID());
    // The stretch from 0 to 4 covers just the first segment. The point (8, 4.8) is only 0.2 from
    // the second one, which was enough before, but that segment is no longer measured here.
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
    // Both routes get the state, so that the far one, a quarter away, cannot answer in place of
    // the near one.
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
    // Finds the fog cell that holds the pointer's point and changes that one alone. All others
    // stay explored, so it is the ground under the pointer that decides, not the rest of the
    // route's way.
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
    // The select mode is restored before the blend is changed, so the second check fails for the
    // strategy map only.
    m_scene->Action().mode = RMEntityWorldScene::ActionSelect;
    m_scene->SetStrategyMapBlend(1.0f);
    EXPECT_TRUE(HoveredAt(VX5Vector(4.0f, 5.0f)).empty()) << "on the strategic map";
}
} // namespace
