// RMEntityWorldScene: presses and releases of the selection button, the action mode, the selection
// of the highlighted objects, the scene's own command and the cursor.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/camera/CameraLogic.h"
#include "game/objects/RMCmdObject.h"
#include "game/objects/RMEntityCommand.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5RootWindow.h"

namespace
{
constexpr int32_t NoCursor = 34;
constexpr int32_t NormalCursor = 0;
} // namespace

void RMEntityWorldScene::BeginMouseAction(uint32_t add)
{
    mouseAction.dragState = PressIdle;
    mouseAction.addHeld = add != 0;
    if (!mouseOverWorld)
        return;
    mouseAction.dragOffset = VX5Vector();
    GetMouseMapPos(mouseAction.pressMap);
    RMApp* application = GetApp();
    const VX5Vector cursor =
        application != nullptr ? application->GetCursorManager().GetCursorPosition() : VX5Vector();
    mouseAction.start = ScreenToLocal(cursor);
    mouseAction.dragAmount = 0.0f;
    if (mouseAction.mode == ActionSelect)
        mouseAction.dragState = PressArmed;
    else if (mouseAction.mode >= ActionResizeLeft && mouseAction.mode <= ActionResizeFront && application != nullptr)
        application->GetCursorManager().SetCursorPosition(VX5Vector(0.0f, 0.0f));
}

void RMEntityWorldScene::EndMouseAction(bool add)
{
    ShowDragWindow(false);
    mouseAction.addHeld = false;
    if (mouseOverWorld && (mouseAction.dragState != PressDragging || mouseAction.mode == ActionSelect))
    {
        SelectHighlighted(add ? 1u : 0u);
        return;
    }
    RMApp* application = GetApp();
    if (mouseAction.mode >= ActionResizeLeft && mouseAction.mode <= ActionResizeFront && application != nullptr)
        application->GetCursorManager().SetCursorPosition(LocalToScreen(mouseAction.start));
}

void RMEntityWorldScene::SelectHighlighted(uint32_t flags)
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    // Select may change the hover list through the objects' flags; it selects from a copy.
    const RMGame::CmdLinkList hovered = game->GetHover();
    game->Select(hovered, (flags & 1u) != 0, (flags & 2u) == 0);
    if (game->GetHover().empty())
        return;
    if (RMSoundDesigner* sounds = GetApp() != nullptr ? GetApp()->GetSoundDesigner() : nullptr)
        sounds->PlayGUISound(SelectSound);
}

int32_t RMEntityWorldScene::RunSceneCommand(RMEntityCommand* command)
{
    if (command == nullptr || command->GetCommand() != RMEntityCommandType::CommandCenterCameraSelect)
        return 0;
    RMGame* game = GetGame();
    if (game == nullptr)
        return 1;
    if (const RMCmdObject* selected = game->GetFirstSelectedOfKind(RMWorldObject::KindWorldObject))
    {
        VX5Vector position;
        selected->GetPosition(position);
        CameraLogic& camera = game->GetStrategyCamera();
        camera.JumpTo(this, position, true, camera.GetZoom(), camera.GetAngle());
    }
    return 1;
}

bool RMEntityWorldScene::IsPlayerControlled(const RMCmdObject& object) const
{
    const RMGame* game = GetGame();
    const RMApp* application = GetApp();
    if (application != nullptr && application->IsDebugMode())
        return true;
    return game != nullptr && object.GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
}

void RMEntityWorldScene::UpdateActionMode()
{
    mouseAction.mode = ActionSelect;
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    if (game->CountHoveredOfKind(RMWorldObject::KindBrigade) > 0)
    {
        const RMCmdObject* hovered = game->FindHoveredObject(RMWorldObject::KindBrigade);
        if (hovered != nullptr && IsPlayerControlled(*hovered))
        {
            mouseAction.mode = ActionMoveBrigade;
            return;
        }
    }
    // The formation handles (modes 2 to 5 and 7) are offered only in the full 3-D view; they
    // come with the brigades' leader-command test and display formation slot.
}

bool RMEntityWorldScene::UpdateCursor()
{
    RMGame* game = GetGame();
    RMApp* application = GetApp();
    if (application == nullptr)
        return true;
    const int32_t wanted = game != nullptr ? game->GetStrategyCamera().GetActionCursor() : NoCursor;
    if (wanted != NoCursor)
    {
        application->GetCursorManager().SetCursor(wanted);
        return true;
    }
    application->GetCursorManager().SetCursor(NormalCursor);
    return !mouseOverWorld;
}
