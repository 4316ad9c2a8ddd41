// RMScriptCommandTutorialPan: how the pan step watches the camera's pan actions.
#include "game/scripting/RMScriptCommandTutorialPan.h"

#include "game/camera/CameraLogic.h"
#include "game/camera/CameraLogicActions.h"
#include "game/world/RMGame.h"

// Each Step adds this frame's cursor drag and key pan to two separate totals, and the first total
// past its limit ends the step; the caption is set once, before any counting.
void RMScriptCommandTutorialPan::FirstRun(RMGame&, RMEntityGameScene&)
{
    ShowCaption(1650, false);
}

uint32_t RMScriptCommandTutorialPan::Step(RMGame& game, RMEntityGameScene&, const Frame&)
{
    const CameraLogic& camera = game.GetStrategyCamera();
    // The slot may hold no action or one of another type; the cast then gives null and the frame
    // adds nothing to the drag total.
    if (const auto* drag =
            dynamic_cast<const CameraLogic::ActionCursorPan*>(camera.GetAction(CameraLogic::SlotCursorPan)))
        m_dragTotal += drag->GetPreviousInput().Length();
    if (m_dragTotal > DragLimit)
        return Done;
    // Frame times add up in milliseconds: at 16 a frame, 31 frames give 496 and still block, the
    // 32nd gives 512 and ends the step.
    if (const auto* keys =
            dynamic_cast<const CameraLogic::InertiaPan*>(camera.GetAction(CameraLogic::SlotPan)))
        m_keyPanTotal += keys->GetLastFrameTime();
    return m_keyPanTotal > KeyPanLimit ? Done : Blocked;
}
