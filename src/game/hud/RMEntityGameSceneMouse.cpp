// RMEntityGameScene: the press and release of the selection button over the map.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMGame.h"

namespace
{
// The GUI sound of a move or waypoint order.
constexpr int32_t SoundCommandWaypoint = 14;
} // namespace

void RMEntityGameScene::BeginMouseAction(uint32_t add)
{
    RMEntityWorldScene::BeginMouseAction(add);
    if (!mouseOverWorld)
        return;
    if (mouseAction.mode == ActionMoveBrigade)
        mouseAction.dragState = PressArmed;
    else if ((mouseAction.mode >= ActionResizeLeft && mouseAction.mode <= ActionResizeFront) ||
             mouseAction.mode == ActionRotate)
        mouseAction.dragState = PressDragging;
}

void RMEntityGameScene::EndMouseAction(bool add)
{
    RMEntityWorldScene::EndMouseAction(add);
    if (mouseAction.mode == ActionMoveBrigade && mouseAction.dragState == PressDragging && mouseOverWorld &&
        OrderSelectionToPoint(mouseMap.mapPoint, add) > 0)
    {
        if (RMSoundDesigner* sounds = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr)
            sounds->PlayGUISound(SoundCommandWaypoint);
    }
    m_contextWheel.Close();
    mouseAction.dragState = PressIdle;
}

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
        if (brigade == nullptr || !IsPlayerControlled(*brigade))
            continue;
        if (!add)
            brigade->ClearCommands();
        brigade->StartCommand("move", RMCmdObject::Link(), point, VX5Vector(), true);
        ++ordered;
    }
    return ordered;
}
