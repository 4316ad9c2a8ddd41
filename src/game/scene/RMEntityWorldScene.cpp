// RMEntityWorldScene: construction and teardown, the title scene, message boxes, the drag window and the
// console.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5ConsoleWindow.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Profiler.h"

#include <typeinfo>

namespace
{
const VX5EntitySpec TitleSceneSpec{"RMTitleSceneWindow", "RMTitleSceneWindow"};
const VX5EntitySpec ConsoleSpec{"console", "console"};
} // namespace

RMEntityWorldScene::RMEntityWorldScene(RMEntityWorldSceneType* type)
    : VX5EntityGUIScene(type), QuadStagingBuffer(QuadStagingVertexCount)
{
    SetBottommost(true);
}

RMEntityWorldScene::~RMEntityWorldScene()
{
    ReleaseResources();
    for (uint32_t index = CallbackCount; index-- > 0;)
        callbacks[index].Release();
    buffIcons.clear();
    tooltip = RMTooltipRecord();
    particleTypes.clear();
    visibleBrigades.clear();
    for (std::vector<RMGroundCoverInstance*>& list : groundCoverLists)
        list.clear();
    for (RMRenderList& list : renderLists)
        list.Clear();
}

RMApp* RMEntityWorldScene::GetApp() const
{
    return dynamic_cast<RMApp*>(GetApplication());
}

RMGame* RMEntityWorldScene::GetGame() const
{
    RMApp* application = GetApp();
    return application != nullptr ? application->GetGame() : nullptr;
}

void RMEntityWorldScene::OpenTitleScene()
{
    VX5Profiler::Instance().AddSectionNote("OpenTitleScene");
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    if (entities == nullptr)
        return;
    std::unique_ptr<VX5EntityBase> entity(
        entities->AddEntity(TitleSceneSpec, VX5EntityGUISceneType::ClassId));
    auto* title = dynamic_cast<VX5EntityGUIWindow*>(entity.get());
    if (title == nullptr)
        return;
    const VX5Vector& size = GetSize();
    title->SetSize(size.y != 0.0f ? size.x / size.y : 0.0f, 1.0f);
    title->SetModal(true);
    entity.release();
    GetRoot()->AddChild(title, std::string(), 0.0f);
    if (RMSoundDesigner* sounds = GetApp() != nullptr ? GetApp()->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(0);
}

void RMEntityWorldScene::CloseMessageBoxes()
{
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
    if (GetGame() == nullptr || root == nullptr)
        return;
    if (VX5EntityGUIWindow* console = root->FindChildOfClass(typeid(VX5ConsoleWindow), false))
        console->MarkForDestruction();
    else
        root->OpenDialog(ConsoleSpec);
}

RMPathMesh& RMEntityWorldScene::GetPathRibbon()
{
    if (pathRibbon == nullptr)
        pathRibbon = std::make_unique<RMPathMesh>(GetApplication());
    return *pathRibbon;
}
