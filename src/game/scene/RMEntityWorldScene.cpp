// RMEntityWorldScene: construction and teardown, the title scene, message boxes, the drag window and the
// console.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5ConsoleWindow.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Profiler.h"
#include "vx5/types/VX5Matrix.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace
{
// Ties the world scene to the running game's strategy camera, turns view points into ground and
// terrain points, and opens or closes windows over the world. Both constructors bind the camera
// and the destructor makes it forget the scene before anything is freed. Game access goes through
// GetApp and GetGame, which may answer null, so the methods using them check first and fall back
// or do nothing.
const VX5EntitySpec TitleSceneSpec{"RMTitleSceneWindow", "RMTitleSceneWindow"};
const VX5EntitySpec ConsoleSpec{"console", "console"};
} // namespace

// The staging buffer gets its full size here, 4000 vertices or 1000 quads of four, so quads can be
// written by index.
RMEntityWorldScene::RMEntityWorldScene(RMEntityWorldSceneType* type)
    : VX5EntityGUIScene(type), QuadStagingBuffer(QuadStagingVertexCount)
{
    BindStrategyCamera();
}

RMEntityWorldScene::RMEntityWorldScene(VX5App* application)
    : VX5EntityGUIScene(application), QuadStagingBuffer(QuadStagingVertexCount)
{
    BindStrategyCamera();
}

RMEntityWorldScene::~RMEntityWorldScene()
{
    // The camera must not keep pointing at a scene that is gone.
    if (RMGame* game = GetGame())
        game->GetStrategyCamera().ForgetScene(this);
    // In a destructor a virtual call does not reach a derived class's override, so a derived scene
    // must free its own resources itself.
    ReleaseResources();
    // The unsigned index is tested before it is lowered, so the loop runs from CallbackCount - 1
    // down to 0 without wrapping.
    for (uint32_t index = CallbackCount; index-- > 0;)
        callbacks[index].Release();
    buffIcons.clear();
    tooltip = RMTooltipRecord();
    particleTypes.clear();
    visibleBrigades.clear();
    visibleBrigadeLinks.clear();
    for (std::vector<RMGroundCoverInstance*>& list : groundCoverLists)
        list.clear();
    ClearRenderLists();
}

void RMEntityWorldScene::BindStrategyCamera()
{
    SetBottommost(true);
    if (RMGame* game = GetGame())
        game->GetStrategyCamera().BindInput(this);
}

RMApp* RMEntityWorldScene::GetApp() const
{
    // Null when there is no application or it is of another class; GetGame passes that on as no
    // game.
    return dynamic_cast<RMApp*>(GetApplication());
}

RMGame* RMEntityWorldScene::GetGame() const
{
    RMApp* application = GetApp();
    return application != nullptr ? application->GetGame() : nullptr;
}

void RMEntityWorldScene::ThinkCamera(float frameTime)
{
    if (RMGame* game = GetGame())
        game->GetStrategyCamera().Think(frameTime);
}

VX5Vector RMEntityWorldScene::ScreenToGround(const VX5Vector& view, float height) const
{
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera == nullptr)
        return VX5Vector();
    VX5Vector3D origin;
    VX5Vector3D direction;
    camera->ScreenToRay(view.x, view.y, origin, direction);
    // Written as a negation so that level and rising rays, and a NaN, all take the fallback and
    // never reach the division. Map points take u from world z and v from world x.
    if (!(direction.y < 0.0f))
        return VX5Vector(origin.z, origin.x);
    // From height 30 to a plane at 0 with direction.y -0.5, t is 60; a direction.z of 0.25 then
    // adds 15 to u.
    const float t = (origin.y - height) / std::fabs(direction.y);
    return VX5Vector(origin.z + direction.z * t, origin.x + direction.x * t);
}

bool RMEntityWorldScene::ScreenToTerrain(const VX5Vector& view, VX5Vector3D& hit) const
{
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    const VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    if (camera == nullptr || terrain == nullptr)
        return false;
    VX5Vector3D origin;
    VX5Vector3D direction;
    camera->ScreenToRay(view.x, view.y, origin, direction);
    return terrain->IntersectRay(origin, direction, hit);
}

VX5Vector RMEntityWorldScene::GetScreenBottomMapPos() const
{
    VX5Vector3D hit;
    if (!ScreenToTerrain(VX5Vector(0.0f, -1.0f), hit))
        return VX5Vector();
    // The hit is already in map order with the height last, so x and y are not swapped as in
    // ScreenToGround.
    return VX5Vector(hit.x, hit.y);
}

VX5Vector3D RMEntityWorldScene::GetListenerPoint() const
{
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera == nullptr)
        return VX5Vector3D();
    // A little below the view's centre line, no farther than the near plane, and never closer to
    // the ground than 5 units of height.
    const VX5Vector3D& d = camera->GetDirection();
    // This axis is level and at right angles to the view direction, so turning about it only tilts
    // the view; the tilt is a sixteenth of the field of view.
    const VX5Vector3D axis = VX5Matrix::Normalize(VX5Vector3D(d.z, 0.0f, -d.x));
    const VX5Vector3D turned =
        VX5Matrix::TransformCoord(d, VX5Matrix::RotationAxis(axis, camera->GetFieldOfView() * 0.0625f));
    const VX5Vector3D& position = camera->GetPosition();
    float t = camera->GetNearDistance();
    // The quotient is the distance at which the tilted ray comes down to height 5. With the camera
    // at 7 and turned.y -0.5 it is 4, which wins over a near distance of 10. A level ray has no
    // such distance and keeps the near distance.
    if (turned.y != 0.0f)
        t = std::min(t, (position.y - 5.0f) / -turned.y);
    return VX5Vector3D(position.x + t * turned.x, position.y, position.z + t * turned.z);
}

void RMEntityWorldScene::OpenTitleScene()
{
    VX5Profiler::Instance().AddSectionNote("OpenTitleScene");
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return;
    // Held here so that an entity that is not a window is destroyed on the early return.
    std::unique_ptr<VX5EntityBase> entity(
        entities->AddEntity(TitleSceneSpec, VX5EntityGUISceneType::ClassId));
    auto* title = dynamic_cast<VX5EntityGUIWindow*>(entity.get());
    if (title == nullptr)
        return;
    const VX5Vector& size = GetSize();
    // The height is 1 and the width the aspect, about 1.78 for 1920 by 1080; a scene of no height
    // gives width 0 instead of a division by zero.
    title->SetSize(size.y != 0.0f ? size.x / size.y : 0.0f, 1.0f);
    title->SetModal(true);
    // Let go only once the cast has succeeded; otherwise the window would be deleted on return
    // while the root still lists it.
    entity.release();
    GetRoot()->AddChild(title, std::string(), 0.0f);
    if (RMSoundDesigner* sounds = GetApp() != nullptr ? GetApp()->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(0);
}

void RMEntityWorldScene::CloseMessageBoxes()
{
    // The loop relies on MarkForDestruction leaving the child list unchanged while it runs.
    for (VX5EntityGUIWindow* child : GetChildren())
        if (dynamic_cast<VX5EntityGUIMessageBox*>(child) != nullptr)
            child->MarkForDestruction();
}

void RMEntityWorldScene::ShowDragWindow(bool show)
{
    VX5EntityGUIWindow* items = FindChild("Items", VX5EntityBaseType::ClassId, false);
    VX5EntityGUIWindow* drag =
        items != nullptr ? items->FindChild("DragWindow", VX5EntityBaseType::ClassId, false) : nullptr;
    if (drag != nullptr)
        drag->SetVisible(show);
}

void RMEntityWorldScene::ToggleConsole()
{
    VX5EntityGUIWindow* root = GetApplication() != nullptr ? GetApplication()->GetRootWindow() : nullptr;
    // Tested before the search, so without a game an open console is not closed either.
    if (GetGame() == nullptr || root == nullptr)
        return;
    if (VX5EntityGUIWindow* console = root->FindChildOfClass(typeid(VX5ConsoleWindow), false))
        console->MarkForDestruction();
    else
        root->OpenDialog(ConsoleSpec);
}

RMPathMesh& RMEntityWorldScene::GetPathRibbon()
{
    // Built on the first call and kept, so HasPathRibbon answers true from then on; ask that first
    // when a ribbon should not be made.
    if (pathRibbon == nullptr)
        pathRibbon = std::make_unique<RMPathMesh>(GetApplication());
    return *pathRibbon;
}
