// RMScriptCommandTutorialExit: how the exit step shows the way out and watches "Tarvic".
#include "game/scripting/RMScriptCommandTutorialExit.h"

#include "game/brigades/RMBrigade.h"
#include "game/camera/CameraLogic.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

#include "vx5/Entities/VX5EntityBaseType.h"

#include <cmath>

// Sets the view up once, then each frame checks who holds the brigade and chooses a caption from
// what is selected. The base first run is not called, so open dialogs stay open.
void RMScriptCommandTutorialExit::FirstRun(RMGame& game, RMEntityGameScene& scene)
{
    if (VX5EntityGUIWindow* items = scene.FindChild("Items", VX5EntityBaseType::ClassId, false))
        items->SetVisible(true);
    CameraLogic& camera = game.GetStrategyCamera();
    // The zoom is a power of the camera's base: a base of 2 would give about 2.85.
    camera.JumpTo(&scene, VX5Vector(JumpTargetX, JumpTargetY), true,
                  std::pow(camera.GetZoomBase(), JumpZoomLinear), JumpAngle);
}

uint32_t RMScriptCommandTutorialExit::Step(RMGame& game, RMEntityGameScene&, const Frame& frame)
{
    RMBrigade& tarvic = Require(Named().Brigade(game, TarvicName), TarvicName);
    const RMCmdObject* city = tarvic.containerLink.Get();
    // Being held by something other than a city ends the step as well.
    if (city == nullptr || !city->IsKindOf(RMWorldObject::KindCity))
        return Done;
    if (tarvic.IsSelected())
    {
        ShowCaption(1659, false);
        // Repeated every selected frame, so the grace is still at zero when the deselect comes.
        m_deselect.Selected();
    }
    else if (city->IsSelected())
        ShowCaption(1675, false);
    else
        ShowCaption(m_deselect.RunsOn(frame) ? 1672 : 1668, false);
    return Blocked;
}
