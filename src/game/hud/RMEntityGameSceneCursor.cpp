// RMEntityGameScene: the mouse cursor of the frame and the highlight of what lies under it.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/app/RMCursorIds.h"
#include "game/brigades/RMBrigade.h"
#include "game/camera/CameraLogic.h"
#include "game/objects/RMCmdObject.h"
#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Profiler.h"

namespace
{
// The selection details panel's bit of the shown HUD panels.
constexpr uint32_t SelectionDetailsPanel = 2;
} // namespace

// The tests run from strongest to weakest and the first match decides, so their order is the rule:
// a camera action beats the height test, that beats the wheel, and the wheel's error beats the
// brigade handles. It reads nothing but its inputs, which UpdateCursor gathers.
RMEntityGameScene::CursorChoice RMEntityGameScene::ChooseCursor(const CursorInputs& in)
{
    // Sprites are shown for each choice made through this helper; only the resize case below
    // builds its own.
    const auto cursor = [](int32_t id) { return CursorChoice{id, true}; };
    const bool wheelShows = in.wheelState != RMContextWheel::StateClosed && in.wheelCommand;
    if (in.actionCursor != RMCursorNone)
        return cursor(in.actionCursor);
    if (in.cameraHeight > CameraPanHeight)
        return cursor(RMCursorOpenHand);
    // As an input RMCursorNone means that the camera has no cursor to ask for; here it is the
    // answer itself. Past this point wheelShows can only hold for a wheel that is neither closed
    // nor open.
    if (in.wheelState == RMContextWheel::StateOpen)
        return cursor(RMCursorNone);
    if (wheelShows && in.wheelCommandError)
        return cursor(RMCursorIllegal);
    // While dragging, the move cursor needs the wheel to offer the move command. With another
    // command, the choice falls through to that command's own cursor further down.
    if (in.mode == ActionMoveBrigade && in.dragState == PressDragging &&
        in.wheelCommandCode == RMEntityCommandType::CommandMove)
        return cursor(RMCursorMoveBrigade);
    if (in.mode == ActionMoveBrigade && in.dragState != PressDragging && in.ownSelectedBrigadeHighlighted)
        return cursor(RMCursorMoveBrigade);
    // The range test needs the resize modes to stay contiguous from ActionResizeLeft to
    // ActionResizeFront. The cursor stays the same during the drag, but its sprites are switched
    // off.
    if (in.mode >= ActionResizeLeft && in.mode <= ActionResizeFront)
        return CursorChoice{RMCursorResizeBrigade, in.dragState != PressDragging};
    if (in.mode == ActionRotate)
        return cursor(RMCursorRotateBrigade);
    if (wheelShows)
        return cursor(in.wheelCommandCursor);
    // A negative drop cursor means no order to show. Over the map it is ignored even when set.
    if (!in.overMap && in.dropCursor >= 0)
        return cursor(in.dropCursor);
    return cursor(RMCursorNormal);
}

bool RMEntityGameScene::UpdateCursor()
{
    if (m_application == nullptr)
        return true;
    RMGame* game = Game();
    CursorInputs in;
    // Without a game these inputs keep the defaults of CursorInputs, and the wheel and mouse
    // inputs below are still filled.
    if (game != nullptr)
    {
        in.actionCursor = game->GetStrategyCamera().GetActionCursor();
        if (const VX5Camera* camera = game->GetCamera())
            in.cameraHeight = camera->GetPosition().y;
        const RMCmdObject* hovered = game->FindHoveredObject(RMWorldObject::KindBrigade);
        in.ownSelectedBrigadeHighlighted =
            hovered != nullptr && hovered->IsSelected() &&
            hovered->GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
    }
    in.wheelState = m_contextWheel.GetState();
    if (const RMEntityCommand* command = m_contextWheel.GetCurrentCommand())
    {
        in.wheelCommand = true;
        in.wheelCommandError = command->HasError();
        in.wheelCommandCode = command->GetCommand();
        in.wheelCommandCursor = command->GetType()->GetCursor();
    }
    in.mode = mouseAction.mode;
    in.dragState = mouseAction.dragState;
    in.overMap = mouseOverWorld;
    // An allowed portrait order under the pointer shows its command's cursor.
    if (RMPortraitSlot::GetDropTarget().IsValid() && RMPortraitSlot::GetOrderType() != nullptr &&
        RMPortraitSlot::GetOrderError() == 0)
        in.dropCursor = RMPortraitSlot::GetOrderCursor();
    const CursorChoice choice = ChooseCursor(in);
    VX5CursorManager& cursors = m_application->GetCursorManager();
    cursors.SetCursor(choice.cursor);
    // The mode alone is not enough: a camera action, the height or the wheel may have beaten the
    // resize cursor, and then the sprite visibility must not be touched.
    if (in.mode >= ActionResizeLeft && in.mode <= ActionResizeFront && choice.cursor == RMCursorResizeBrigade)
        cursors.SetSpritesVisible(choice.spritesShown, -1);
    HideExtraCursorSprites();
    return true;
}

// The hover of the last pass is cleared first, since both paths below only add to it. A portrait
// under the pointer takes the highlight and the world is then not searched.
void RMEntityGameScene::DoHighlight()
{
    const VX5ProfilerScope section("RMEntityGameScene::DoHighlight", __LINE__);
    RMGame* game = Game();
    if (game == nullptr)
        return;
    game->ClearHoverOfKind(RMWorldObject::KindWorldObject);
    if (!HighlightHoveredPortrait(*game))
        RMEntityWorldScene::DoHighlight();
}

bool RMEntityGameScene::HighlightHoveredPortrait(RMGame& game)
{
    // A selection box dragged off the map onto the panel still belongs to the world scene, so
    // portraits are left out while it lasts.
    const bool boxDrag = mouseAction.mode == ActionSelect && mouseAction.dragState == PressDragging;
    if (mouseOverWorld || boxDrag || (panelsShown & SelectionDetailsPanel) == 0 || m_portraitSlotCount == 0 ||
        m_application == nullptr)
        return false;
    const VX5Vector cursor = m_application->GetCursorManager().GetCursorPosition();
    for (uint32_t index = 0; index < m_portraitSlotCount; ++index)
    {
        const RMPortraitSlot& slot = m_portraitSlots[index];
        VX5EntityGUIButton* button = slot.GetButton();
        // The cursor position is in screen coordinates and has to be converted to the button's own
        // before the hit test.
        if (!slot.GetObject().IsValid() || button == nullptr || !button->IsVisible() ||
            !button->ContainsPoint(button->ScreenToLocal(cursor)))
            continue;
        // The cast gives null for an object that is no brigade, which then takes the plain branch,
        // as a brigade that is not a dummy does.
        auto* dummy = dynamic_cast<RMBrigade*>(slot.GetObject().Get());
        if (dummy != nullptr && dummy->IsDummy())
        {
            // A group's portrait stands for every member of the group.
            game.AddHover(slot.GetObject(), true);
            for (RMBrigade* member = dummy->GetNextGroupMember(0, 0); member != nullptr;
                 member = member->GetNextGroupMember(0, 0))
                game.AddHover(member->GetGameListLink(), true);
        }
        else
            game.AddHover(slot.GetObject(), false);
        // The first slot that contains the pointer ends the search, so at most one portrait is
        // answered for.
        return true;
    }
    return false;
}
