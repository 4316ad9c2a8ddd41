// RMEntityGameScene: the press and release of the selection button over the map.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/quests/RMQuestTask.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5MacroString.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
// The GUI sounds of an order: the default, a move or waypoint, a refused command.
constexpr int32_t SoundCommandDefault = 12;
constexpr int32_t SoundCommandWaypoint = 14;
constexpr int32_t SoundCommandError = 15;
constexpr const char* ErrorNoticeEntry = "Formatting::ErrorNotice";
// The error text of a refused command in its error-message form.
constexpr uint32_t ErrorMessageForm = 2;
} // namespace

// The world scene handles the press first, and the code here then overrides its result where the
// wheel or a brigade handle is concerned.
void RMEntityGameScene::BeginMouseAction(uint32_t add)
{
    RMEntityWorldScene::BeginMouseAction(add);
    // With a locked command this press only leads up to the release that gives the order.
    // EndMouseAction accepts the locked state without a drag, so the press can stay idle and no
    // new handle action starts.
    if (m_contextWheel.HasCurrentCommand() && m_contextWheel.GetState() == RMContextWheel::StateLocked)
    {
        mouseAction.dragState = PressIdle;
        return;
    }
    if (!mouseOverWorld)
        return;
    RMGame* game = Game();
    // Rotation and resizing begin their drag on the press itself. A move is only armed, and
    // StartFormationDrag is what turns it into a drag.
    if (mouseAction.mode == ActionRotate)
        BeginRotateDrag();
    else if (mouseAction.mode >= ActionResizeLeft && mouseAction.mode <= ActionResizeFront)
        BeginResizeDrag();
    else if (mouseAction.mode == ActionMoveBrigade && game != nullptr &&
             game->CountHoveredOfKind(RMWorldObject::KindBrigade) > 0)
        mouseAction.dragState = PressArmed;
}

// A release has at most one outcome here, tried in this order: the wheel's order, the hovered
// quest's window, or a plain move of the selection. Whichever applies, the wheel is closed and the
// press goes idle at the end.
void RMEntityGameScene::EndMouseAction(bool add)
{
    RMEntityWorldScene::EndMouseAction(add);
    RMGame* game = Game();
    RMSoundDesigner* sounds = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr;
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    // Without a camera there is no height to object to, so the order is allowed.
    const bool belowPreviewHeight = camera == nullptr || camera->GetPosition().y < CommandPreviewHeight;
    RMEntityCommand* command = m_contextWheel.GetCurrentCommand();
    // The order needs a command, either a running drag or a locked wheel, the pointer over the map
    // and a camera below the preview height.
    const bool wheelOrder = command != nullptr &&
                            (mouseAction.dragState == PressDragging ||
                             m_contextWheel.GetState() == RMContextWheel::StateLocked) &&
                            mouseOverWorld && belowPreviewHeight;
    if (wheelOrder)
    {
        if (add)
            command->SetVariable(RMEntityCommand::Variable::VariableWaypoint, RMEntityCommand::VariableData::FromInt(1));
        else
        {
            // The same command can still carry the waypoint mark from an earlier release with add,
            // so it is taken off explicitly.
            command->RemoveVariable(RMEntityCommand::Variable::VariableWaypoint);
            // A move without add replaces what the brigades were doing. The loop walks a copy of
            // the selection, so clearing commands cannot disturb the iteration.
            if (mouseAction.mode == ActionMoveBrigade && game != nullptr)
                for (const RMCmdObject::Link& link : RMGame::CmdLinkList(game->GetSelection()))
                    if (auto* brigade = dynamic_cast<RMBrigade*>(link.Get()))
                        brigade->ClearCommands();
        }
        // Joining comes before the error test below, so that test sees the command as the join
        // left it.
        if (command->GetCommand() == RMEntityCommandType::CommandMove && g_joinCandidate.IsValid() &&
            !command->HasError())
            JoinLineOnMove();
        if (command->HasError())
        {
            const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
            // The notice is a template: the command puts its error into it as an argument, and
            // only after that can it be expanded and parsed as the caption's markup.
            VX5MacroString notice(L"", strings.FindIndex(ErrorNoticeEntry), VX5LanguageGameTable);
            command->SetErrorArgument(notice, ErrorMessageForm);
            m_captionManager.ShowErrorCaption(VX5XMLTree(VX5ToNarrow(notice.Expand()), true));
            if (sounds != nullptr)
                sounds->PlayGUISound(SoundCommandError);
            ReportCommandError(command->GetError());
        }
        else
        {
            // Any order given with add sounds as a waypoint, whatever its command; without add
            // only a move does.
            if (sounds != nullptr)
                sounds->PlayGUISound(add || command->GetCommand() == RMEntityCommandType::CommandMove
                                         ? SoundCommandWaypoint
                                         : SoundCommandDefault);
            // Set before the command runs, so that it is already marked when the objects receive
            // it.
            command->SetTargetChosen(true);
            RunSceneCommand(command);
        }
    }
    else if (hoveredQuestTask != nullptr && hoveredQuestTask->GetObjective() != nullptr)
        m_dialogManager.OpenQuestWindow(hoveredQuestTask->GetObjective(), nullptr, 1);
    else if (command == nullptr && mouseAction.mode == ActionMoveBrigade && mouseAction.dragState == PressDragging &&
             mouseOverWorld && OrderSelectionToPoint(mouseMap.mapPoint, add) > 0 && sounds != nullptr)
    {
        // Until the wheel offers its commands, a drag from the player's brigade moves the selection.
        sounds->PlayGUISound(SoundCommandWaypoint);
    }
    // The command pointer used above came from the wheel, so the wheel is closed only after the
    // last use of it.
    m_contextWheel.Close();
    mouseAction.dragState = PressIdle;
}

// Returns the number of brigades ordered. EndMouseAction calls it inside its condition, where a
// result of 0 means no sound is played; the orders are given even when there is no sound designer,
// as that is tested afterwards.
uint32_t RMEntityGameScene::OrderSelectionToPoint(const VX5Vector& point, bool add)
{
    RMGame* game = Game();
    if (game == nullptr)
        return 0;
    uint32_t ordered = 0;
    // The order may change the selection through the brigades; it walks a copy.
    const RMGame::CmdLinkList selection = game->GetSelection();
    for (const RMCmdObject::Link& link : selection)
    {
        auto* brigade = dynamic_cast<RMBrigade*>(link.Get());
        // Other objects and brigades the player does not control may be part of the selection;
        // they are skipped and not counted.
        if (brigade == nullptr || !IsPlayerControlled(*brigade))
            continue;
        // Without add the old commands go first, so the move replaces them; with add they are
        // kept.
        if (!add)
            brigade->ClearCommands();
        brigade->StartCommand("move", RMCmdObject::Link(), point, VX5Vector(), true);
        ++ordered;
    }
    return ordered;
}
