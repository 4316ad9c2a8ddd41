// RMScriptCommandTutorialMerge: how the merge step leads "Tarvic" into "Wardens".
#include "game/scripting/RMScriptCommandTutorialMerge.h"

#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"

// Moves through captions and focus from who holds the brigade, its current command and the
// selection, and finishes once it has been inside the other long enough.
uint32_t RMScriptCommandTutorialMerge::Step(RMGame& game, RMEntityGameScene&, const Frame& frame)
{
    RMBrigade& tarvic = Require(Named().Brigade(game, TarvicName), TarvicName);
    RMBrigade& wardens = Require(Named().Brigade(game, WardensName), WardensName);
    RMCity& velmar = Require(Named().City(game, VelmarName), VelmarName);
    const RMCmdObject* holder = tarvic.containerLink.Get();
    const bool inside = holder == &wardens;
    const bool merging = tarvic.currentCommand != nullptr &&
                         tarvic.currentCommand->GetCommand() == RMEntityCommandType::CommandMerge;
    if (inside || merging)
    {
        // Merging time counts towards the delay, but a merge command alone never ends the step.
        if (inside && m_mergeTimer > MergeDelay)
            return Done;
        ShowMarkedCaption(1662);
        m_mergeTimer += frame.raw / 1000.0f;
    }
    else if (tarvic.IsSelected() && game.CountSelected(0) == 1)
    {
        ShowMarkedCaption(1661);
        // Only a selection of this brigade alone starts the grace.
        m_deselect.Selected();
        SetFocus(game, FocusBoth, &tarvic, &wardens);
    }
    else if (holder == &velmar)
    {
        // The grace timer is not advanced in this branch, so it stands still while the city holds
        // the brigade.
        ShowMarkedCaption(velmar.IsSelected() ? 1675 : 1668);
        SetFocus(game, FocusVelmar, &velmar);
    }
    else
    {
        // The grace comes first: adding others to a sole selection shows 1672 for three seconds
        // before 1676 or 1674.
        if (m_deselect.RunsOn(frame))
            ShowCaption(1672, false);
        else
            ShowMarkedCaption(tarvic.IsSelected() && tarvic.IsInGroup(0) ? 1676 : 1674);
        SetFocus(game, FocusTarvic, &tarvic);
    }
    return Blocked;
}
