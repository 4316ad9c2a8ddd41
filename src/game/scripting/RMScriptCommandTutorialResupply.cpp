// RMScriptCommandTutorialResupply: how the resupply step leads "Wardens" to its supplies.
#include "game/scripting/RMScriptCommandTutorialResupply.h"

#include "game/brigades/RMBrigade.h"
#include "game/camera/CameraLogic.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"

// Locks the camera once, then has Step compare the brigade's load with its capacity each frame
// and, until the load suffices, choose caption and focus from the brigade's state. Gathering
// outranks selection, and selection outranks being held in the city. The deselect timer links
// frames: the selected branch arms it, the last branch lets it run out.
void RMScriptCommandTutorialResupply::FirstRun(RMGame& game, RMEntityGameScene& scene)
{
    RMScriptCommandTutorial::FirstRun(game, scene);
    game.GetStrategyCamera().Disable();
}

uint32_t RMScriptCommandTutorialResupply::Step(RMGame& game, RMEntityGameScene&, const Frame& frame)
{
    RMBrigade& wardens = Require(Named().Brigade(game, WardensName), WardensName);
    RMCity& velmar = Require(Named().City(game, VelmarName), VelmarName);
    RMCmdObject& holding = Require(game.FindCmdObjectById(HoldingId), L"3248");
    // The supply capacity is the full load the brigade can carry; one that can carry nothing is
    // never full.
    const float capacity = wardens.GetMaxRange();
    // The capacity is tested before it divides. With a capacity of 200, a load of 181 gives 0.905
    // and ends the step.
    if (capacity > 0.0f && wardens.cargo[RMCmdObject::CargoSupplies].amount / capacity > SupplyShare)
        return Done;
    if (wardens.HasTypeFlag(GatherSupplyBuff))
    {
        ClearFocus(game);
        ShowMarkedCaption(1667);
    }
    else if (wardens.IsSelected())
    {
        ShowMarkedCaption(1666);
        m_deselect.Selected();
        SetFocus(game, FocusHolding, &wardens, &holding);
    }
    else if (wardens.containerLink.Get() == &velmar)
    {
        // The brigade is not selected here, so the caption turns on whether the city that holds it
        // is.
        ShowMarkedCaption(velmar.IsSelected() ? 1670 : 1668);
        SetFocus(game, FocusVelmar, &velmar);
    }
    else
    {
        ShowMarkedCaption(m_deselect.RunsOn(frame) ? 1672 : 1669);
        SetFocus(game, FocusWardens, &wardens);
    }
    return Blocked;
}
