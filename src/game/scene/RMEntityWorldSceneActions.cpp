// RMEntityWorldScene: presses and releases of the selection button, the action mode, the selection
// of the highlighted objects, the scene's own command and the cursor.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/camera/CameraLogic.h"
#include "game/objects/RMCmdObject.h"
#include "game/objects/RMEntityCommand.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMFormationManager.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5RootWindow.h"

#include <array>
#include <limits>

namespace
{
constexpr int32_t NoCursor = 34;
constexpr int32_t NormalCursor = 0;
// How far out of the formation the handles stand, and how near the pointer must come to take one
// (squared map distances).
constexpr float GroupHandleMargin = 0.4f;
constexpr float GroupHandleReachSquared = 0.36f;
constexpr float HandleMargin = 0.2f;
constexpr float HandleReachSquared = 0.09f;

// A formation handle: its map point and the mode a press on it starts.
struct Handle
{
    VX5Vector point;
    uint32_t mode = RMEntityWorldScene::ActionSelect;
};

// The mode of the handle nearest the point when it lies within the reach; a handle listed earlier
// wins a tie.
template <size_t N>
uint32_t NearestHandleMode(const std::array<Handle, N>& handles, size_t count, const VX5Vector& point,
                           float reach)
{
    float best = std::numeric_limits<float>::infinity();
    uint32_t mode = RMEntityWorldScene::ActionSelect;
    for (size_t i = 0; i < count; ++i)
    {
        const float distance = VX5Vector::DistanceSquared(handles[i].point, point);
        if (distance < best)
        {
            best = distance;
            mode = handles[i].mode;
        }
    }
    return best < reach ? mode : RMEntityWorldScene::ActionSelect;
}

// The corner handle of one whole group of the player's, all of it selected, within reach of the
// pointer: mode 7, else 0.
template <typename Controlled>
uint32_t GroupHandleMode(const RMBrigade& member, uint32_t selected, const VX5Vector& pointer,
                         const Controlled& isPlayerControlled)
{
    const RMBrigade* leader = member.GetGroupLeader(0);
    if (leader == nullptr || !isPlayerControlled(*leader) || leader->CountGroupMembers(0, true) != selected ||
        !leader->TestGroupFlags(0, 1, 0, false, true) || !leader->CheckLeaderCommand())
        return RMEntityWorldScene::ActionSelect;
    const uint32_t slot = RMFormationManager::GroupTarget;
    float bounds[4] = {};
    leader->CalcGroupBounds(bounds, slot, 0, 0);
    const float left = bounds[0] - GroupHandleMargin;
    const float right = bounds[2] + GroupHandleMargin;
    const float back = bounds[3] - GroupHandleMargin;
    std::array<Handle, 4> handles;
    const float corners[4][2] = {
        {GroupHandleMargin, left}, {GroupHandleMargin, right}, {back, left}, {back, right}};
    for (size_t i = 0; i < handles.size(); ++i)
    {
        leader->GetFormationPos(handles[i].point, slot, 0, corners[i][0], corners[i][1], nullptr, nullptr);
        handles[i].mode = RMEntityWorldScene::ActionRotate;
    }
    return NearestHandleMode(handles, handles.size(), pointer, GroupHandleReachSquared);
}

// The handle of the one selected brigade within reach of the pointer: its corners turn it (mode 7)
// unless it is held in a group slot; the middles of its edges resize a box formation of more than
// one unit in its normal state (modes 2 to 5).
template <typename Controlled>
uint32_t BrigadeHandleMode(const RMBrigade& brigade, const VX5Vector& pointer,
                           const Controlled& isPlayerControlled)
{
    if (brigade.IsDummy() || !isPlayerControlled(brigade) || !brigade.CheckLeaderCommand())
        return RMEntityWorldScene::ActionSelect;
    // The final target formation, without raising every frame for a brigade that has none.
    const RMEntityFormation* formation = brigade.GetFormation(
        brigade.HasGroupParent(0) ? RMFormationManager::GroupTarget : RMFormationManager::LocalTarget);
    if (formation == nullptr)
        return RMEntityWorldScene::ActionSelect;
    // The slot shown: a member held in its group's slot shows the group's.
    const bool held = brigade.IsInGroup(0);
    const uint32_t slot = held ? RMFormationManager::GroupTarget : RMFormationManager::LocalTarget;
    const float hw = formation->GetWidth() / 2.0f + HandleMargin;
    const float length = formation->GetLength();
    const float front = HandleMargin;
    const float back = -length - HandleMargin;
    std::array<Handle, 8> handles;
    size_t count = 0;
    const auto add = [&](float forward, float lateral, uint32_t mode)
    {
        brigade.GetFormationPos(handles[count].point, slot, 0, forward, lateral, nullptr, nullptr);
        handles[count++].mode = mode;
    };
    if (!held)
    {
        add(front, -hw, RMEntityWorldScene::ActionRotate);
        add(front, hw, RMEntityWorldScene::ActionRotate);
        add(back, -hw, RMEntityWorldScene::ActionRotate);
        add(back, hw, RMEntityWorldScene::ActionRotate);
    }
    if (brigade.units.size() > 1 && brigade.GetCaptiveState() == RMBrigade::CaptiveNormal &&
        formation->IsBox())
    {
        add(-length / 2.0f, -hw, RMEntityWorldScene::ActionResizeLeft);
        add(-length / 2.0f, hw, RMEntityWorldScene::ActionResizeRight);
        add(front, 0.0f, RMEntityWorldScene::ActionResizeFront);
        add(back, 0.0f, RMEntityWorldScene::ActionResizeBack);
    }
    return NearestHandleMode(handles, count, pointer, HandleReachSquared);
}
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
    // The formation handles are offered only in the full 3-D view.
    if (strategyMapBlend != 0.0f)
        return;
    const uint32_t selected = game->CountSelected(RMWorldObject::KindBrigade);
    auto* first = dynamic_cast<RMBrigade*>(game->GetFirstSelectedOfKind(RMWorldObject::KindBrigade));
    if (first == nullptr)
        return;
    VX5Vector pointer;
    GetMouseMapPos(pointer);
    const auto controlled = [this](const RMCmdObject& object) { return IsPlayerControlled(object); };
    mouseAction.mode = selected > 1 ? GroupHandleMode(*first, selected, pointer, controlled)
                                    : BrigadeHandleMode(*first, pointer, controlled);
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
